/*
 * Connects the store with the reward system. One IAPStoreListener per runtime holds the store
 * state, the signals and a copy of the newest manager's settings, while KV_IAPManager objects come
 * and go with their scenes and act through Shared(). Initialize copies the settings and starts the
 * store; the store answers through OnInitialized or OnInitializeFailed, and a failure sets a timed
 * retry. Later purchases arrive in ProcessPurchase, which finds the product in the catalogue,
 * claims its rewards and tells the store whether the purchase is complete.
 */
#include "gameflow/store/KV_IAPManager.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/GamingServices.h"
#include "engine/text/NumberFormat.h"
#include "framework/utility/KV_Utility.h"

namespace Kelvane::Monetization::IAP {

namespace {

using State = KV_IAPManager::State;

// What the newest manager told the listener.
struct ManagerSettings {
    engine::Ref<KV_IAPProductList> productList;
    engine::Ref<engine::VoidEvent> onIAPInitialized;
    engine::Ref<Quests::KV_RewardBoxEvent> onRewardBoxClaimed;
    bool useFakeStore = false;
    bool autoRestoreTransactions = false;
    float retryDelay = 2.0f;
    float retryMaxDelay = 120.0f;
};

// The store's listener and the manager's static state, one per runtime:
// made on first use, gone with the runtime, never with a scene.
class IAPStoreListener final : public engine::StoreListener {
  public:
    // The hook captures this, which relies on the listener living as long as the runtime.
    explicit IAPStoreListener(engine::Runtime& runtime) {
        // Retries run on the runtime's frames: no scene need be alive.
        runtime.AddPhaseHook(engine::FramePhase::Update, [this] { RetryWhenDue(); });
    }

    State state = State::Uninitialized;
    // Null until OnInitialized delivers it, so users have to test it first.
    std::shared_ptr<engine::StoreController> controller;
    std::shared_ptr<engine::StoreExtensions> extensions;
    bool restoring = false;
    ManagerSettings settings;
    engine::Signal<const KV_IAPManager::ProductPurchasedEventArgs&> productPurchased;
    engine::Signal<> initialized;
    engine::Signal<const KV_IAPManager::PurchaseFailedEventArgs&> purchaseFailed;
    engine::Signal<const KV_IAPManager::InitializationFailedEventArgs&> initializationFailed;

    void Start() {
        // Cleared before the services test below. Otherwise a retry that found the services down
        // would stay due and run again on each frame.
        retryPending_ = false;
        if (engine::GamingServices::Current().GetState() !=
            engine::GamingServices::State::Initialized) {
            Utility::KV_Utility::Log(
                "The gaming services have to be initialised before the in-app store",
                engine::Color(), Utility::LogType::Log);
            // The state is still Uninitialized here, so a later Initialize can try again.
            return;
        }
        // Set before the store is called, because the answer may come inside that call; set
        // afterwards, it would overwrite Initialized.
        state = State::Initializing;
        engine::Purchasing& purchasing = engine::Purchasing::Current();
        if (settings.useFakeStore) purchasing.SetUseSimulatedStore(true);
        // With no product list the store is still initialised, with an empty set of products.
        std::vector<engine::ProductDefinition> products;
        if (const KV_IAPProductList* list = settings.productList.Get())
            for (const KV_IAPProduct& product : list->products)
                products.push_back({product.id, product.type});
        purchasing.Initialize(*this, std::move(products));
    }

    void OnInitialized(std::shared_ptr<engine::StoreController> storeController,
                       std::shared_ptr<engine::StoreExtensions> storeExtensions) override {
        controller = std::move(storeController);
        extensions = std::move(storeExtensions);
        state = State::Initialized;
        // Starts the waiting times afresh, so a later failure begins again at retryDelay.
        failures_ = 0;
        retryPending_ = false;
        // The catalogue entries get their store products before anyone hears of the start, so
        // listeners can read them at once.
        if (KV_IAPProductList* list = settings.productList.Get())
            for (KV_IAPProduct& product : list->products)
                product.SetProduct(controller->WithId(product.id));
        initialized.Invoke();
        if (engine::VoidEvent* event = settings.onIAPInitialized.Get()) event->Raise();
        // Restoring has nothing to do on this platform.
    }

    void OnInitializeFailed(engine::InitializationFailureReason reason,
                            std::string_view message) override {
        // Left Initializing, the store would stay empty until the game is
        // started again; the next try waits longer after each failure.
        state = State::Uninitialized;
        ++failures_;
        // A negative delay counts as 0, and the cap is raised to the first delay when it is set
        // below it.
        float delay = settings.retryDelay > 0.0f ? settings.retryDelay : 0.0f;
        const float cap = settings.retryMaxDelay > delay ? settings.retryMaxDelay : delay;
        // Doubles once for each failure after the first, up to the cap. With the defaults 2 and
        // 120 the waits are 2, 4, 8, 16, 32, 64 and, as 128 is over the cap, 120 from the seventh
        // failure on. The loop ends at the cap, so the delay cannot overflow however many failures
        // there are.
        for (int32_t i = 1; i < failures_ && delay < cap; ++i) delay = std::min(delay * 2.0f, cap);
        retryPending_ = true;
        // Unscaled time keeps running while the game is paused with a time scale of 0; on scaled
        // time the retry would wait for the pause to end.
        retryAt_ = engine::Time::UnscaledTime() + delay;

        std::string line =
            "The in-app store could not be initialised (" + engine::ReasonName(reason);
        if (!message.empty()) line += ": " + std::string(message);
        line += "); trying again in " + engine::ToString(delay) + " s";
        engine::Log::Warning(line);
        // Raised after the retry is set, so a listener that calls Initialize itself replaces the
        // waiting retry, as Start clears it.
        initializationFailed.Invoke({reason, std::string(message), failures_, delay});
    }

    engine::PurchaseProcessingResult ProcessPurchase(
        std::shared_ptr<engine::StoreProduct> product) override {
        KV_IAPProductList* list = settings.productList.Get();
        // A missing catalogue is treated like an unknown product: the purchase stays pending.
        KV_IAPProduct* data = list != nullptr ? list->GetProduct(product->Id()) : nullptr;
        if (data == nullptr) {
            // Completing it would tell the store the player got what was
            // paid for. Pending, the store keeps it (and refunds it by its
            // own rules) until a catalogue that knows it confirms it.
            engine::Log::Error("The purchase of \"" + product->Id() + "\" (transaction \"" +
                               product->transactionId +
                               "\") is not in the store catalogue: nothing is granted and "
                               "the purchase is left pending with the store");
            purchaseFailed.Invoke(
                {product->Id(), "The product is not in the store catalogue", std::nullopt});
            return engine::PurchaseProcessingResult::Pending;
        }
        // The insert both tests and records. The first report of "T1" is inserted and granted; the
        // second finds it there and is only confirmed. Purchases with an empty transaction id skip
        // the test, as they would all look like one and the same. Recording comes before the
        // claim, so a report arriving during a reward callback is not granted again.
        if (!product->transactionId.empty() && !granted_.insert(product->transactionId).second) {
            engine::Log::Warning("The purchase of \"" + product->Id() + "\" (transaction \"" +
                                 product->transactionId +
                                 "\") was reported again; it was granted already");
            return engine::PurchaseProcessingResult::Complete;
        }
        // Copied first: a reward's callback may change the catalogue.
        Quests::KV_RewardBox box = data->rewards;
        const bool showRewardScreen = data->showRewardScreen;
        box.Claim();
        if (Quests::KV_RewardBoxEvent* event = settings.onRewardBoxClaimed.Get();
            event != nullptr && showRewardScreen)
            event->Raise(box);
        // The entry is looked up again because the claim's callbacks may have changed the
        // catalogue, and the earlier pointer may no longer be valid.
        if (!productPurchased.Empty()) {
            const KV_IAPManager::ProductPurchasedEventArgs args{
                product, list->GetProduct(product->Id()), settings.useFakeStore};
            productPurchased.Invoke(args);
        }
        return engine::PurchaseProcessingResult::Complete;
    }

    void OnPurchaseFailed(std::shared_ptr<engine::StoreProduct> product,
                          const engine::PurchaseFailureDescription& failure) override {
        (void)product;
        std::string reason = engine::ReasonName(failure.reason);
        if (!failure.message.empty()) reason += ": " + failure.message;
        engine::Log::Info("The purchase of \"" + failure.productId + "\" failed (" + reason + ")");
        // Passes on the store's own reason code, whereas a product missing from the catalogue is
        // reported with none, as the store gave no failure there.
        purchaseFailed.Invoke({failure.productId, reason, failure.reason});
    }

  private:
    void RetryWhenDue() {
        if (!retryPending_ || engine::Time::UnscaledTime() < retryAt_) return;
        // A store that is already starting or running needs no retry, so the waiting one is
        // dropped.
        if (state != State::Uninitialized) {
            retryPending_ = false;
            return;
        }
        // Start clears the pending flag, so one failure leads to one retry; only a new failure
        // sets another.
        Start();
    }

    int32_t failures_ = 0;
    bool retryPending_ = false;
    double retryAt_ = 0.0;
    // Transactions granted in this run: a store that reports one again
    // (its completion answer was lost) is answered without a second grant.
    std::unordered_set<std::string> granted_;
};

IAPStoreListener& Shared() { return engine::Runtime::Current().Service<IAPStoreListener>(); }

}  // namespace

void KV_IAPManager::Awake() {
    // Done even when initializeWhenCreated is false, so that a store already running works with
    // the newest scene's catalogue and events.
    HandOverSettings();
    if (initializeWhenCreated) Initialize();
    listening_ +=
        engine::ConnectIfPresent<&KV_IAPManager::InitiatePurchase>(initiatePurchaseListener, this);
    listening_ += engine::ConnectIfPresent<&KV_IAPManager::RestoreTransactions>(
        restoreTransactionsListener, this);
}

// Only this object's request events are let go. The shared listener stays, so a purchase that
// finishes after the scene is gone is still granted.
void KV_IAPManager::OnDestroy() { listening_.Clear(); }

void KV_IAPManager::HandOverSettings() const {
    ManagerSettings& settings = Shared().settings;
    settings.productList = productList;
    settings.onIAPInitialized = onIAPInitialized;
    settings.onRewardBoxClaimed = onRewardBoxClaimed;
    settings.useFakeStore = useFakeStore;
    settings.autoRestoreTransactions = autoRestoreTransactions;
    settings.retryDelay = initializeRetryDelay;
    settings.retryMaxDelay = initializeRetryMaxDelay;
}

void KV_IAPManager::Initialize() {
    IAPStoreListener& shared = Shared();
    // Stays true until InitiatePurchase clears it, and is set even when the store is already up.
    shared.restoring = true;
    // A second manager, or a repeated call, does not start the store again while it is starting or
    // running.
    if (shared.state != State::Uninitialized) return;
    // Copied again so that fields changed since Awake count for this start.
    HandOverSettings();
    shared.Start();
    // True only if the store came up within Start; a later answer arrives in OnInitialized
    // instead.
    if (shared.state == State::Initialized && autoRestoreTransactions) RestoreTransactions();
}

void KV_IAPManager::InitiatePurchase(const std::string& productId) {
    IAPStoreListener& shared = Shared();
    // The request is dropped and not queued; the caller has to ask again once the store is up.
    if (shared.state != State::Initialized || !shared.controller) {
        engine::Log::Info("The in-app store is not initialised; the purchase of \"" + productId +
                          "\" is ignored");
        return;
    }
    shared.restoring = false;
    shared.controller->InitiatePurchase(productId);
}

// Empty because restoring has nothing to do on this platform; the restore event and Initialize can
// still call it.
void KV_IAPManager::RestoreTransactions() {}

std::shared_ptr<engine::StoreProduct> KV_IAPManager::GetProduct(std::string_view id) const {
    const IAPStoreListener& shared = Shared();
    // Gives null until the store has been initialised.
    return shared.controller ? shared.controller->WithId(id) : nullptr;
}

bool KV_IAPManager::Initialized() { return Shared().state == State::Initialized; }
KV_IAPManager::State KV_IAPManager::GetState() { return Shared().state; }
// The shared listener keeps ownership; the pointer is null before the first successful start.
engine::StoreController* KV_IAPManager::Controller() { return Shared().controller.get(); }
bool KV_IAPManager::Restoring() { return Shared().restoring; }

// The signals belong to the shared listener, so a subscription is not tied to the manager of one
// scene.
engine::Signal<const KV_IAPManager::ProductPurchasedEventArgs&>& KV_IAPManager::ProductPurchased() {
    return Shared().productPurchased;
}
engine::Signal<>& KV_IAPManager::IAPManagerInitialized() { return Shared().initialized; }
engine::Signal<const KV_IAPManager::PurchaseFailedEventArgs&>& KV_IAPManager::PurchaseFailed() {
    return Shared().purchaseFailed;
}
engine::Signal<const KV_IAPManager::InitializationFailedEventArgs&>&
KV_IAPManager::InitializationFailed() {
    return Shared().initializationFailed;
}

}  // namespace Kelvane::Monetization::IAP
