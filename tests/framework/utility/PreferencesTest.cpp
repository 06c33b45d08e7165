/*
 * Covers where KV_Preferences gets its values and how they are loaded from JSON. A directly
 * constructed asset has built-in defaults, a loaded one overrides the fields given in the file,
 * and the static accessors read and write whichever asset is current, creating a blank one when
 * none is loaded. The fixture registers the framework types before anything is loaded, since the
 * loader looks types up in that registry. The same path is used to check integer lists, durations
 * and rejected values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/math/Color.h"
#include "framework/time/KV_TimeDuration.h"
#include "framework/utility/KV_IntListStringReader.h"
#include "framework/utility/KV_Preferences.h"
#include "framework/utility/KV_UtilityTypes.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Color;
using engine::Color32;
using Kelvane::Utility::KV_Preferences;

// Compares by component with float tolerance, because colours converted from bytes are fractions
// of 255 and may differ in the last bits.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Gives each test its own runtime, registry and database. options_ holds a pointer to registry_,
// so the registry has to live as long as the options are used. The runtime is declared first and
// therefore outlives the database.
class PreferencesContent : public ::testing::Test {
  protected:
    PreferencesContent() {
        Kelvane::Utility::RegisterUtilityFrameworkTypes(registry_);
        options_.types = &registry_;
    }
    // Loads JSON text as if it were the content of one file. The outer value is an array of
    // assets, and problems come back in the result's errors.
    engine::LoadResult Load(const std::string& json) {
        return database_.LoadFiles({{"settings.json", json}}, options_);
    }

    testing_support::TestRuntime runtime_;
    engine::AssetRegistry registry_;
    engine::LoadOptions options_;
    engine::AssetDatabase database_;
};

TEST(KV_Preferences, ANewAssetCarriesTheDefaults) {
    // Built directly, with no load and no runtime, so the values come from the type itself.
    const KV_Preferences p;
    // Components above 1 are expected back unchanged, so this colour is not clamped.
    ExpectColor(p.missingReferenceHighlight, Color(1.05f, 1.1f, 0.9f, 1.0f));
    ExpectColor(p.levelManagementColor, Color32(115, 132, 255, 255).ToColor());
    ExpectColor(p.uiColor, Color32(255, 88, 246, 255).ToColor());
    ExpectColor(p.economyColor, Color32(69, 203, 64, 255).ToColor());
    ExpectColor(p.analyticsColor, Color32(255, 149, 52, 255).ToColor());
    ExpectColor(p.adsColor, Color32(255, 236, 98, 255).ToColor());

    ASSERT_EQ(p.headerGradient.colorKeys.size(), 4u);
    const float times[] = {0.1f, 0.4f, 0.8f, 1.0f};
    const Color32 colors[] = {
        {22, 22, 22, 255}, {75, 21, 135, 255}, {148, 119, 179, 255}, {250, 250, 250, 255}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(p.headerGradient.colorKeys[i].time, times[i]);
        EXPECT_EQ(p.headerGradient.colorKeys[i].color.ToColor32(), colors[i]);
    }
    ASSERT_EQ(p.headerGradient.alphaKeys.size(), 1u);
    // 0.7 x 255 is 178.5, which the byte colour checked below gives as 178.
    EXPECT_FLOAT_EQ(p.headerGradient.alphaKeys[0].alpha, 0.7f);
    EXPECT_FLOAT_EQ(p.headerGradient.alphaKeys[0].time, 0.0f);
    // Held flat before the first key, blended between keys.
    EXPECT_EQ(p.headerGradient.Evaluate(0.0f).ToColor32(), Color32(22, 22, 22, 178));
    EXPECT_FLOAT_EQ(p.headerGradient.Evaluate(1.0f).a, 0.7f);
    // 0.9 lies halfway between the keys at 0.8 and 1.0, so red is the mean of 148 and 250, which
    // is 199 out of 255.
    EXPECT_NEAR(p.headerGradient.Evaluate(0.9f).r, (148.0f + 250.0f) / 2.0f / 255.0f, 1e-5f);
}

TEST(KV_Preferences, WithoutALoadedAssetABlankOneIsMadeAndKept) {
    testing_support::TestRuntime rt;
    KV_Preferences& blank = KV_Preferences::Asset();
    // The second call must return the same object, otherwise values set through the static setters
    // would be lost.
    EXPECT_EQ(&KV_Preferences::Asset(), &blank);
    // The blank asset reads as Color() and an empty gradient, unlike a newly constructed
    // KV_Preferences, which carries the defaults tested above.
    ExpectColor(KV_Preferences::AdsColor(), Color());
    ExpectColor(KV_Preferences::MissingReferenceHighlight(), Color());
    EXPECT_TRUE(KV_Preferences::HeaderGradient().colorKeys.empty());

    KV_Preferences::SetAdsColor(Color::yellow);
    ExpectColor(blank.adsColor, Color::yellow);
}

TEST_F(PreferencesContent, TheLoadedAssetRegistersItselfUntilUnloaded) {
    const engine::LoadResult result = Load(R"([
        { "type": "KV_Preferences", "name": "Preferences",
          "adsColor": [1, 0.5, 0],
          "headerGradient": { "colorKeys": [ { "color": [1, 0, 0], "time": 0.5 } ],
                              "alphaKeys": [] } }
    ])");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    KV_Preferences* loaded = database_.Find<KV_Preferences>("Preferences").Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(&KV_Preferences::Asset(), loaded);
    // The file gives three numbers for the colour, and the alpha becomes 1.
    ExpectColor(KV_Preferences::AdsColor(), Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Fields not given keep the defaults.
    ExpectColor(KV_Preferences::UIColor(), Color32(255, 88, 246, 255).ToColor());
    // A gradient given in the file replaces the default one: one colour key instead of four, and
    // the empty alpha list stays empty.
    ASSERT_EQ(KV_Preferences::HeaderGradient().colorKeys.size(), 1u);
    EXPECT_TRUE(KV_Preferences::HeaderGradient().alphaKeys.empty());

    // The static setter writes into the loaded asset itself, not into a copy.
    KV_Preferences::SetEconomyColor(Color::blue);
    ExpectColor(loaded->economyColor, Color::blue);

    // The pointer in loaded is not used after this, as its asset goes with the unload.
    database_.UnloadAll();
    // Back to a blank one.
    ExpectColor(KV_Preferences::AdsColor(), Color());
}

TEST_F(PreferencesContent, IntListsAndDurationsAreAuthored) {
    struct Timer : engine::Asset {
        Kelvane::Utility::KV_TimeDuration cooldown;
    };
    // The test adds its own asset type to the fixture's registry. The type of its cooldown field
    // is already there from RegisterUtilityFrameworkTypes, and CheckComplete then has nothing to
    // report.
    engine::AssetType<Timer>(registry_, "Timer").Field("cooldown", &Timer::cooldown);
    EXPECT_TRUE(registry_.CheckComplete().empty());
    const engine::LoadResult result = Load(R"([
        { "type": "IntList", "name": "Capacities", "list": [3, 5, 8] },
        { "type": "Timer", "name": "Wheel", "cooldown": { "hours": 2, "seconds": 75 } }
    ])");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_EQ(database_.Find<Kelvane::Utility::IntList>("Capacities")->list,
              (std::vector<int32_t>{3, 5, 8}));
    const Timer* timer = database_.Find<Timer>("Wheel").Get();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->cooldown.hours, 2);
    EXPECT_EQ(timer->cooldown.minutes, 0);
    // 75 seconds are not carried over into 1 minute 15, and the minutes left out of the file stay
    // 0.
    EXPECT_EQ(timer->cooldown.seconds, 75) << "authored fields are kept as written";
}

TEST_F(PreferencesContent, BadValuesAreRejectedWithTheField) {
    const engine::LoadResult result = Load(R"([
        { "type": "KV_Preferences", "name": "Preferences", "uiColor": "pink" }
    ])");
    ASSERT_FALSE(result.Ok());
    // The message has to name the field, so that an author can find the bad value.
    EXPECT_NE(result.errors.front().find("uiColor"), std::string::npos) << result.errors.front();
    // Nothing of a failed load is used.
    ExpectColor(KV_Preferences::UIColor(), Color());
}

TEST_F(PreferencesContent, RegistrationRunsOnce) {
    // The fixture's constructor has already registered these types, so this is the second call on
    // the same registry and must do no harm.
    Kelvane::Utility::RegisterUtilityFrameworkTypes(registry_);
    for (const char* name : {"KV_Preferences", "IntList", "KV_TimeDuration", "Gradient",
                             "GradientColorKey", "GradientAlphaKey"})
        EXPECT_NE(registry_.FindType(name), nullptr) << name;
}

}  // namespace
