#include "puzzle/tutorial/KV_TextReaderAnimation.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Utf8.h"

namespace Kelvane::Utility {

void KV_TextReaderAnimation::Awake() {
    // The label of the same object unless the builder chose another; found
    // here, the first moment the component knows its object.
    if (!text) text = GetComponent<engine::ui::Text>();
}

void KV_TextReaderAnimation::OnEnable() {
    if (hideWhenEnabled) ClearText();
}

void KV_TextReaderAnimation::ClearText() {
    if (engine::ui::Text* label = text.Get()) label->maxVisibleCharacters = 0;
}

engine::RoutineHandle KV_TextReaderAnimation::PlayAnimation() {
    StopAllCoroutines();
    return StartCoroutine(Animation());
}

engine::Routine KV_TextReaderAnimation::Animation() {
    // Checked each frame: the label may go while it types.
    const engine::Ref<engine::ui::Text> label = text;
    if (!label) co_return;
    const int32_t length = engine::CharacterCount(label->text);
    const float speed = textSpeed.Value();
    if (speed > 0.0f && std::isfinite(speed)) {
        for (float t = 0.0f; t < static_cast<float>(length);) {
            t += engine::Time::DeltaTime() * speed;
            if (engine::ui::Text* shown = label.Get())
                shown->maxVisibleCharacters =
                    t < static_cast<float>(length) ? static_cast<int32_t>(t) : length;
            co_await engine::NextFrame{};
        }
    }
    if (engine::ui::Text* shown = label.Get()) shown->maxVisibleCharacters = length;
}

}  // namespace Kelvane::Utility
