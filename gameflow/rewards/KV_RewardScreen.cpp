#include "gameflow/rewards/KV_RewardScreen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "framework/sequences/KV_Sequence.h"

namespace Kelvane::Quests {

namespace {

// A UI element's position in its parent is its anchored position; anything
// else has only its transform.
engine::Vector2 LocalPosition2D(const engine::Component& component) {
    if (const auto* rect = component.GetComponent<engine::ui::RectTransform>())
        return rect->anchoredPosition;
    const engine::Vector3& position = component.GetTransform().LocalPosition();
    return {position.x, position.y};
}

void SetLocalPosition2D(engine::Component& component, const engine::Vector2& position) {
    if (auto* rect = component.GetComponent<engine::ui::RectTransform>()) {
        rect->anchoredPosition = position;
        return;
    }
    engine::Transform& transform = component.GetTransform();
    const float z = transform.LocalPosition().z;
    transform.SetLocalPosition(engine::Vector3(position.x, position.y, z));
}

}  // namespace

void KV_RewardScreen::OnEnable() {
    KV_UI_Panel::OnEnable();
    rewardListening_ +=
        engine::ConnectIfPresent<&KV_RewardScreen::OnRewardClaimed>(triggerEvent, this);
}

void KV_RewardScreen::OnDisable() {
    KV_UI_Panel::OnDisable();
    rewardListening_.Clear();
}

void KV_RewardScreen::OnRewardClaimed(const KV_RewardBox& rewardBox) {
    box = rewardBox;
    stepForward = false;
    canBeClosed_ = false;
    Open();
}

void KV_RewardScreen::PlayRewardAppearSequence() {
    // Two shows at once would fill the same slots and release the sequence
    // twice.
    StopCoroutine(appear_);
    appear_ = StartCoroutine(AppearRoutine());
}

void KV_RewardScreen::StepForward() {
    if (canBeClosed_) {
        canBeClosed_ = false;
        Close();
        return;
    }
    stepForward = true;
}

void KV_RewardScreen::OnClose() { StopCoroutine(appear_); }

engine::Vector3 KV_RewardScreen::GetRewardGridPosition(int32_t index, int32_t total,
                                                       int32_t elementsPerRow, float spacing,
                                                       const engine::Vector2& centre) {
    // A grid of no columns has no place for anything; one column is the
    // nearest sensible answer (and divides by something).
    const int32_t m = std::max(1, std::min(total, elementsPerRow));
    const float x = centre.x - static_cast<float>(m - 1) * spacing / 2.0f +
                    static_cast<float>(index % m) * spacing;
    const float y = centre.y + static_cast<float>(index / m) * spacing;
    return {x, y, 0.0f};
}

engine::Routine KV_RewardScreen::AppearRoutine() {
    // The layout follows the box the show started with; a box arriving
    // during the show replaces the rewards, not the layout. The count is
    // read again at every reward, so a shorter new box ends the show
    // instead of being read past its end.
    const int32_t startCount = box.Length();
    const int32_t layoutCount = static_cast<int32_t>(configurations.size());
    const int32_t layout = startCount == 0 ? 0 : std::min(startCount - 1, layoutCount - 1);

    for (int32_t i = 0;; ++i) {
        if (i >= static_cast<int32_t>(slots.size())) {
            ReleaseAppearSequence();
            co_return;
        }
        if (i < box.Length()) {
            stepForward = false;
            canBeClosed_ = false;
            float waited = 0.0f;
            while (waited < rewardAppearanceDelay && !stepForward) {
                co_await engine::NextFrame();
                waited += engine::Time::UnscaledDeltaTime();
            }
        }
        if (i >= box.Length()) {
            co_await engine::NextFrame();
            ReleaseAppearSequence();
            co_return;
        }
        ShowReward(i, layout);
    }
}

void KV_RewardScreen::ShowReward(int32_t index, int32_t layout) {
    if (index >= static_cast<int32_t>(slots.size())) return;
    const KV_Reward reward = box[index];
    const Slot& slot = slots[static_cast<std::size_t>(index)];
    engine::Ref<engine::ui::Image> iconRef = slot.icon;
    if (engine::ui::Text* amount = slot.amount.Get()) amount->text = reward.AmountString();
    engine::ui::Image* icon = iconRef.Get();
    if (icon == nullptr) return;
    icon->sprite = reward.Icon();
    if (Utility::KV_UtilityAnimations* animations =
            Utility::KV_UtilityAnimationsExtensions::KVAnimations(*icon))
        animations->PopIn();
    // Placed after the pop-in: a pop-in that restores the icon's recorded
    // pose would otherwise put it back where it woke.
    if ((icon = iconRef.Get()) != nullptr) PlaceIcon(*icon, index, layout);
}

void KV_RewardScreen::PlaceIcon(engine::ui::Image& icon, int32_t index, int32_t layout) {
    const bool hasOffset =
        layout >= 0 && layout < static_cast<int32_t>(configurations.size()) &&
        index <
            static_cast<int32_t>(configurations[static_cast<std::size_t>(layout)].positions.size());
    if (!hasOffset) {
        engine::Log::Warning("KV_RewardScreen '" + GetGameObject().Name() + "': layout " +
                             std::to_string(layout) + " has no offset for slot " +
                             std::to_string(index) + "; the reward is shown where its slot is");
        return;
    }
    const engine::Vector2 offset =
        configurations[static_cast<std::size_t>(layout)].positions[static_cast<std::size_t>(index)];
    SetLocalPosition2D(icon, LocalPosition2D(*this) + offset);
}

void KV_RewardScreen::ReleaseAppearSequence() {
    if (Utility::KV_Sequence* sequence = appearSequence.Get()) sequence->Continue();
}

}  // namespace Kelvane::Quests
