// Pay buttons, pressed as a player presses them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Delegate.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/economy/KV_PayButton.h"
#include "tests/support/UiTestKit.h"

namespace {

using engine::ui::Button;
using Kelvane::AtomReferenceMode;
using Kelvane::Economy::KV_Currency;
using Kelvane::Economy::KV_PayButton;

// A canvas with one pay button (an image with a button) in "Coins", and what
// its callback lists and the currency's shortage event heard.
class PayButtons : public ::testing::Test {
  protected:
    // The body runs after the members are constructed, so rt is ready when the canvas is made. The
    // currency gets its shortage listener before a test can create a button, so shortages misses
    // no refused payment.
    PayButtons() {
        coins = engine::AssetDatabase::Current().Create<KV_Currency>("Coins");
        coins->InsufficientAmountEventDouble().Add(engine::Delegate<const double&>::Lambda(
            this, [this](double cost) { shortages.push_back(cost); }));
        canvas = &rt.MakeCanvas();
    }
    // A destructor body runs before the members are destroyed, so the assets go while the runtime
    // and the recording vectors that their listeners write to still exist.
    ~PayButtons() override { engine::AssetDatabase::Current().UnloadAll(); }

    // The pay button, set up by `configure` before it is first enabled.
    KV_PayButton& MakePayButton(float cost, bool disableIfShort = false, bool withCurrency = true) {
        engine::ui::Image& image = rt.MakeImage(*canvas, engine::Rect(0, 0, 200, 80), "Buy");
        engine::GameObject& object = image.GetGameObject();
        // Inactive while the component is added and filled in. Activating the object below is what
        // first compares currency and cost, and by then the fields and listeners have to be in
        // place.
        object.SetActive(false);
        button = &object.AddComponent<Button>();
        KV_PayButton& pay = object.AddComponent<KV_PayButton>();
        if (withCurrency) pay.currency = coins;
        pay.cost.value = cost;
        pay.disableButtonIfInsufficientCurrency = disableIfShort;
        pay.onBuySuccess.AddListener([this](float c) { bought.push_back(c); });
        pay.onBuyFail.AddListener([this](float c) { failed.push_back(c); });
        // Added before activation because enabling already raises this list once: with 40 coins
        // against a cost of 50 the record reads {false} before any coin moves.
        pay.onCurrencyAvailabilityChange.AddListener(
            [this](bool available) { availability.push_back(available); });
        object.SetActive(true);
        return pay;
    }

    // Declared first, so it is built before the members below and destroyed after them.
    testing_support::UiRuntime rt;
    engine::Ref<KV_Currency> coins;
    engine::ui::Canvas* canvas = nullptr;
    Button* button = nullptr;
    std::vector<float> bought;
    std::vector<float> failed;
    std::vector<bool> availability;
    std::vector<double> shortages;
};

TEST_F(PayButtons, PressPaysTheCost) {
    coins->SetValue(100, true);
    KV_PayButton& pay = MakePayButton(30);
    EXPECT_EQ(pay.Button(), button);

    // Press tells whether the button took the press, not whether the payment went through. A
    // refused payment returns true as well.
    EXPECT_TRUE(engine::ui::Press(*button));
    EXPECT_EQ(coins->Value(), 70.0);
    EXPECT_EQ(bought, std::vector<float>{30.0f});
    EXPECT_TRUE(failed.empty());
}

TEST_F(PayButtons, PressWithoutEnoughCurrencyIsRefused) {
    coins->SetValue(20, true);
    MakePayButton(30);

    EXPECT_TRUE(engine::ui::Press(*button));
    EXPECT_EQ(coins->Value(), 20.0);
    EXPECT_TRUE(bought.empty());
    // One refusal is heard in two places: the pay button's own list gives the cost as a float, the
    // currency's event gives it as a double.
    EXPECT_EQ(failed, std::vector<float>{30.0f});
    EXPECT_EQ(shortages, std::vector<double>{30.0});
}

TEST_F(PayButtons, PressWithoutACurrencyIsAFailure) {
    KV_PayButton& pay = MakePayButton(30, false, false);
    EXPECT_TRUE(engine::ui::Press(*button));
    // Pay called directly, without a press. The press and this call each add a 30 to the failed
    // list, which is why it holds two.
    EXPECT_FALSE(pay.Pay());
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(failed, (std::vector<float>{30.0f, 30.0f}));
}

TEST_F(PayButtons, FollowTheCurrencyWhenAskedToDisableWhileShort) {
    coins->SetValue(40, true);
    KV_PayButton& pay = MakePayButton(50, true);
    // 40 held against a cost of 50: enabling alone turns the button off, with no change of the
    // currency needed.
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(availability, std::vector<bool>{false});
    // A button that cannot be used swallows the press: nothing is paid.
    EXPECT_FALSE(engine::ui::Press(*button));
    EXPECT_TRUE(failed.empty());

    // 40 + 10 is exactly the cost of 50, and holding exactly the cost counts as enough.
    coins->Earn(10, true);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(availability, (std::vector<bool>{false, true}));
    EXPECT_TRUE(engine::ui::Press(*button));
    EXPECT_EQ(coins->Value(), 0.0);
    // The press spent all 50 coins, and the payment's own change of the currency turned the button
    // off again.
    EXPECT_FALSE(button->interactable);

    // Disabled, it no longer follows the currency nor hears clicks.
    pay.SetEnabled(false);
    coins->Earn(100, true);
    EXPECT_FALSE(button->interactable);
    // Turned on by hand so that the press below gets through. It then shows that the click
    // listener is gone: the 100 coins stay and bought keeps only the earlier 50.
    button->interactable = true;
    EXPECT_TRUE(engine::ui::Press(*button));
    EXPECT_EQ(coins->Value(), 100.0);
    EXPECT_EQ(bought, std::vector<float>{50.0f});
}

TEST_F(PayButtons, NewCostAndCurrencyRefreshTheButton) {
    coins->SetValue(40, true);
    KV_PayButton& pay = MakePayButton(30, true);
    EXPECT_TRUE(button->interactable);

    // The double form switches the component to its double cost; 45.5 is more than the 40 held.
    // The float form below switches back, and 12 is affordable again. Both refresh the button at
    // once.
    pay.SetCost(45.5);
    EXPECT_TRUE(pay.useDouble);
    EXPECT_EQ(pay.Cost(), 45.5);
    EXPECT_FALSE(button->interactable);
    pay.SetCost(12.0f);
    EXPECT_FALSE(pay.useDouble);
    EXPECT_TRUE(button->interactable);

    // A cost read from a shared constant is not written through.
    engine::FloatConstant price("Price", 35.0f);
    pay.cost.mode = AtomReferenceMode::Constant;
    pay.cost.constant = &price;
    // In constant mode the call changes neither the cost in use nor the shared asset, so both
    // still read 35.
    pay.SetCost(1.0f);
    EXPECT_EQ(pay.Cost(), 35.0);
    EXPECT_EQ(price.Value(), 35.0f);

    engine::Ref<KV_Currency> gems = engine::AssetDatabase::Current().Create<KV_Currency>("Gems");
    gems->SetValue(100, true);
    // The button is judged against the new currency straight away: 100 gems cover the cost of 35.
    pay.SetCurrency(gems.Get());
    EXPECT_TRUE(button->interactable);
    coins->SetValue(0, true);
    EXPECT_TRUE(button->interactable);  // the old currency is no longer followed
    // 10 gems fall short of 35, so the new currency is the one being followed.
    gems->SetValue(10, true);
    EXPECT_FALSE(button->interactable);
}

}  // namespace
