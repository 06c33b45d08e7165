/*
 * Supplies one settings object per runtime, with a fallback so that Asset() can return a reference
 * at any time. OnLoad and OnUnload maintain the registered entry that Asset() looks up first; the
 * fallback is built only when that lookup finds nothing.
 */
#include "framework/utility/KV_Preferences.h"

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Kelvane::Utility {

namespace {

struct PreferencesState {
    engine::Ref<KV_Preferences> registered;
    std::unique_ptr<KV_Preferences> blank;
};

PreferencesState& State() { return engine::Runtime::Current().Service<PreferencesState>(); }

engine::Color Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return engine::Color32(r, g, b, a).ToColor();
}

}  // namespace

KV_Preferences::KV_Preferences(std::string name)
    : engine::Asset(std::move(name)),
      headerGradient({{Rgba(22, 22, 22), 0.1f},
                      {Rgba(75, 21, 135), 0.4f},
                      {Rgba(148, 119, 179), 0.8f},
                      {Rgba(250, 250, 250), 1.0f}},
                     {{0.7f, 0.0f}}),
      missingReferenceHighlight(1.05f, 1.1f, 0.9f, 1.0f),
      levelManagementColor(Rgba(115, 132, 255)),
      uiColor(Rgba(255, 88, 246)),
      economyColor(Rgba(69, 203, 64)),
      analyticsColor(Rgba(255, 149, 52)),
      adsColor(Rgba(255, 236, 98)) {}

// Skips the default colours that the public constructor sets.
KV_Preferences::KV_Preferences(Blank) : engine::Asset("KV_Preferences") {}

KV_Preferences::~KV_Preferences() = default;

KV_Preferences& KV_Preferences::Asset() {
    PreferencesState& state = State();
    if (KV_Preferences* registered = state.registered.Get()) return *registered;
    // Uses plain new because std::make_unique cannot reach the private constructor. Values set on
    // this object do not carry over to an asset that loads later.
    if (!state.blank) state.blank.reset(new KV_Preferences(Blank{}));
    return *state.blank;
}

void KV_Preferences::OnLoad() { State().registered = engine::Ref<KV_Preferences>(this); }

void KV_Preferences::OnUnload() {
    PreferencesState& state = State();
    // A later load replaces the entry, so an asset clears it only while it is still the registered
    // one; otherwise unloading the older asset would drop the newer.
    if (state.registered.Get() == this) state.registered.Reset();
}

}  // namespace Kelvane::Utility
