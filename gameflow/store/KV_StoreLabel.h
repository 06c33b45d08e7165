#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace Kelvane::Monetization::IAP {

// A section label of the store screen, scene data of the store.
struct KV_StoreLabelData {
    // The label goes before the product of this catalogue index; at or past
    // the end of the catalogue it goes after all products.
    int32_t insertIndex = 0;
    // Shown as an amount when set.
    engine::Ref<engine::FloatVariable> variable;
    std::string panel;
    std::string description;
    // Preferred when set (shown as authored: there are no localised string
    // tables yet).
    std::string descriptionString;
    std::string icon;
    std::string amountPrefix = "x";
    std::string amountSuffix;

    const std::string& Description() const {
        return descriptionString.empty() ? description : descriptionString;
    }
};

// Shows one KV_StoreLabelData; the store screen makes it from its label
// template and calls Init.
class KV_StoreLabel : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> panelImage;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Text> amountText;
    std::optional<KV_StoreLabelData> data;

    void Init(const KV_StoreLabelData& labelData);
    void Refresh();
};

}  // namespace Kelvane::Monetization::IAP
