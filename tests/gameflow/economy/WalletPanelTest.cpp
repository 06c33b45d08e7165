// The wallet panel: its text, its fill bar and its default animations.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/animation/KV_UtilityAnimations.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/economy/KV_WalletPanel.h"
#include "tests/support/CaseName.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::Color;
using engine::Rect;
using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_WalletPanel;
using Kelvane::Utility::KV_UtilityAnimations;

// A wallet of "Coins" on a canvas: the amount text, a fill bar, and a
// highlight group (faded through its canvas group) holding the background
// and icon highlights, all wired to the panel. Everything the panel's
// callback lists hear is recorded.
class WalletRig {
  public:
    // Leaves the panel's object inactive. A test sets the panel's fields first and then calls
    // Show, so that enabling already works with them.
    explicit WalletRig(double coinsHeld) {
        coins = engine::AssetDatabase::Current().Create<KV_Currency>("Coins");
        coins->SetValue(coinsHeld, true);
        engine::ui::Canvas& canvas = rt.MakeCanvas();
        engine::ui::Image& back = rt.MakeImage(canvas, Rect(0, 0, 300, 80), "Wallet");
        // Must come before the panel is added, or the panel would be enabled without its currency,
        // text and bar.
        back.GetGameObject().SetActive(false);
        panel = &back.GetGameObject().AddComponent<KV_WalletPanel>();
        panel->currency = coins;
        text = &rt.MakeElement<engine::ui::Text>(back, Rect(80, 0, 220, 80), "Amount");
        bar = &rt.MakeImage(back, Rect(0, 0, 300, 10), "Bar");
        panel->amountText = text;
        panel->fillBar = bar;

        engine::ui::Image& glow = rt.MakeImage(back, Rect(0, 0, 300, 80), "Highlight");
        glow.GetGameObject().AddComponent<engine::ui::CanvasGroup>().alpha = 0.0f;
        highlight = &glow.GetGameObject().AddComponent<KV_UtilityAnimations>();
        highlight->popInWhenEnabled = false;
        // One fade takes a quarter of a second. The spend test counts its frames from this.
        highlight->SetDuration(0.25f);
        icon = &rt.MakeImage(glow, Rect(0, 0, 80, 80), "Icon");
        panel->highlightGroup = highlight;
        panel->backgroundHighlight = &glow;
        panel->currencyIconHighlight = icon;

        // All four lists write into one vector with a prefix, so a test can check the order
        // between the lists as well as the values.
        panel->onCurrencyAmountChanged.AddListener(
            [this](float v) { heard.push_back("changed " + Num(v)); });
        panel->onEarnedCurrency.AddListener(
            [this](float v) { heard.push_back("earned " + Num(v)); });
        panel->onSpendCurrency.AddListener([this](float v) { heard.push_back("spent " + Num(v)); });
        panel->onInsufficientCurrency.AddListener(
            [this](float v) { heard.push_back("short " + Num(v)); });
    }
    ~WalletRig() { engine::AssetDatabase::Current().UnloadAll(); }

    void Show() { panel->GetGameObject().SetActive(true); }
    float GroupAlpha() const { return highlight->GetComponent<engine::ui::CanvasGroup>()->alpha; }
    bool Punching() const {
        // Asks about tweens on the panel's own transform.
        return engine::TweenManager::Current().IsTweening(panel->GetTransform());
    }
    // Cuts the fraction, which keeps the expected strings short: 50 reads "50" and not
    // "50.000000". The amounts used with it are whole numbers.
    static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }

    testing_support::UiRuntime rt;
    engine::Ref<KV_Currency> coins;
    KV_WalletPanel* panel = nullptr;
    engine::ui::Text* text = nullptr;
    engine::ui::Image* bar = nullptr;
    KV_UtilityAnimations* highlight = nullptr;
    engine::ui::Image* icon = nullptr;
    std::vector<std::string> heard;
};

struct TextCase {
    const char* name;
    const char* culture;
    int32_t decimalDigits;
    bool abbreviate;
    bool withMax;
    double amount;
    const char* text;
};
// GoogleTest finds this by its name and prints the case's name in messages instead of the struct's
// raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class WalletText : public ::testing::TestWithParam<TextCase> {};

TEST_P(WalletText, ShowsTheAmountInTheDeviceCulture) {
    const TextCase& c = GetParam();
    WalletRig rig(c.amount);
    // Set before Show, because enabling the panel is what writes the text checked below.
    engine::SetCurrentCulture(*engine::Culture::Find(c.culture));
    rig.panel->decimalDigits = c.decimalDigits;
    rig.panel->abbreviateValue = c.abbreviate;
    rig.panel->useFillBar = c.withMax;
    rig.panel->showMaxValueInText = c.withMax;
    // Set in every case, so the cases without withMax also show that the maximum stays out of the
    // text unless asked for.
    rig.panel->maxValue.value = 2000.0f;
    rig.Show();
    EXPECT_EQ(rig.text->text, c.text);
    // The panel keeps the full amount beside the text: 2345678 even where the text says 2.34M.
    EXPECT_EQ(rig.panel->DisplayedAmount(), c.amount);
}

// Abbreviated numbers are cut, not rounded: 2345678 gives 2.34M where rounding would give 2.35M.
// They also ignore decimalDigits, as 1500 reads 1.5K with 2 digits and with 0.
const TextCase kTexts[] = {
    {"GroupedWithTwoDecimals", "en-US", 2, false, false, 1234.5, "1,234.50"},
    {"GroupedInGerman", "de-DE", 2, false, false, 1234.5, "1.234,50"},
    {"WholeNumbers", "en-US", 0, false, false, 1234567, "1,234,567"},
    {"Abbreviated", "en-US", 2, true, false, 1500, "1.5K"},
    {"AbbreviatedMillions", "en-US", 0, true, false, 2345678, "2.34M"},
    {"WithTheMaximum", "en-US", 0, false, true, 750, "750/2,000"},
    {"AbbreviatedWithTheMaximum", "en-US", 0, true, true, 1500, "1.5K/2K"},
};
INSTANTIATE_TEST_SUITE_P(Cases, WalletText, ::testing::ValuesIn(kTexts),
                         testing_support::CaseName());

TEST(WalletPanel, FollowsTheCurrencyWithItsDefaultAnimationsWhileEnabled) {
    WalletRig rig(100);
    rig.panel->spendCurrencyColor = Color(0.2f, 0.9f, 0.2f, 1.0f);
    rig.Show();
    EXPECT_EQ(rig.text->text, "100");
    // Showing the first amount is not a change, so nothing animates and no callback runs; the
    // heard list below starts with the earning.
    EXPECT_FALSE(rig.Punching());

    rig.coins->Earn(50, true);
    EXPECT_EQ(rig.text->text, "150");
    EXPECT_TRUE(rig.Punching());
    rig.rt.StepSeconds(0.5);
    EXPECT_FALSE(rig.Punching());
    // The scale must return to exactly one, or each further punch would start from a slightly
    // wrong size.
    EXPECT_EQ(rig.panel->GetTransform().LocalScale(), engine::Vector3::one);

    // A spend tints both highlights and fades the group up and back.
    ASSERT_TRUE(rig.coins->Pay(30));
    EXPECT_EQ(rig.icon->color, rig.panel->spendCurrencyColor);
    EXPECT_EQ(rig.panel->backgroundHighlight->color, rig.panel->spendCurrencyColor);
    // Two frames of 0.125 seconds make one fade of 0.25, which ends at the peak alpha of 0.8. The
    // four frames after it leave ample time for the way back to 0.
    rig.rt.StepFrames(2, 0.125);
    EXPECT_FLOAT_EQ(rig.GroupAlpha(), 0.8f);
    rig.rt.StepFrames(4, 0.125);
    EXPECT_FLOAT_EQ(rig.GroupAlpha(), 0.0f);

    // A shortage tints red and punches.
    EXPECT_FALSE(rig.coins->Pay(500));
    EXPECT_EQ(rig.icon->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(rig.Punching());
    // The earned or spent callback comes before the changed one, and the changed one carries the
    // new total: 100 + 50 = 150, then 150 - 30 = 120.
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"earned 50", "changed 150", "spent 30",
                                                   "changed 120", "short 500"}));

    rig.panel->SetEnabled(false);
    rig.heard.clear();
    rig.coins->Earn(5, true);
    EXPECT_TRUE(rig.heard.empty());
    // The currency holds 125 by now, but a disabled panel does not rewrite its text.
    EXPECT_EQ(rig.text->text, "120");
}

TEST(WalletPanel, WithoutDefaultAnimationsOnlyTheCallbacksRun) {
    WalletRig rig(100);
    rig.panel->useDefaultAnimations = false;
    rig.Show();
    rig.coins->Earn(1, true);
    EXPECT_FALSE(rig.coins->Pay(1000));
    EXPECT_FALSE(rig.Punching());
    // The red tint of a shortage belongs to the default animations, so the icon keeps its white
    // although the callback ran.
    EXPECT_EQ(rig.icon->color, Color::white);
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"earned 1", "changed 101", "short 1000"}));
}

TEST(WalletPanel, BarFillsTowardTheAmountOnScaledTime) {
    WalletRig rig(50);
    rig.panel->useFillBar = true;
    rig.panel->maxValue.value = 100.0f;
    rig.Show();
    // Shown at once when the panel appears.
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 0.5f);

    // Two fill units a second: 0.3 takes 0.15 seconds.
    rig.coins->Earn(30, true);
    rig.rt.Step(0.1);
    EXPECT_NEAR(rig.bar->FillAmount(), 0.7f, 1e-6f);
    rig.rt.Runtime().SetTimeScale(0.0f);
    // With a time scale of 0 these 0.3 seconds move nothing; on unscaled time the bar would
    // already be at its target.
    rig.rt.StepFrames(3, 0.1);
    EXPECT_NEAR(rig.bar->FillAmount(), 0.7f, 1e-6f);
    rig.rt.Runtime().SetTimeScale(1.0f);
    // Only 0.1 is left while a frame can move 0.2, so the last step has to stop at 0.8 instead of
    // passing it. After that the routine must have ended.
    rig.rt.StepFrames(2, 0.1);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 0.8f);
    EXPECT_EQ(engine::RoutineScheduler::Current().RunningCount(), 0u);
}

// Where the bar heads for an amount against a maximum, and that it gets there.
struct BarCase {
    const char* name;
    float maxValue;
    double amount;
    float fill;
};
void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }

class WalletBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(WalletBar, TargetStaysWithinTheBarSoItsRoutineEnds) {
    const BarCase& c = GetParam();
    // Starts from 0 and sets the amount only once the panel is shown, so the bar has to travel
    // there by its routine instead of being set on enabling.
    WalletRig rig(0);
    rig.panel->useFillBar = true;
    rig.panel->maxValue.value = c.maxValue;
    rig.Show();
    rig.coins->SetValue(c.amount, true);
    // Twelve seconds, where a whole bar takes half a second at two units a second. A routine still
    // running after that is chasing a fill it cannot reach.
    rig.rt.StepFrames(120, 0.1);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), c.fill);
    EXPECT_EQ(engine::RoutineScheduler::Current().RunningCount(), 0u);
}

const BarCase kBars[] = {
    {"Half", 100, 50, 0.5f},
    {"AboveTheMaximum", 100, 300, 1.0f},
    {"NegativeAmount", 100, -20, 0.0f},
    // A maximum of 0 counts as 0.00001: a full bar for any positive amount.
    {"MaximumZero", 0, 1, 1.0f},
    {"MaximumZeroNothingHeld", 0, 0, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases, WalletBar, ::testing::ValuesIn(kBars), testing_support::CaseName());

}  // namespace
