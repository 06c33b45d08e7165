#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace Kelvane::Utility {

// The framework's log colours, one settings asset per game (content type
// "KV_Preferences"). The colours are only handed to KV_Utility::Log, which
// does not use them; the asset holds no game state.
//
// The loaded asset registers itself with its runtime when it loads; Asset()
// returns it, or, while none is loaded, a blank one (all colours zero, a
// gradient without keys) made on first need and kept for the runtime.
class KV_Preferences : public engine::Asset {
  public:
    // A new asset carries the defaults below.
    explicit KV_Preferences(std::string name = {});
    ~KV_Preferences() override;

    engine::Gradient headerGradient;
    // A multiplier, not a colour: its channels may exceed 1.
    engine::Color missingReferenceHighlight;
    engine::Color levelManagementColor;
    engine::Color uiColor;
    engine::Color economyColor;
    engine::Color analyticsColor;
    engine::Color adsColor;

    static KV_Preferences& Asset();

    // The fields of Asset().
    static const engine::Gradient& HeaderGradient() { return Asset().headerGradient; }
    static void SetHeaderGradient(const engine::Gradient& value) { Asset().headerGradient = value; }
    static engine::Color MissingReferenceHighlight() { return Asset().missingReferenceHighlight; }
    static void SetMissingReferenceHighlight(const engine::Color& value) {
        Asset().missingReferenceHighlight = value;
    }
    static engine::Color LevelManagementColor() { return Asset().levelManagementColor; }
    static void SetLevelManagementColor(const engine::Color& value) {
        Asset().levelManagementColor = value;
    }
    static engine::Color UIColor() { return Asset().uiColor; }
    static void SetUIColor(const engine::Color& value) { Asset().uiColor = value; }
    static engine::Color EconomyColor() { return Asset().economyColor; }
    static void SetEconomyColor(const engine::Color& value) { Asset().economyColor = value; }
    static engine::Color AnalyticsColor() { return Asset().analyticsColor; }
    static void SetAnalyticsColor(const engine::Color& value) { Asset().analyticsColor = value; }
    static engine::Color AdsColor() { return Asset().adsColor; }
    static void SetAdsColor(const engine::Color& value) { Asset().adsColor = value; }

    void OnLoad() override;
    void OnUnload() override;

  private:
    struct Blank {};
    explicit KV_Preferences(Blank);
};

}  // namespace Kelvane::Utility
