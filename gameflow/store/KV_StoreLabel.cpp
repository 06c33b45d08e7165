/*
 * Fills a section label's pictures and texts from its data, which Init stores so that Refresh can
 * show the same label again.
 */
#include "gameflow/store/KV_StoreLabel.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"

namespace Kelvane::Monetization::IAP {

void KV_StoreLabel::Init(const KV_StoreLabelData& labelData) {
    const KV_StoreLabelData shown = labelData;  // may be this label's own copy
    data = shown;
    if (engine::ui::Image* image = panelImage.Get()) image->sprite = shown.panel;
    if (engine::ui::Text* text = descriptionText.Get()) text->text = shown.Description();
    if (engine::ui::Image* image = iconImage.Get()) image->sprite = shown.icon;
    const engine::FloatVariable* variable = shown.variable.Get();
    // Without a variable the amount text is left as the template has it.
    if (engine::ui::Text* text = amountText.Get(); text != nullptr && variable != nullptr)
        text->text = shown.amountPrefix +
                     engine::ToString(variable->Value(), {}, engine::CurrentCulture()) +
                     shown.amountSuffix;
}

// Picks up a changed amount, because the stored data refers to the variable and Init reads its
// value anew.
void KV_StoreLabel::Refresh() {
    if (data) Init(*data);
}

}  // namespace Kelvane::Monetization::IAP
