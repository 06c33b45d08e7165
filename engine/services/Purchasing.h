#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How the platform's store sells a product, with the numbers content stores.
enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// One product the game offers, as it configures the store.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;

    bool operator==(const ProductDefinition&) const = default;
};

// What the store tells of one product once it is initialised. The store owns
// it and changes it as purchases go (the receipt flag); the game holds it by
// shared pointer, so a handle kept past the store's life stays readable.
struct StoreProduct {
    ProductDefinition definition;
    // In the player's language and currency, as the store writes them.
    std::string localizedTitle;
    std::string localizedPriceString;
    bool availableToPurchase = true;
    // Set while a purchase of it is in progress and, for a product that is
    // not consumable, for good once it is bought (the player owns it).
    bool hasReceipt = false;
    // The transaction of the purchase being reported, empty otherwise.
    std::string transactionId;

    const std::string& Id() const { return definition.id; }
    ProductType Type() const { return definition.type; }
};

enum class InitializationFailureReason : int32_t {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2,
};

enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// "NoProductsAvailable", "UserCancelled" and so on; a number outside the
// reasons reads as its digits.
std::string ReasonName(InitializationFailureReason reason);
std::string ReasonName(PurchaseFailureReason reason);

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// The game's answer to a completed purchase: Complete lets the store close
// the transaction; Pending keeps it open, and the store reports it again at
// the next initialisation until the game confirms it.
enum class PurchaseProcessingResult { Complete, Pending };

// The store's handle once it is initialised: its products and purchases.
class StoreController {
  public:
    virtual ~StoreController() = default;

    // In the order the game configured them; products the store does not
    // know are left out.
    virtual const std::vector<std::shared_ptr<StoreProduct>>& Products() const = 0;
    // nullptr when the store has no product with that id.
    virtual std::shared_ptr<StoreProduct> WithId(std::string_view id) const = 0;
    // Answered later through the listener: ProcessPurchase or
    // OnPurchaseFailed.
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Closes a transaction the game answered Pending to.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// The platform-specific extras of a store (restoring, deferred purchases).
// Nothing on this platform.
class StoreExtensions {
  public:
    virtual ~StoreExtensions() = default;
};

// What the game implements to hear the store. Every call comes on the main
// thread, at the earliest inside the call that caused it, else during a
// later frame. Whoever initialises the store with a listener keeps it alive
// as long as the store may answer: for the game, the runtime's life.
class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(std::shared_ptr<StoreController> controller,
                               std::shared_ptr<StoreExtensions> extensions) = 0;
    // `message` may be empty.
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    std::string_view message) = 0;
    // A purchase completed by the player (now, or in an earlier run and
    // never confirmed): `product`'s transactionId names it.
    virtual PurchaseProcessingResult ProcessPurchase(std::shared_ptr<StoreProduct> product) = 0;
    // `product` is null when the store knows no product of that id.
    virtual void OnPurchaseFailed(std::shared_ptr<StoreProduct> product,
                                  const PurchaseFailureDescription& failure) = 0;
};

// The platform's in-app purchasing service. Main thread.
class Purchasing {
  public:
    virtual ~Purchasing() = default;

    // Development mode: every purchase is simulated, nothing is charged.
    virtual void SetUseSimulatedStore(bool simulated) = 0;
    // Starts the store with the game's products; answered through
    // `listener` (OnInitialized or OnInitializeFailed). Calling it again
    // starts again with the new products.
    virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
    // Called once every frame by the runtime while installed, for answers
    // that come late.
    virtual void Update() {}

    // The current runtime's service: the one installed last, else a
    // FakeStore made on first use (engine/services/FakeStore.h).
    static Purchasing& Current();
    // Installs `purchasing` for the current runtime (tests install a
    // FakeStore they keep and steer).
    static void Install(std::shared_ptr<Purchasing> purchasing);
};

}  // namespace engine
