#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/Purchasing.h"
#include "gameflow/rewards/KV_RewardBoxEvent.h"
#include "gameflow/store/KV_IAPProductList.h"

namespace Kelvane::Monetization::IAP {

// Brings the platform's in-app store up with the catalogue, starts
// purchases and grants what was bought.
//
// The store's listener is not the component: it belongs to the running
// game (the runtime), as do the state and the static events, so a purchase
// the store answers after a scene change still grants its box and is still
// announced. A manager hands the listener its settings (catalogue, events)
// when it wakes and when it initialises; the newest one speaks for the game.
//
// A failed initialisation is tried again after initializeRetryDelay
// unscaled seconds, doubling with each further failure up to
// initializeRetryMaxDelay, and announced through InitializationFailed.
// A purchase that grants nothing (the store's failure, a product the
// catalogue lacks) is announced through PurchaseFailed with the reason, for
// the store screen to show; a product the catalogue lacks is left pending
// with the store, never reported to it as complete.
//
// Scene builders set the fields before the object wakes.
class KV_IAPManager : public engine::Behaviour {
  public:
    enum class State : int32_t { Uninitialized = 0, Initializing = 1, Initialized = 2 };

    struct ProductPurchasedEventArgs {
        std::shared_ptr<engine::StoreProduct> product;
        const KV_IAPProduct* productData = nullptr;
        bool fakeStore = false;
    };
    using ProductPurchaseDelegate = engine::Delegate<const ProductPurchasedEventArgs&>;

    struct PurchaseFailedEventArgs {
        std::string productId;
        // What the player is told went wrong.
        std::string reason;
        // The store's reason; none when the store sold the product and the
        // game could not grant it.
        std::optional<engine::PurchaseFailureReason> storeReason;
    };
    struct InitializationFailedEventArgs {
        engine::InitializationFailureReason reason{};
        std::string message;
        // Failures in a row, this one included.
        int32_t failures = 0;
        // Unscaled seconds until the next try.
        float retryDelay = 0.0f;
    };

    // Kept for the platforms that restore purchases; not used here.
    std::string restoredKey = "aipRestored";
    // The store runs simulated (development builds).
    bool useFakeStore = false;
    bool initializeWhenCreated = false;
    bool autoRestoreTransactions = false;
    engine::Ref<KV_IAPProductList> productList;
    // Carries a product id; the store screen's buy buttons raise it.
    engine::Ref<engine::StringEvent> initiatePurchaseListener;
    engine::Ref<engine::VoidEvent> restoreTransactionsListener;
    engine::Ref<engine::VoidEvent> onIAPInitialized;
    engine::Ref<Quests::KV_RewardBoxEvent> onRewardBoxClaimed;
    float initializeRetryDelay = 2.0f;
    float initializeRetryMaxDelay = 120.0f;

    // Starts the store once the gaming services are up; does nothing while
    // it is starting or up. Called again after the gaming services came up
    // when the first call was too early.
    void Initialize();
    // Only once initialised; ignored (with a line in the log) before.
    void InitiatePurchase(const std::string& productId);
    // Nothing to restore on this platform.
    void RestoreTransactions();
    // The store's product with that id, or null before initialisation.
    std::shared_ptr<engine::StoreProduct> GetProduct(std::string_view id) const;

    // Of the current runtime.
    static bool Initialized();
    static State GetState();
    static engine::StoreController* Controller();
    // Set by Initialize, cleared when the player starts a purchase.
    static bool Restoring();
    static engine::Signal<const ProductPurchasedEventArgs&>& ProductPurchased();
    static engine::Signal<>& IAPManagerInitialized();
    static engine::Signal<const PurchaseFailedEventArgs&>& PurchaseFailed();
    static engine::Signal<const InitializationFailedEventArgs&>& InitializationFailed();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandOverSettings() const;

    // The request events' handlers, from Awake to OnDestroy.
    engine::Connections listening_;
};

}  // namespace Kelvane::Monetization::IAP
