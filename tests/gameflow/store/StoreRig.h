/*
 * Builds a complete purchase path that a test can drive and read back. Construction installs the
 * fakes and fills the catalogue, and Wire then points a manager at that catalogue and at the rig's
 * events. Raising purchaseRequest takes a purchase through the manager and the fake store to the
 * product's box, whose reward actions call back into Paid, while claimed boxes arrive at
 * rewardScreen and are counted. Rewards and callbacks hold addresses inside the rig, so it has to
 * stay where it was built.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/services/FakeStore.h"
#include "engine/services/GamingServices.h"
#include "engine/services/Purchasing.h"
#include "gameflow/rewards/KV_Reward.h"
#include "gameflow/rewards/KV_RewardAction_EventRaiser.h"
#include "gameflow/rewards/KV_RewardBox.h"
#include "gameflow/rewards/KV_RewardBoxEvent.h"
#include "gameflow/store/KV_IAPManager.h"
#include "gameflow/store/KV_IAPProduct.h"
#include "gameflow/store/KV_IAPProductList.h"
#include "tests/support/EventRecorder.h"

namespace store_test {

using Kelvane::Monetization::IAP::KV_IAPManager;
using Kelvane::Monetization::IAP::KV_IAPProduct;
using Kelvane::Monetization::IAP::KV_IAPProductList;
using Kelvane::Monetization::IAP::KV_StoreBannerType;

// The in-app store of one test: a fake store and gaming services installed
// on the test's runtime, a catalogue whose boxes pay through reward actions
// that write what they paid to `paid` ("coins 100"), and the events a scene
// wires to the manager. Make it after the runtime.
class StoreRig {
  public:
    // The recorder takes the event in the initializer list, which works because rewardScreen is
    // declared before rewardScreen_ and so is built first.
    StoreRig() : rewardScreen_(rewardScreen) {
        store = std::make_shared<engine::FakeStore>();
        engine::Purchasing::Install(store);
        services = std::make_shared<engine::FakeGamingServices>();
        // Set up front, because the manager refuses to start the store while the gaming services
        // are down.
        services->SetInitialized();
        engine::GamingServices::Install(services);
        coins.icon = "coin";
        coins.amountStringPrefix = "x";
        coins.callbackEventDouble.AddListener([this](double a) { Paid("coins", a); });
        gems.icon = "gem";
        gems.callbackEventDouble.AddListener([this](double a) { Paid("gems", a); });
        // gems_10 comes last and no_ads pays two kinds of reward; the tests rely on both.
        catalogue.products = {
            Product("coins_100", engine::ProductType::Consumable, {{&coins, 100}}),
            Product("no_ads", engine::ProductType::NonConsumable, {{&coins, 500}, {&gems, 5}}),
            Product("gems_10", engine::ProductType::Consumable, {{&gems, 10}})};
    }

    static KV_IAPProduct Product(std::string id, engine::ProductType type,
                                 std::vector<Kelvane::Quests::KV_Reward> rewards) {
        KV_IAPProduct product;
        product.id = std::move(id);
        product.type = type;
        // Read from product.id because id has been moved from by now.
        product.title = product.id + " title";
        product.rewards = Kelvane::Quests::KV_RewardBox(std::move(rewards));
        return product;
    }

    // The manager's fields as a scene wires them.
    void Wire(KV_IAPManager& manager) {
        manager.productList = engine::Ref<KV_IAPProductList>(catalogue);
        manager.initiatePurchaseListener = engine::Ref<engine::StringEvent>(purchaseRequest);
        manager.onIAPInitialized = engine::Ref<engine::VoidEvent>(initializedEvent);
        manager.onRewardBoxClaimed = engine::Ref<Kelvane::Quests::KV_RewardBoxEvent>(rewardScreen);
        manager.initializeWhenCreated = true;
        // Short enough to run through in a test: waits of 1 s and 2 s, then 4 s, the cap.
        manager.initializeRetryDelay = 1.0f;
        manager.initializeRetryMaxDelay = 4.0f;
    }

    int Calls(engine::FakeStore::Call::Op op) const { return store->CountCalls(op); }
    int RewardScreenShows() const { return rewardScreen_.Count(); }

    std::shared_ptr<engine::FakeStore> store;
    std::shared_ptr<engine::FakeGamingServices> services;
    Kelvane::Quests::KV_RewardAction_EventRaiser coins;
    Kelvane::Quests::KV_RewardAction_EventRaiser gems;
    KV_IAPProductList catalogue;
    engine::StringEvent purchaseRequest;
    engine::VoidEvent initializedEvent;
    Kelvane::Quests::KV_RewardBoxEvent rewardScreen;
    std::vector<std::string> paid;

  private:
    void Paid(const char* what, double amount) {
        // The cast drops the decimals, so 100.0 is written as "coins 100" and not "coins
        // 100.000000".
        paid.push_back(std::string(what) + " " + std::to_string(static_cast<long long>(amount)));
    }

    testing_support::EventRecorder<Kelvane::Quests::KV_RewardBox> rewardScreen_;
};

}  // namespace store_test
