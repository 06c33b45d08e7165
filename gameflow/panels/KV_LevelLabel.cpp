/*
 * Writes the level number into a text when a level is loaded, and can clear it when gameplay ends.
 * The number is read at the moment of the event, so a later change of the variable does not show
 * until ShowLabel runs again.
 */
#include "gameflow/panels/KV_LevelLabel.h"

#include <cassert>

#include "engine/text/NumberFormat.h"
#include "gameflow/panels/KV_UISettings.h"

namespace Kelvane::UI {

const std::string& KV_LevelLabel::LabelText() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->levelLabelText;
    return labelText;
}

bool KV_LevelLabel::HideOnLevelEnd() const {
    if (const KV_UISettings* shared = settings.Get()) return shared->hideLevelLabelOnEndScreen;
    return hideOnLevelEnd.Value();
}

void KV_LevelLabel::OnEnable() {
    assert(onLevelLoadedEvent && onGameplayEndEvent && "the level label needs both its events");
    listening_ += engine::ConnectIfPresent<&KV_LevelLabel::ShowLabel>(onLevelLoadedEvent, this);
    listening_ += engine::ConnectIfPresent<&KV_LevelLabel::HideLabel>(onGameplayEndEvent, this);
}

void KV_LevelLabel::OnDisable() { listening_.Clear(); }

void KV_LevelLabel::ShowLabel() {
    const engine::IntVariable* level = currentLevel.Get();
    engine::ui::Text* text = label.Get();
    if (level == nullptr || text == nullptr) return;
    // With the text "Level" and a value of 12 this gives "Level 12"; the value is printed as
    // stored, with no offset.
    text->text = LabelText() + " " + engine::ToString(level->Value());
}

void KV_LevelLabel::HideLabel() {
    // The setting is read when gameplay ends, so a change during the level still counts.
    if (!HideOnLevelEnd()) return;
    if (engine::ui::Text* text = label.Get()) text->text.clear();
}

}  // namespace Kelvane::UI
