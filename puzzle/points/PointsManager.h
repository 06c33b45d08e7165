#pragma once

#include <cstdint>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/GridCellEvent.h"
#include "puzzle/points/PointsSettings.h"
#include "puzzle/save/ISaveable.h"

namespace engine {
class SkeletonPlayer;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace Kelvane::Utility {
class KV_UtilityAnimations;
}

class LevelDataVariable;

// The points' share of the saved game in progress. The saved-game image
// carries one of these.
struct PointsSaveData {
    int32_t points = 0;
    int32_t barPoints = 0;
};

// The level's points and the points bar. Every destroyed brick adds its
// kind's points; every execution of the ring rule that destroyed something
// adds a ring bonus, more for the second and later of one turn, to both the
// points and the bar; the end of gameplay adds a bonus for finishing within
// the level's target moves. The bar's image eases towards how full the bar
// is. When the bar is full, the points-bar rule plays the gift animation,
// gives the player a bonus piece and empties the bar.
//
// The scene builder sets the fields while the object is inactive; the five
// events are heard while the component is enabled. The bar image and the
// gift's view (its utility animations, its skeleton, its resting place)
// belong to the HUD, which wires them; each is optional, and what is missing
// is simply not shown. Main thread only.
class PointsManager : public engine::Behaviour, public ISaveable {
  public:
    // Settings and events --------------------------------------------------------

    engine::Ref<PointsSettings> settings;
    // The moves made in this level (the dropper counts them).
    engine::Ref<engine::IntVariable> playerMoves;
    // The current level: its target moves.
    engine::Ref<LevelDataVariable> levelData;
    // Heard: the tower's brick-destroyed event, with the cell as it was.
    engine::Ref<GridCellEvent> onBrickDestroyed;
    // Heard: the ring rule's, once per execution that destroyed anything.
    engine::Ref<engine::VoidEvent> onRingDestroyed;
    // Heard: the rule manager's new turn; ends the turn's combo.
    engine::Ref<engine::VoidEvent> onStartNewTurn;
    // Heard: a level was loaded; the counters start again.
    engine::Ref<engine::VoidEvent> onLevelLoaded;
    // Heard: the end of gameplay; adds the target-moves bonus.
    engine::Ref<engine::VoidEvent> onGameplayEnd;

    // Where the gift flies: the piece dropper's transform.
    engine::Ref<engine::Transform> dropper;
    // The bar: a filled image.
    engine::Ref<engine::ui::Image> barFill;
    // How quickly the bar's image follows the points (per second).
    float fillSpeed = 2.0f;

    // The gift's view: the object that flies, opens and comes back through
    // its custom animation 0.
    engine::Ref<Kelvane::Utility::KV_UtilityAnimations> giftAnim;
    // The gift's skeleton and its two animations.
    engine::Ref<engine::SkeletonPlayer> giftSkeleton;
    std::string giftIdleAnimation;
    std::string giftOpenAnimation;
    // Where the gift rests between gifts.
    engine::Ref<engine::Transform> giftStartPoint;
    // Seconds of the gift's flight to the dropper, and from its arrival to
    // its opening.
    float giftTravelDuration = 0.25f;
    float giftExplosionTime = 1.6f;
    // Bound by the scene: when the gift has arrived and starts to open, and
    // when it bursts open.
    engine::Callback<> onGiftCharge;
    engine::Callback<> onGiftOpen;

    // Operations -----------------------------------------------------------------

    // Level loaded: stops the gift, puts it back at its resting place with
    // its idle animation, and starts the points and the bar at 0 (the bar's
    // image at once), or at the saved ones when the saved game belongs to
    // this level.
    void Init();
    // Copies the points and the bar points into the saved-game image.
    void Save(PointsSaveData& data) const;
    void Save(SaveData& data) override;
    // targetFill from the bar points; the image eases towards it.
    void UpdateBar();
    // The five handlers of the events above.
    void OnBrickDestroyed(const GridCell& cell);
    void OnRingDestroyed();
    void OnStartNewTurn();
    void OnGameplayEnd();
    // Empties the bar (the points-bar rule, once the bonus piece is given).
    void ResetBarPoints();

    // The gift's flight from its resting place to the dropper, its opening
    // and its return, hidden, to its resting place, from where its view's
    // custom animation 0 brings it back. The points-bar rule starts it on
    // this manager.
    engine::Routine GiftAnimation();
    // Waits for the gift to burst, then invokes onGiftOpen.
    engine::Routine PlayExplosion();
    // Starts GiftAnimation on this manager.
    void PlayGiftAnimation();
    // Seconds from the start of GiftAnimation that the points-bar rule waits
    // before it gives the bonus piece.
    float GiftExplosionTime() const { return giftExplosionTime + giftTravelDuration; }

    // State ----------------------------------------------------------------------

    int32_t Points() const { return points_; }
    int32_t BarPoints() const { return barPoints_; }
    int32_t ComboCounter() const { return comboCounter_; }
    // How full the bar should show, 0 to 1.
    float TargetFill() const { return targetFill_; }
    float GiftStartScale() const { return giftStartScale_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    // The gift's scale as the scene made it, taken once: when the component
    // starts, or at the first Init if that comes first.
    void RecordGiftStartScale();
    engine::Transform* Gift() const;

    int32_t points_ = 0;
    int32_t barPoints_ = 0;
    int32_t comboCounter_ = 0;
    float targetFill_ = 0.0f;
    float giftStartScale_ = 0.0f;
    bool giftStartScaleRecorded_ = false;

    // Made in OnEnable, dropped in OnDisable: always off the events the
    // handlers went on, even if the fields were rewired since.
    engine::Connections listening_;
};
