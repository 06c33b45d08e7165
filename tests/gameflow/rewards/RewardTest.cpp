// What rewards and their actions pay, and the texts they show.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/text/Culture.h"
#include "framework/managed/KV_MethodRegistry.h"
#include "framework/managed/KV_SerializedEvent.h"
#include "gameflow/economy/KV_Currency.h"
#include "gameflow/rewards/KV_Reward.h"
#include "gameflow/rewards/KV_RewardAction_EarnCurrency.h"
#include "gameflow/rewards/KV_RewardAction_EventRaiser.h"
#include "gameflow/rewards/KV_RewardAction_SetInfiniteEnergy.h"
#include "gameflow/rewards/KV_RewardBox.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestRuntime.h"

namespace {

using Kelvane::Economy::KV_Currency;
using Kelvane::Quests::KV_Reward;
using Kelvane::Quests::KV_RewardAction_EarnCurrency;
using Kelvane::Quests::KV_RewardAction_EventRaiser;
using Kelvane::Quests::KV_RewardAction_SetInfiniteEnergy;
using Kelvane::Quests::KV_RewardBox;
using Kelvane::Utility::KV_MethodRegistry;
using Kelvane::Utility::KV_SerializedEventAction;
using Kelvane::Utility::KV_SerializedEventParameter;
using ClaimType = KV_Reward::ClaimType;
using EnergyMode = KV_RewardAction_SetInfiniteEnergy::Mode;

// An authored reward: an action and an inline float amount.
KV_Reward Authored(Kelvane::Quests::KV_RewardAction* action, float amount,
                   ClaimType type = ClaimType::Action) {
    // Goes through the default constructor and the fields, so the amount sits in the float source
    // as it would for content. The two-argument constructor used elsewhere keeps a double instead.
    // The reward refers to the caller's action, which must outlive its use; null stands for a
    // reward without an action.
    KV_Reward reward;
    reward.type = type;
    reward.action = engine::Ref<Kelvane::Quests::KV_RewardAction>(action);
    reward.amount.value = amount;
    return reward;
}

// Coins that any currency's test can earn into, and the actions around
// them.
class Rewards : public ::testing::Test {
  protected:
    Rewards() {
        coins.icon = "coin";
        coins.OnLoad();
        earn.SetName("EarnCoins");
        // The action pays into the fixture's own currency, so a test reads what a claim paid from
        // coins.Value().
        earn.currency = engine::Ref<KV_Currency>(coins);
    }

    // Declared first, so the runtime is built before the currency and the action and destroyed
    // after them. Each test gets a fresh fixture, and its coins start at 0.
    testing_support::TestRuntime rt;
    KV_Currency coins{"Coins"};
    KV_RewardAction_EarnCurrency earn;
};

// One balance runs through the whole test: 0, then 25 from the action, still 25 after the generic
// claim, 35 after the advanced one and 45 after its copy.
TEST_F(Rewards, EachClaimTypePaysWhatItSays) {
    // Advanced rewards reach only registered methods.
    KV_MethodRegistry::Current()
        .Type<KV_Currency>("KV_Currency")
        .Method<static_cast<void (KV_Currency::*)(double, bool)>(&KV_Currency::Earn)>("Earn");

    KV_Reward action = Authored(&earn, 25.0f);
    action.Claim();
    EXPECT_EQ(coins.Value(), 25.0);

    // The other two types leave the action alone.
    int collected = 0;
    // The 1000 is there to be noticed: if a generic or advanced claim ran the action as well, the
    // balance would jump by it.
    KV_Reward generic = Authored(&earn, 1000.0f, ClaimType::Generic);
    generic.onCollect.AddListener([&] { ++collected; });
    generic.Claim();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(coins.Value(), 25.0);

    KV_Reward advanced = Authored(&earn, 1000.0f, ClaimType::Advanced);
    KV_SerializedEventAction call;
    call.o = &coins;
    call.method = "Void Earn(Double, Boolean)";
    // Parameters follow the order of the signature: the Float one feeds the Double, the Bool one
    // feeds the Boolean.
    call.parameters.resize(2);
    call.parameters[0].type = KV_SerializedEventParameter::Type::Float;
    call.parameters[0].SetFloatValue(10.0f);
    call.parameters[1].type = KV_SerializedEventParameter::Type::Bool;
    call.parameters[1].SetBoolValue(true);
    advanced.onCollectAdvanced.actions = {call};
    // The list was filled in by code, so Rebuild follows the assignment and comes before the
    // claim.
    advanced.onCollectAdvanced.Rebuild();
    advanced.Claim();
    EXPECT_EQ(coins.Value(), 35.0);

    // A copy claims the same way as the original.
    KV_Reward copy = advanced;
    // The copy was taken after Rebuild and gets none of its own, yet its call still reaches the
    // same coins: 35 + 10 = 45.
    copy.Claim();
    EXPECT_EQ(coins.Value(), 45.0);
}

// The amount of 25 is present but has nowhere to go. Texts come back empty, while the action's
// type comes back as a null pointer.
TEST_F(Rewards, RewardWithoutActionPaysAndShowsNothing) {
    KV_Reward empty = Authored(nullptr, 25.0f);
    empty.Claim();
    EXPECT_EQ(coins.Value(), 0.0);
    EXPECT_EQ(empty.AmountString(), "");
    EXPECT_EQ(empty.Icon(), "");
    EXPECT_EQ(empty.ActionType(), nullptr);

    const KV_Reward paying = Authored(&earn, 25.0f);
    // Stops the test here on null, because the next line dereferences the pointer.
    ASSERT_NE(paying.ActionType(), nullptr);
    // The reward holds its action through the base type; the type reported is that of the object
    // itself.
    EXPECT_EQ(*paying.ActionType(), typeid(KV_RewardAction_EarnCurrency));
    EXPECT_EQ(paying.Action(), &earn);
}

TEST_F(Rewards, RewardMadeAtRunTimeClaimsItsExactDouble) {
    // Far beyond a float's precision: the float source holds 16777216.
    const double amount = 16777217.25;
    // This constructor sets both the claim type and initAsDouble, which makes the double the
    // amount's source. The amount has an exact double form, so the comparisons below need no
    // tolerance.
    KV_Reward reward(&earn, amount);
    EXPECT_EQ(reward.type, ClaimType::Action);
    EXPECT_TRUE(reward.initAsDouble);
    // Its float source is not read, whatever it says by now.
    reward.amount.value = 3.0f;
    EXPECT_EQ(reward.Amount(), amount);
    reward.Claim();
    EXPECT_EQ(coins.Value(), amount);
    EXPECT_EQ(reward.AmountString(), "16777217.25");
}

TEST_F(Rewards, AuthoredAmountIsPaidAndShownAsItWasWritten) {
    // The float nearest 2.2 is 2.2000000476837158 as a double.
    const KV_Reward reward = Authored(&earn, 2.2f);
    // Plain widening would give the longer value above and fail this exact comparison. The amount
    // has to match the decimal 2.2 that the author typed.
    EXPECT_EQ(reward.Amount(), 2.2);
    EXPECT_EQ(reward.AmountString(), "2.2");
    // The reward is const, so a temporary copy does the claiming; what it pays goes to the shared
    // coins.
    KV_Reward(reward).Claim();
    EXPECT_EQ(coins.Value(), 2.2);
}

TEST_F(Rewards, BoxClaimsEveryRewardOnceInOrderEvenWhenAClaimEmptiesIt) {
    std::vector<std::string> order;
    KV_RewardBox box;
    KV_Reward first = Authored(&earn, 5.0f, ClaimType::Generic);
    first.onCollect.AddListener([&] {
        order.push_back("first");
        // Runs in the middle of box.Claim() and destroys the rewards held in the box, the one
        // being claimed among them. Claim therefore can't depend on box.rewards once a listener
        // has run, or the second and third would be lost. The lambda refers to the box itself, so
        // it still reaches it after the assignment below.
        box.rewards.clear();
    });
    // Leaves no label in the order; its turn shows only in the balance. The first reward is
    // generic, so its 5 is not paid and the total is 7, not 12.
    KV_Reward second = Authored(&earn, 7.0f);
    KV_Reward third = Authored(nullptr, 0.0f, ClaimType::Generic);
    third.onCollect.AddListener([&] { order.push_back("third"); });
    box = KV_RewardBox({first, second, third});
    ASSERT_EQ(box.Length(), 3);

    box.Claim();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(coins.Value(), 7.0);
    // The listener's clear stands: claiming doesn't put the rewards back.
    EXPECT_EQ(box.Length(), 0);

    // A reward's own box holds a copy of it alone.
    const KV_RewardBox single = second.Box();
    ASSERT_EQ(single.Length(), 1);
    KV_Reward copy = single[0];
    // Changes the copy only; the reward in the box still says 7.
    copy.amount.value = 100.0f;
    EXPECT_EQ(single[0].Amount(), 7.0);
    EXPECT_EQ(KV_RewardBox().Length(), 0);
}

TEST_F(Rewards, EarnCurrencyEarnsThenRunsItsCallbackWithTheEventsItWasAskedFor) {
    std::vector<double> changed;
    std::vector<double> earned;
    // Both listeners write to locals by reference, while the coins outlive the test body. Nothing
    // may earn into them once the body has ended.
    coins.AmountChangedEventDouble().Add(engine::Delegate<const double&>::Lambda(
        this, [&](double value) { changed.push_back(value); }));
    coins.EarnedEventDouble().Add(engine::Delegate<const double&>::Lambda(
        this, [&](double value) { earned.push_back(value); }));
    std::vector<double> seenByCallback;
    // Records the balance, not the amount, to prove the order: a callback that ran before the
    // earning would see 0 and 10 instead of 10 and 15.
    earn.onExecute.AddListener([&] { seenByCallback.push_back(coins.Value()); });

    // With sendCurrencyEvents left at its default, the earned event is raised with the amount, but
    // the amount-changed event stays silent.
    earn.Execute(10.0);
    EXPECT_EQ(earned, std::vector<double>{10.0});
    EXPECT_TRUE(changed.empty());
    earn.sendCurrencyEvents = true;
    earn.Execute(5.0);
    // The amount-changed event carries the new balance, 10 + 5 = 15, and not the 5 just earned.
    EXPECT_EQ(changed, std::vector<double>{15.0});
    EXPECT_EQ(seenByCallback, (std::vector<double>{10.0, 15.0}));

    // Without a currency it pays nothing and says so; the callback runs.
    engine::LogCapture logs;
    KV_RewardAction_EarnCurrency orphan;
    orphan.SetName("Orphan");
    int runs = 0;
    orphan.onExecute.AddListener([&] { ++runs; });
    orphan.Execute(10.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(coins.Value(), 15.0);
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "\"Orphan\": no currency"), 1);
}

TEST_F(Rewards, IconsComeFromTheActions) {
    // With no override set, the icon is the currency's own; the override below takes its place.
    EXPECT_EQ(Authored(&earn, 1.0f).Icon(), "coin");
    earn.iconOverride = "coin_pile";
    EXPECT_EQ(Authored(&earn, 1.0f).Icon(), "coin_pile");
    KV_RewardAction_EventRaiser raiser;
    raiser.icon = "hammer";
    EXPECT_EQ(Authored(&raiser, 1.0f).Icon(), "hammer");
    KV_RewardAction_SetInfiniteEnergy energy;
    energy.infiniteEnergyIcon = "energy";
    EXPECT_EQ(Authored(&energy, 1.0f).Icon(), "energy");
    KV_RewardAction_EarnCurrency orphan;
    // Neither an override nor a currency to ask, so the icon is empty.
    EXPECT_EQ(Authored(&orphan, 1.0f).Icon(), "");
}

TEST_F(Rewards, EventRaiserRaisesEverythingInOrderWithTheAmount) {
    engine::VoidEvent plain;
    engine::FloatEvent withFloat;
    engine::DoubleEvent withDouble;
    // The recorders and the listeners below all write labels into this one journal, which makes
    // their order comparable across events of different types. It is declared before the recorders
    // that point to it, so it outlives them.
    testing_support::RaiseJournal journal;
    testing_support::EventRecorder<void> plainHeard(plain, &journal, "atomEvent");
    testing_support::EventRecorder<float> floatHeard(withFloat, &journal, "atomEventWithAmount");
    testing_support::EventRecorder<double> doubleHeard(withDouble, &journal,
                                                       "atomEventWithAmountDouble");
    KV_RewardAction_EventRaiser raiser;
    raiser.atomEvent = engine::Ref<engine::VoidEvent>(plain);
    raiser.atomEventWithAmount = engine::Ref<engine::FloatEvent>(withFloat);
    raiser.atomEventWithAmountDouble = engine::Ref<engine::DoubleEvent>(withDouble);
    std::vector<double> values;
    // Only the four listeners added here go through this, so `values` leaves out what the
    // recorders hear; those keep their own values.
    auto note = [&](const char* label, double value) {
        journal.labels.push_back(label);
        values.push_back(value);
    };
    raiser.OnExecute().Add(engine::Delegate<float>::Lambda(
        this, [&](float v) { note("OnExecute", static_cast<double>(v)); }));
    raiser.callbackEvent.AddListener([&](float v) { note("callbackEvent", v); });
    raiser.OnExecuteDouble().Add(
        engine::Delegate<double>::Lambda(this, [&](double v) { note("OnExecuteDouble", v); }));
    raiser.callbackEventDouble.AddListener([&](double v) { note("callbackEventDouble", v); });

    const double amount = 16777217.25;
    // Above 2^24 neighbouring floats lie 2 apart, so the cast rounds 16777217.25 to 16777218. The
    // difference shows which listeners got the float and which the exact double.
    const double narrowed = static_cast<double>(static_cast<float>(amount));
    KV_Reward(&raiser, amount).Claim();
    // The event without a value comes first, then everything that takes a float, then everything
    // that takes a double. Within each group the atom event precedes the delegate, and the
    // delegate precedes the callback.
    EXPECT_EQ(journal.labels,
              (std::vector<std::string>{"atomEvent", "atomEventWithAmount", "OnExecute",
                                        "callbackEvent", "atomEventWithAmountDouble",
                                        "OnExecuteDouble", "callbackEventDouble"}));
    EXPECT_EQ(floatHeard.Values(), std::vector<float>{static_cast<float>(amount)});
    EXPECT_EQ(doubleHeard.Values(), std::vector<double>{amount});
    EXPECT_EQ(values, (std::vector<double>{narrowed, narrowed, amount, amount}));

    // Without events only the listeners hear it.
    KV_RewardAction_EventRaiser bare;
    int heard = 0;
    bare.callbackEventDouble.AddListener([&](double) { ++heard; });
    bare.Execute(1.0);
    EXPECT_EQ(heard, 1);
    // Still the one raise from the claim above: the bare action has no link to these events.
    EXPECT_EQ(plainHeard.Count(), 1);
}

TEST_F(Rewards, InfiniteEnergyRequestsItsSpanAndNamesIt) {
    struct Case {
        const char* name;
        EnergyMode mode;
        double amount;
        engine::Vector3 custom;
        // A span travels as a vector: days in x, hours in y, minutes in z.
        engine::Vector3 requested;
        const char* text;
    };
    // The single-unit modes put the amount into their own place, fractions included: 1.5 hours is
    // {0, 1.5, 0}. Custom ignores the amount (99 changes nothing) and uses the three fields. Its
    // text leaves out parts that are zero, and the day and hour parts each end in a space, so a
    // day and 2 hours shows as "+1d 2h !".
    const Case cases[] = {
        {"3 hours", EnergyMode::Hours, 3.0, {}, {0, 3, 0}, "3h"},
        {"2 days", EnergyMode::Days, 2.0, {}, {2, 0, 0}, "2d"},
        {"45 minutes", EnergyMode::Minutes, 45.0, {}, {0, 0, 45}, "45m"},
        {"half an hour and a bit", EnergyMode::Hours, 1.5, {}, {0, 1.5f, 0}, "1.5h"},
        {"a day and 30 minutes", EnergyMode::Custom, 99.0, {1, 0, 30}, {1, 0, 30}, "1d 30m"},
        {"a day and 2 hours", EnergyMode::Custom, 0.0, {1, 2, 0}, {1, 2, 0}, "1d 2h "},
        {"every part", EnergyMode::Custom, 0.0, {2, 0.5f, 15}, {2, 0.5f, 15}, "2d 0.5h 15m"},
        {"no span", EnergyMode::Custom, 5.0, {0, 0, 0}, {0, 0, 0}, ""},
    };
    engine::Vector3Event request;
    testing_support::EventRecorder<engine::Vector3> heard(request);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KV_RewardAction_SetInfiniteEnergy energy;
        energy.infiniteEnergyRequest = engine::Ref<engine::Vector3Event>(request);
        energy.mode = c.mode;
        energy.days = c.custom.x;
        energy.hours = c.custom.y;
        energy.minutes = c.custom.z;
        energy.amountStringPrefix = "+";
        energy.amountStringSuffix = "!";
        // The recorder is shared by the cases, so it is emptied to make the count and the last
        // value belong to this case alone.
        heard.Clear();
        KV_Reward reward(&energy, c.amount);
        reward.Claim();
        // A span of zero is requested too: the last case expects one raise with a zero vector.
        ASSERT_EQ(heard.Count(), 1);
        EXPECT_EQ(heard.Last(), c.requested);
        EXPECT_EQ(reward.AmountString(), std::string("+") + c.text + "!");
    }

    // Without its request event a claim raises nothing and does no harm.
    KV_RewardAction_SetInfiniteEnergy unwired;
    unwired.mode = EnergyMode::Hours;
    heard.Clear();
    KV_Reward(&unwired, 3.0).Claim();
    EXPECT_EQ(heard.Count(), 0);
}

TEST_F(Rewards, AmountTextsFollowTheirActionsForm) {
    KV_RewardAction_EventRaiser raiser;
    struct Case {
        const char* name;
        bool shortened;
        const char* amountString;
        const char* localized;
        double amount;
        const char* expected;
    };
    // A localised text wins over amountString, which wins over the number; an empty string counts
    // as not set. The short form applies to the number inside a localised text as well, and drops
    // trailing zeros: 1500 gives 1.5K. Doubled braces stand for one literal brace, so "{{{0}}}"
    // with 3 gives "{3}". Prefix and suffix surround whichever form is chosen.
    const Case cases[] = {
        {"plain number", false, "", "", 1234.0, "<1234>"},
        {"short number", true, "", "", 1234.0, "<1.23K>"},
        {"fractions in full", false, "", "", 0.125, "<0.125>"},
        {"a text instead of the number", true, "a hammer", "", 1234.0, "<a hammer>"},
        {"localised with the short number", true, "", "x{0} tickets", 1500.0, "<x1.5K tickets>"},
        {"localised with the plain number", false, "", "x{0}", 1500.0, "<x1500>"},
        {"localised text wins over the text", false, "a hammer", "{0} hammers", 2.0, "<2 hammers>"},
        {"localised braces", false, "", "{{{0}}}", 3.0, "<{3}>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raiser.amountStringPrefix = "<";
        raiser.amountStringSuffix = ">";
        // One raiser serves all the cases, so each field is set anew, empty ones included, to keep
        // a former case's text out.
        raiser.useShortenedAmountFormat = c.shortened;
        raiser.amountString = c.amountString;
        raiser.localizedAmountString = c.localized;
        EXPECT_EQ(KV_Reward(&raiser, c.amount).AmountString(), c.expected);
    }

    // The currency's action shows the base form; numbers are the device
    // culture's.
    earn.amountStringPrefix = "x";
    EXPECT_EQ(Authored(&earn, 50.0f).AmountString(), "x50");
    // Stays in force for the rest of the test, so the cases written with a decimal point have to
    // run before it.
    engine::SetCurrentCulture(engine::Culture::DeDE());
    EXPECT_EQ(Authored(&earn, 2.5f).AmountString(), "x2,5");
    earn.useShortenedAmountFormat = true;
    EXPECT_EQ(Authored(&earn, 1234.0f).AmountString(), "x1,23K");
    KV_RewardAction_SetInfiniteEnergy energy;
    energy.mode = EnergyMode::Hours;
    // The span texts follow the culture too, not just plain amounts.
    EXPECT_EQ(Authored(&energy, 1.5f).AmountString(), "1,5h");
}

TEST_F(Rewards, LocalisedTextThatCannotBeFilledShowsTheNumber) {
    engine::LogCapture logs;
    KV_RewardAction_EventRaiser raiser;
    raiser.SetName("Tickets");
    raiser.localizedAmountString = "x{1}";
    // The text is given one number, {0}, so {1} can't be filled. The amount is shown plainly, and
    // one warning names the action.
    EXPECT_EQ(KV_Reward(&raiser, 5.0).AmountString(), "5");
    EXPECT_EQ(logs.CountContaining(engine::LogType::Warning, "\"Tickets\""), 1);
    // Returns a message for a text that can't be filled and an empty string for a good one.
    EXPECT_NE(KV_RewardAction_EventRaiser::CheckLocalizedAmountString("x{1}"), "");
    EXPECT_EQ(KV_RewardAction_EventRaiser::CheckLocalizedAmountString("x{0}"), "");
}

}  // namespace
