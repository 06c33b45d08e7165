#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Graphic.h"
#include "gameflow/panels/KV_UI_Panel.h"
#include "gameflow/rewards/KV_RewardBox.h"
#include "gameflow/rewards/KV_RewardBoxEvent.h"

namespace Kelvane::Utility {
class KV_Sequence;
}

namespace Kelvane::Quests {

// The screen that shows what a claimed box held, one reward at a time. It
// opens when its trigger event brings a box; its show sequence (scene data)
// calls PlayRewardAppearSequence and then waits at a WaitForContinue step,
// which the appear routine releases once every reward is shown. Taps on the
// screen's tap area call StepForward: each skips the wait before the next
// reward; once the scene has set CanBeClosed, a tap closes the screen.
//
// The waits run on unscaled time, so the screen works while the game's time
// scale is 0. Scene builders set the fields before the object wakes.
class KV_RewardScreen : public UI::KV_UI_Panel {
  public:
    // Where one reward is shown.
    struct Slot {
        engine::Ref<engine::ui::Image> icon;
        engine::Ref<engine::ui::Text> amount;
    };
    // A layout: the offset of each slot from the screen's position.
    struct Configuration {
        std::vector<engine::Vector2> positions;
    };

    std::vector<Slot> slots;
    // Layout k serves boxes of k + 1 rewards; the last one also serves every
    // larger box. Each must hold an offset for every slot it is used for.
    std::vector<Configuration> configurations;
    engine::Ref<Utility::KV_Sequence> appearSequence;
    // Unscaled seconds waited before each reward is shown.
    float rewardAppearanceDelay = 0.2f;
    engine::Ref<KV_RewardBoxEvent> triggerEvent;
    // The layout an authoring tool previews; the game does not read it.
    int32_t debugConfig = 0;
    // The box on show.
    KV_RewardBox box;
    // A tap asked to skip the current wait.
    bool stepForward = false;

    // The trigger event's handler: shows `rewardBox`, opening the screen
    // again. A show already running goes on with the new box's rewards from
    // the reward it has reached.
    void OnRewardClaimed(const KV_RewardBox& rewardBox);
    // Starts the appear routine (a show already running is stopped first).
    // Bound in the scene, normally to a step of the show sequence.
    void PlayRewardAppearSequence();
    // Bound to the screen's tap area.
    void StepForward();

    // Set by the scene when the show is over: the next tap closes the screen.
    bool CanBeClosed() const { return canBeClosed_; }
    void SetCanBeClosed(bool value) { canBeClosed_ = value; }

    // Where element `index` of `total` goes on a grid of rows of
    // `elementsPerRow`, `spacing` apart, each row centred on `centre.x` and
    // rows going up from `centre.y` (z = 0). Counts below 1 count as 1.
    static engine::Vector3 GetRewardGridPosition(int32_t index, int32_t total,
                                                 int32_t elementsPerRow, float spacing,
                                                 const engine::Vector2& centre);

    // Whether the appear routine is running.
    bool Showing() const { return appear_.IsRunning(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Closing stops the show.
    void OnClose() override;

  private:
    engine::Routine AppearRoutine();
    void ShowReward(int32_t index, int32_t layout);
    void PlaceIcon(engine::ui::Image& icon, int32_t index, int32_t layout);
    void ReleaseAppearSequence();

    bool canBeClosed_ = false;
    engine::RoutineHandle appear_;
    // The trigger event's handler, from OnEnable to OnDisable.
    engine::Connections rewardListening_;
};

}  // namespace Kelvane::Quests
