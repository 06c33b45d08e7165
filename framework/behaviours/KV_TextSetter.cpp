/*
 * The write in Start and later bound calls both end in SetValue(float), which rebuilds the label's
 * string.
 */
#include "framework/behaviours/KV_TextSetter.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"

namespace Kelvane::UI {

void KV_TextSetter::Start() { SetValue(); }

void KV_TextSetter::SetValue() {
    if (const engine::FloatVariable* variable = value.Get()) SetValue(variable->Value());
}

void KV_TextSetter::SetValue(float v) {
    engine::ui::Text* label = text.Get();
    if (label == nullptr) return;
    std::string& out = label->text;
    // Replaces the previous text, so repeated calls don't pile up: prefix "Lv " and 7 in format
    // "0" give "Lv 7".
    out.assign(prefix);
    engine::AppendNumber(out, v, format, engine::CurrentCulture());
}

}  // namespace Kelvane::UI
