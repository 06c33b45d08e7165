/*
 * Keeps the runtime's purchasing service and names the failure reasons. A hook on the Update phase
 * gives the service in the slot its frames, which late answers depend on. Current fills an empty
 * slot with a FakeStore, and Install replaces whatever is there.
 */
#include "engine/services/Purchasing.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/services/FakeStore.h"

namespace engine {

namespace {

// The runtime's installed purchasing service, given its frames.
struct PurchasingSlot {
    explicit PurchasingSlot(Runtime& runtime) {
        runtime.AddPhaseHook(FramePhase::Update, [this] {
            // The slot stays empty until the first Current or Install, and frames before that are
            // skipped.
            if (purchasing) purchasing->Update();
        });
    }
    std::shared_ptr<Purchasing> purchasing;
};

}  // namespace

std::string ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // A number without an enumerator falls through the switch: 5 reads as "5" here, though as a
    // purchase failure it is "PaymentDeclined".
    return std::to_string(static_cast<int32_t>(reason));
}

std::string ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return std::to_string(static_cast<int32_t>(reason));
}

Purchasing& Purchasing::Current() {
    PurchasingSlot& slot = Runtime::Current().Service<PurchasingSlot>();
    if (!slot.purchasing) slot.purchasing = std::make_shared<FakeStore>();
    return *slot.purchasing;
}

void Purchasing::Install(std::shared_ptr<Purchasing> purchasing) {
    // The slot gives up its share of the former service, so a reference from Current stays valid
    // only while someone else still owns that service.
    Runtime::Current().Service<PurchasingSlot>().purchasing = std::move(purchasing);
}

}  // namespace engine
