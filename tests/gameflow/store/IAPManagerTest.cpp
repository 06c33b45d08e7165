// The in-app store manager against the stand-in store: grants, failures,
// late answers across a scene change, and initialisation retried.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/FakeStore.h"
#include "engine/services/Purchasing.h"
#include "gameflow/store/KV_GamingServicesInitializer.h"
#include "gameflow/store/KV_IAPManager.h"
#include "tests/gameflow/store/StoreRig.h"
#include "tests/support/SceneTestKit.h"

namespace {

using engine::FakeStore;
using Op = engine::FakeStore::Call::Op;
using store_test::KV_IAPManager;
using store_test::KV_IAPProduct;
using store_test::StoreRig;

// Members are built top to bottom and destroyed in reverse: the runtime exists before the rig
// installs its fakes on it, and the two connections go before the vectors their callbacks write
// to. Keep that order when adding a member.
class IAPManagerScene : public ::testing::Test {
  protected:
    IAPManagerScene() {
        // The events belong to the class, not to one manager, so the fixture can connect before a
        // manager exists and goes on hearing after a scene change has replaced it.
        purchased_ = KV_IAPManager::ProductPurchased().Connect(
            engine::Delegate<const KV_IAPManager::ProductPurchasedEventArgs&>::Lambda(
                this, [this](const KV_IAPManager::ProductPurchasedEventArgs& args) {
                    purchases.push_back(args.productData != nullptr ? args.productData->id
                                                                    : "(none)");
                }));
        failed_ = KV_IAPManager::PurchaseFailed().Connect(
            engine::Delegate<const KV_IAPManager::PurchaseFailedEventArgs&>::Lambda(
                this, [this](const KV_IAPManager::PurchaseFailedEventArgs& args) {
                    failures.push_back(args);
                }));
    }

    // The object stays inactive while the component is added and wired, because activating it is
    // what starts the store: Wire sets initializeWhenCreated, and the tests find the state changed
    // as soon as this returns. Adding the component to an active object could let it start with
    // its references unset.
    KV_IAPManager& SpawnManager() {
        engine::GameObject& object = rt.MakeObject("IAPManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<KV_IAPManager>();
        rig.Wire(manager);
        object.SetActive(true);
        return manager;
    }
    void Buy(const std::string& id) { rig.purchaseRequest.Raise(id); }

    testing_support::SceneRuntime rt;
    StoreRig rig;
    std::vector<std::string> purchases;
    std::vector<KV_IAPManager::PurchaseFailedEventArgs> failures;
    engine::LogCapture log;

  private:
    engine::Connection purchased_;
    engine::Connection failed_;
};

TEST_F(IAPManagerScene, StartsTheStoreWithTheCatalogueAndBindsItsProducts) {
    SpawnManager();

    ASSERT_TRUE(KV_IAPManager::Initialized());
    const auto& init = rig.store->Calls().back();
    ASSERT_EQ(init.op, Op::Initialize);
    EXPECT_EQ(init.products, (std::vector<engine::ProductDefinition>{
                                 {"coins_100", engine::ProductType::Consumable},
                                 {"no_ads", engine::ProductType::NonConsumable},
                                 {"gems_10", engine::ProductType::Consumable}}));
    for (const KV_IAPProduct& product : rig.catalogue.products) {
        ASSERT_NE(product.Product(), nullptr) << product.id;
        EXPECT_EQ(product.Product()->Id(), product.id);
    }
    // No frame has passed since the start, and the manager still counts as restoring; the grants
    // test finds the flag down after three frames.
    EXPECT_TRUE(KV_IAPManager::Restoring());
}

// What the player bought and what came of it.
struct GrantCase {
    std::string name;
    std::string productId;
    bool showRewardScreen;
    std::vector<std::string> paid;
    bool ownedAfter;
};
void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.name; }

class IAPManagerGrants : public IAPManagerScene, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(IAPManagerGrants, GrantsTheBoxOnceAndCompletesThePurchase) {
    const GrantCase& c = GetParam();
    rig.catalogue.GetProduct(c.productId)->showRewardScreen = c.showRewardScreen;
    SpawnManager();
    Buy(c.productId);
    rt.StepFrames(3);

    // Comparing the whole list is what proves a single grant: a second one would leave "coins 100"
    // twice for coins_100.
    EXPECT_EQ(rig.paid, c.paid);
    EXPECT_EQ(rig.RewardScreenShows(), c.showRewardScreen ? 1 : 0);
    EXPECT_EQ(purchases, std::vector<std::string>{c.productId});
    // The size is asserted first because the next line indexes the answers. Complete closes the
    // purchase at the store, which is why no product may be left pending.
    ASSERT_EQ(rig.store->Answers().size(), 1u);
    EXPECT_EQ(rig.store->Answers()[0].result, engine::PurchaseProcessingResult::Complete);
    EXPECT_TRUE(rig.store->PendingProductIds().empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(KV_IAPManager::Restoring());
    const KV_IAPProduct& product = *rig.catalogue.GetProduct(c.productId);
    EXPECT_EQ(product.Owned(), c.ownedAfter);
    EXPECT_EQ(product.CanBePurchased(), !c.ownedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Products, IAPManagerGrants,
    ::testing::Values(
        GrantCase{"Consumable", "coins_100", true, {"coins 100"}, false},
        GrantCase{"NonConsumableIsOwnedAfter", "no_ads", true, {"coins 500", "gems 5"}, true},
        GrantCase{"WithoutRewardScreenStillAnnounced", "gems_10", false, {"gems 10"}, false}),
    [](const auto& info) { return info.param.name; });

// A purchase that must grant nothing, and what the player is told.
struct RefusalCase {
    std::string name;
    std::function<void(StoreRig&)> arrange;
    std::string productId;
    // Empty when the store itself went through with the purchase and the refusal came from the
    // game.
    std::optional<engine::PurchaseFailureReason> storeReason;
    std::string reasonContains;
    // The store keeps the purchase open (never told it was complete).
    bool leftPending;
};
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class IAPManagerRefusals : public IAPManagerScene,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(IAPManagerRefusals, GrantsNothingAndSaysWhy) {
    const RefusalCase& c = GetParam();
    SpawnManager();
    // Has to come after SpawnManager: taking gems_10 out earlier would leave it out of the
    // definitions given to the store, and the purchase could then fail for another reason.
    c.arrange(rig);
    Buy(c.productId);
    rt.StepFrames(2);

    EXPECT_TRUE(rig.paid.empty());
    EXPECT_EQ(rig.RewardScreenShows(), 0);
    EXPECT_TRUE(purchases.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].productId, c.productId);
    EXPECT_EQ(failures[0].storeReason, c.storeReason);
    EXPECT_NE(failures[0].reason.find(c.reasonContains), std::string::npos) << failures[0].reason;
    // Where the store refused, nothing is left open. Where the game could not grant, the product
    // id stays pending, so the store still holds the purchase.
    EXPECT_EQ(rig.store->PendingProductIds(),
              c.leftPending ? std::vector<std::string>{c.productId} : std::vector<std::string>{});
    for (const FakeStore::Answer& answer : rig.store->Answers())
        EXPECT_NE(answer.result, engine::PurchaseProcessingResult::Complete);
    EXPECT_EQ(rig.Calls(Op::ConfirmPendingPurchase), 0);
    // A purchase the game could not grant is an error to look into.
    EXPECT_EQ(log.CountContaining(engine::LogType::Error, "\"" + c.productId + "\""),
              c.leftPending ? 1 : 0);
}

// pop_back in the last case removes gems_10 because the rig lists it last; reordering the rig's
// products would make the case buy something still in the catalogue.
INSTANTIATE_TEST_SUITE_P(
    Failures, IAPManagerRefusals,
    ::testing::Values(
        RefusalCase{"CancelledByThePlayer", [](StoreRig& r) { r.store->CancelNextPurchase(); },
                    "coins_100", engine::PurchaseFailureReason::UserCancelled, "UserCancelled",
                    false},
        RefusalCase{"PaymentDeclined",
                    [](StoreRig& r) {
                        r.store->FailNextPurchase(engine::PurchaseFailureReason::PaymentDeclined,
                                                  "card refused");
                    },
                    "gems_10", engine::PurchaseFailureReason::PaymentDeclined,
                    "PaymentDeclined: card refused", false},
        RefusalCase{"OwnedNonConsumableBoughtAgain",
                    [](StoreRig& r) { r.store->SetOwned("no_ads"); }, "no_ads",
                    engine::PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction",
                    false},
        // The store still sells it, but a content update took it out of the
        // catalogue: nothing to grant, so the store must not hear "complete".
        RefusalCase{"MissingFromTheCatalogue", [](StoreRig& r) { r.catalogue.products.pop_back(); },
                    "gems_10", std::nullopt, "not in the store catalogue", true}),
    [](const auto& info) { return info.param.name; });

// The purchase is started under one manager and answered under the next, with both wired to the
// same rig. If both handled the answer, the coins would be paid twice; if it was tied to the
// first, not at all.
TEST_F(IAPManagerScene, PurchaseAnsweredAfterASceneChangeIsGrantedOnce) {
    int newManagers = 0;
    rt.Scenes().RegisterScene(1, "Elsewhere", [&](engine::Scene&) {
        // The next scene has a manager of its own, wired the same way.
        ++newManagers;
        SpawnManager();
    });
    SpawnManager();
    // Set once the store is up, so the delay applies to the purchase and not to the start.
    rig.store->SetAnswerDelayFrames(3);
    Buy("coins_100");
    // One of the three frames passes before the scene changes, which leaves the answer still on
    // its way.
    rt.Step();
    ASSERT_TRUE(rt.Scenes().LoadScene("Elsewhere"));
    ASSERT_EQ(newManagers, 1);
    EXPECT_TRUE(rig.paid.empty());

    rt.StepFrames(5);
    EXPECT_EQ(rig.paid, std::vector<std::string>{"coins 100"});
    EXPECT_EQ(rig.RewardScreenShows(), 1);
    EXPECT_EQ(purchases, std::vector<std::string>{"coins_100"});
    EXPECT_EQ(rig.Calls(Op::Initialize), 1);  // the new manager found the store up
}

// The grant can't depend on a living manager component here. The catalogue, the reward actions and
// the events belong to the rig, which outlasts the scene change, so the box can still be paid.
TEST_F(IAPManagerScene, PurchaseAnsweredOnCallWithNoManagerLeftIsStillGranted) {
    rt.Scenes().RegisterScene(1, "Empty", [](engine::Scene&) {});
    SpawnManager();
    // From here the store holds its answers until AnswerNow. Turning it on before SpawnManager
    // would hold back the start as well.
    rig.store->SetAnswerOnCall(true);
    Buy("no_ads");
    ASSERT_TRUE(rt.Scenes().LoadScene("Empty"));
    rt.StepFrames(10);
    EXPECT_TRUE(rig.paid.empty());

    ASSERT_TRUE(rig.store->AnswerNow());
    // No frame is stepped after the answer: the grant, the announcement and the completion happen
    // inside AnswerNow.
    EXPECT_EQ(rig.paid, (std::vector<std::string>{"coins 500", "gems 5"}));
    EXPECT_EQ(purchases, std::vector<std::string>{"no_ads"});
    EXPECT_TRUE(rig.store->PendingProductIds().empty());
}

TEST_F(IAPManagerScene, FailedInitializationIsRetriedWithBackOffUntilItSucceeds) {
    std::vector<KV_IAPManager::InitializationFailedEventArgs> reported;
    // Connected before SpawnManager, because the first attempt is made and fails during that call.
    engine::Connection listening = KV_IAPManager::InitializationFailed().Connect(
        engine::Delegate<const KV_IAPManager::InitializationFailedEventArgs&>::Lambda(
            this,
            [&](const KV_IAPManager::InitializationFailedEventArgs& a) { reported.push_back(a); }));
    int initialized = 0;
    engine::Connection up = KV_IAPManager::IAPManagerInitialized().Connect(
        engine::Delegate<>::Lambda(this, [&] { ++initialized; }));
    rig.store->FailInitializations(3, engine::InitializationFailureReason::PurchasingUnavailable,
                                   "no network");

    SpawnManager();
    // Tries at 0 s, then 1, 2 and (capped at 4) 4 seconds after each failure.
    std::vector<double> tries;
    // The first attempt is already in this count, so it is entered by hand at 0 s and the loop
    // records the ones that follow.
    int calls = rig.Calls(Op::Initialize);
    tries.push_back(0.0);
    // 600 frames of 0.05 s make 30 s, far past the 1 + 2 + 4 = 7 s the retries need, so an attempt
    // made after the success would appear as a fifth entry.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        rt.Step(0.05);
        if (rig.Calls(Op::Initialize) != calls) {
            calls = rig.Calls(Op::Initialize);
            // Time is read at the end of the frame, so an entry can be up to one 0.05 s step late;
            // hence the tolerance of 0.06 below.
            tries.push_back(engine::Time::UnscaledTime());
        }
    }
    ASSERT_EQ(tries.size(), 4u);
    EXPECT_NEAR(tries[1] - tries[0], 1.0, 0.06);
    EXPECT_NEAR(tries[2] - tries[1], 2.0, 0.06);
    EXPECT_NEAR(tries[3] - tries[2], 4.0, 0.06);

    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[2].failures, 3);
    EXPECT_FLOAT_EQ(reported[2].retryDelay, 4.0f);
    EXPECT_EQ(reported[0].message, "no network");
    // Names the delay of the first failure, so the later warnings, with 2 s and 4 s, don't match
    // and the count stays at one.
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning,
                                  "The in-app store could not be initialised "
                                  "(PurchasingUnavailable: no network); trying again in 1 s"),
              1);
    EXPECT_TRUE(KV_IAPManager::Initialized());
    EXPECT_EQ(initialized, 1);

    // Up now: purchases go through.
    Buy("coins_100");
    // Checked without stepping a frame: with no delay set, the fake store answers within the
    // request.
    EXPECT_EQ(rig.paid, std::vector<std::string>{"coins 100"});
}

TEST_F(IAPManagerScene, InitializeBeforeTheGamingServicesLogsAndCanBeCalledAgain) {
    auto services = std::make_shared<engine::FakeGamingServices>();
    // Replaces the rig's services, which are already initialised, with ones that are not. They
    // have to be installed before the manager starts and looks.
    engine::GamingServices::Install(services);
    KV_IAPManager& manager = SpawnManager();
    EXPECT_EQ(KV_IAPManager::GetState(), KV_IAPManager::State::Uninitialized);
    EXPECT_EQ(log.Count(engine::LogType::Info,
                        "[KV] The gaming services have to be initialised before the in-app store"),
              1);
    EXPECT_EQ(rig.Calls(Op::Initialize), 0);

    Buy("coins_100");  // ignored before initialisation
    EXPECT_EQ(rig.Calls(Op::InitiatePurchase), 0);

    // The refused attempt leaves the manager ready for a second call, and the single store call
    // counted below shows that the first stopped before reaching the store.
    services->SetInitialized();
    manager.Initialize();
    EXPECT_TRUE(KV_IAPManager::Initialized());
    EXPECT_EQ(rig.Calls(Op::Initialize), 1);
}

TEST_F(IAPManagerScene, GamingServicesInitializerWaitsForTheLayerThenCompletes) {
    auto services = std::make_shared<engine::FakeGamingServices>();
    services->SetDelayFrames(3);
    engine::GamingServices::Install(services);
    KV_IAPManager& manager = SpawnManager();
    auto& initializer = rt.Spawn<KV_GamingServicesInitializer>("GamingServices");
    // The manager's own attempt in SpawnManager was turned away, so this listener makes the one
    // that counts. It is added before the first frame, ahead of the point where the initializer
    // completes.
    initializer.onComplete.AddListener([&manager] { manager.Initialize(); });

    rt.Step();
    EXPECT_EQ(services->Calls(), std::vector<std::string>{"production"});
    EXPECT_EQ(services->GetState(), engine::GamingServices::State::Initializing);
    EXPECT_FALSE(KV_IAPManager::Initialized());
    rt.StepFrames(3);
    EXPECT_TRUE(KV_IAPManager::Initialized());

    // Another initializer finds the layer up and does nothing.
    int completions = 0;
    auto& second = rt.Spawn<KV_GamingServicesInitializer>("Again");
    second.onComplete.AddListener([&completions] { ++completions; });
    rt.StepFrames(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(services->Calls().size(), 1u);
}

// onComplete means the attempt is over, not that it worked, so a listener has to check the state
// itself, as the manager's Initialize does.
TEST_F(IAPManagerScene, GamingServicesFailureIsLoggedAsAnExceptionAndStillCompletes) {
    auto services = std::make_shared<engine::FakeGamingServices>();
    services->FailInitializations(1, "layer down");
    engine::GamingServices::Install(services);
    int completions = 0;
    auto& initializer = rt.Spawn<KV_GamingServicesInitializer>("GamingServices");
    initializer.onComplete.AddListener([&completions] { ++completions; });
    rt.StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[KV] layer down"), 1);
    EXPECT_EQ(services->GetState(), engine::GamingServices::State::Uninitialized);
}

// Whether a product can be bought, by its type, receipt and conditions.
struct PurchasableCase {
    std::string name;
    engine::ProductType type;
    bool bound;
    bool hasReceipt;
    std::vector<std::pair<bool, bool>> conditions;  // (value, inverse)
    bool expected;
};
void PrintTo(const PurchasableCase& c, std::ostream* out) { *out << c.name; }

class ProductPurchasable : public ::testing::TestWithParam<PurchasableCase> {};

TEST_P(ProductPurchasable, FollowsTypeReceiptAndConditions) {
    const PurchasableCase& c = GetParam();
    KV_IAPProduct product;
    product.id = "p";
    product.type = c.type;
    if (c.bound) {
        auto store = std::make_shared<engine::StoreProduct>();
        store->definition = {"p", c.type};
        store->hasReceipt = c.hasReceipt;
        product.SetProduct(store);
    }
    // A condition passes when its value differs from inverse: (true, false) and (false, true)
    // pass, (true, true) and (false, false) fail. One that fails is enough to block the purchase,
    // as in OneOfTwoConditionsFails, where the first passes.
    for (const auto& [value, inverse] : c.conditions) {
        KV_IAPProduct::PurchaseCondition condition;
        condition.reference.value = value;
        condition.inverse = inverse;
        product.purchaseConditions.push_back(condition);
    }
    EXPECT_EQ(product.CanBePurchased(), c.expected);
}

using PT = engine::ProductType;
// A receipt blocks a second purchase of a non-consumable or a subscription, but not of a
// consumable.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductPurchasable,
    ::testing::Values(
        PurchasableCase{"NotBound", PT::Consumable, false, false, {}, false},
        PurchasableCase{"ConsumableWithReceipt", PT::Consumable, true, true, {}, true},
        PurchasableCase{"NonConsumableOwned", PT::NonConsumable, true, true, {}, false},
        PurchasableCase{"SubscriptionOwned", PT::Subscription, true, true, {}, false},
        PurchasableCase{"NonConsumableNotOwned", PT::NonConsumable, true, false, {}, true},
        PurchasableCase{
            "TrueConditionInverted", PT::Consumable, true, false, {{true, true}}, false},
        PurchasableCase{
            "FalseConditionInverted", PT::Consumable, true, false, {{false, true}}, true},
        PurchasableCase{"OneOfTwoConditionsFails",
                        PT::Consumable,
                        true,
                        false,
                        {{true, false}, {false, false}},
                        false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
