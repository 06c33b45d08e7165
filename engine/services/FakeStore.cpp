/*
 * Simulates an in-app store whose products, failures and answer times are set by the caller.
 * Initialize and InitiatePurchase log the call and hand their answer to Schedule, which delivers
 * it at once or queues it for Update or AnswerNow. Successful purchases go through Report to the
 * listener, which either completes them or leaves them in pending_ until ConfirmPendingPurchase.
 * Ownership is kept in the per-id Info records, apart from the product handles, so it carries over
 * to a later initialisation.
 */
#include "engine/services/FakeStore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

// Changes the record only. A product handle already given out shows the new text after the next
// successful initialisation.
void FakeStore::SetProductInfo(std::string id, std::string title, std::string price) {
    Info& info = InfoOf(id);
    info.title = std::move(title);
    info.price = std::move(price);
}

// Takes effect when an initialisation is delivered; a product already in products_ stays there
// until then.
void FakeStore::Unlist(std::string id) { InfoOf(id).unlisted = true; }

void FakeStore::SetOwned(std::string id) {
    // The record makes the ownership last through later initialisations, and the line below
    // updates a handle that is already out.
    InfoOf(id).owned = true;
    if (std::shared_ptr<StoreProduct> product = WithId(id)) product->hasReceipt = true;
}

void FakeStore::FailInitializations(int count, InitializationFailureReason reason,
                                    std::string message) {
    // Counted down by one per delivered initialisation: with a count of 2, the first two answers
    // fail and the third goes through.
    failInitializations_ = count;
    initFailure_ = reason;
    initFailureMessage_ = std::move(message);
}

// Applies to one purchase, and is used up when that purchase is started rather than when its
// answer arrives.
void FakeStore::FailNextPurchase(PurchaseFailureReason reason, std::string message) {
    failNextPurchase_ = true;
    nextPurchaseFailure_.reason = reason;
    nextPurchaseFailure_.message = std::move(message);
}

void FakeStore::CancelNextPurchase() {
    FailNextPurchase(PurchaseFailureReason::UserCancelled, "The player closed the purchase");
}

void FakeStore::AddUnfinishedPurchase(std::string productId) {
    unfinished_.push_back(std::move(productId));
}

// Negative delays count as 0, which means the answer comes inside the call itself unless answers
// are held for AnswerNow.
void FakeStore::SetAnswerDelayFrames(int frames) { delayFrames_ = std::max(0, frames); }

bool FakeStore::AnswerNow() {
    if (waiting_.empty()) return false;
    // Answers may start new calls; those wait for their own turn.
    std::vector<Waiting> due = std::move(waiting_);
    // A moved-from vector has no guaranteed content, so it is cleared before the answers can queue
    // new calls in it.
    waiting_.clear();
    for (Waiting& w : due) w.deliver();
    return true;
}

int FakeStore::CountCalls(Call::Op op) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
}

std::vector<std::string> FakeStore::PendingProductIds() const {
    std::vector<std::string> ids;
    for (const Transaction& t : pending_) ids.push_back(t.productId);
    return ids;
}

void FakeStore::SetUseSimulatedStore(bool simulated) {
    Call call;
    call.op = Call::Op::SetUseSimulatedStore;
    call.simulated = simulated;
    calls_.push_back(std::move(call));
    simulated_ = simulated;
}

void FakeStore::Initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    Call call;
    call.op = Call::Op::Initialize;
    // Copied for the log before the list is moved into the scheduled answer below.
    call.products = products;
    calls_.push_back(std::move(call));
    // Held as a plain pointer, so the listener has to outlive the answers still to come.
    listener_ = &listener;
    Schedule([this, products = std::move(products)]() mutable {
        DeliverInitialization(std::move(products));
    });
}

void FakeStore::Update() {
    // When answers are given on call, queued ones wait for AnswerNow, however many frames pass.
    if (answerOnCall_ || waiting_.empty()) return;
    const int64_t now = Time::FrameCount();
    // Taken out before any answer runs: an answer may start new calls.
    std::vector<Waiting> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // A call made in frame 10 with a delay of 3 is due from frame 13. Erasing in place keeps
        // answers that fall due together in the order of their calls.
        if (it->dueFrame <= now) {
            due.push_back(std::move(*it));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    for (Waiting& w : due) w.deliver();
}

std::shared_ptr<StoreProduct> FakeStore::WithId(std::string_view id) const {
    for (const std::shared_ptr<StoreProduct>& product : products_)
        if (product->Id() == id) return product;
    return nullptr;
}

void FakeStore::InitiatePurchase(std::string_view productId) {
    Call call;
    call.op = Call::Op::InitiatePurchase;
    call.productId = std::string(productId);
    calls_.push_back(call);
    // The planned failure is copied and cleared now, so it stays with this purchase even if others
    // are started before the answer is delivered.
    const bool failing = failNextPurchase_;
    PurchaseFailureDescription failure = nextPurchaseFailure_;
    failure.productId = call.productId;
    failNextPurchase_ = false;
    // A planned failure goes past this check, so it is delivered with its own reason even while
    // the same product is in progress.
    if (!failing && initialized_ && InProgress(productId)) {
        // A second purchase of the same product while the first is open is
        // refused at once.
        if (listener_ != nullptr)
            listener_->OnPurchaseFailed(
                WithId(productId), {call.productId, PurchaseFailureReason::ExistingPurchasePending,
                                    "A purchase of this product is in progress"});
        return;
    }
    // Stays listed until DeliverPurchase removes it, which is what the check above relies on.
    inProgress_.push_back(call.productId);
    Schedule([this, id = call.productId, failing, failure = std::move(failure)]() mutable {
        DeliverPurchase(std::move(id), failing, std::move(failure));
    });
}

void FakeStore::ConfirmPendingPurchase(const StoreProduct& product) {
    Call call;
    call.op = Call::Op::ConfirmPendingPurchase;
    call.productId = product.Id();
    calls_.push_back(std::move(call));
    // Matches the first open transaction of the product. A confirmation without one is logged and
    // otherwise ignored.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Transaction& t) { return t.productId == product.Id(); });
    if (it == pending_.end()) return;
    // Copied out first, because erasing the entry destroys the string.
    const std::string transactionId = it->transactionId;
    pending_.erase(it);
    if (std::shared_ptr<StoreProduct> ours = WithId(product.Id())) Finish(*ours, transactionId);
}

// An unknown id gets a record on first use, listed and not owned, with its id as the title. The
// reference should not be kept across another call, which may append to infos_.
FakeStore::Info& FakeStore::InfoOf(std::string_view id) {
    for (Info& info : infos_)
        if (info.id == id) return info;
    Info info;
    info.id = std::string(id);
    info.title = info.id;
    info.price = "$0.99";
    infos_.push_back(std::move(info));
    return infos_.back();
}

void FakeStore::Schedule(std::function<void()> deliver) {
    // Delivering directly means that the listener is called before the store call returns, so
    // callers must be ready for re-entry.
    if (delayFrames_ == 0 && !answerOnCall_) {
        deliver();
        return;
    }
    waiting_.push_back({Time::FrameCount() + delayFrames_, std::move(deliver)});
}

void FakeStore::DeliverInitialization(std::vector<ProductDefinition> products) {
    if (listener_ == nullptr) return;
    if (failInitializations_ > 0) {
        --failInitializations_;
        listener_->OnInitializeFailed(initFailure_, initFailureMessage_);
        return;
    }
    std::vector<std::shared_ptr<StoreProduct>> made;
    for (ProductDefinition& definition : products) {
        const Info& info = InfoOf(definition.id);
        if (info.unlisted) continue;
        // A product handed out before keeps its handle: the game may hold it.
        std::shared_ptr<StoreProduct> product = WithId(definition.id);
        if (!product) product = std::make_shared<StoreProduct>();
        // Moved only after the id has served both lookups above.
        product->definition = std::move(definition);
        product->localizedTitle = info.title;
        product->localizedPriceString = info.price;
        // The receipt follows the ownership record again; an open transaction sets it anew when it
        // is reported below.
        product->hasReceipt = info.owned;
        made.push_back(std::move(product));
    }
    // Nothing has been stored yet, so products and state from an earlier initialisation stay as
    // they were.
    if (made.empty()) {
        listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                      "None of the configured products is known to the store");
        return;
    }
    // Stored before the listener is told, as it may start a purchase from inside OnInitialized.
    // The shared_from_this calls require the store to be owned by a shared_ptr.
    products_ = std::move(made);
    initialized_ = true;
    listener_->OnInitialized(shared_from_this(), shared_from_this());

    // Transactions left open are reported again, the earlier run's first.
    std::vector<Transaction> open;
    // Unfinished purchases get new transaction ids here, while pending ones keep theirs.
    for (std::string& id : unfinished_)
        open.push_back({std::move(id), "T" + std::to_string(nextTransaction_++)});
    unfinished_.clear();
    for (Transaction& t : pending_) open.push_back(t);
    // Emptied before reporting, since Report adds a transaction again when the listener leaves it
    // pending; otherwise it would be listed twice.
    pending_.clear();
    for (Transaction& t : open) {
        std::shared_ptr<StoreProduct> product = WithId(t.productId);
        if (!product) {
            // Not sold any more under this configuration: kept for later.
            pending_.push_back(std::move(t));
            continue;
        }
        Report(product, std::move(t.transactionId));
    }
}

void FakeStore::DeliverPurchase(std::string productId, bool failing,
                                PurchaseFailureDescription failure) {
    // Removed before the listener is called, so it can start the same purchase again from its
    // callback.
    std::erase(inProgress_, productId);
    if (listener_ == nullptr) return;
    std::shared_ptr<StoreProduct> product = WithId(productId);
    // A planned failure keeps its reason. Otherwise the checks run from the store to the product
    // to ownership, and the first that applies gives the reason.
    if (!failing) {
        failure.productId = productId;
        if (!initialized_) {
            failing = true;
            failure.reason = PurchaseFailureReason::PurchasingUnavailable;
            failure.message = "The store is not initialised";
        } else if (!product || !product->availableToPurchase) {
            failing = true;
            failure.reason = PurchaseFailureReason::ProductUnavailable;
            failure.message = "The store does not sell this product";
        } else if (product->Type() != ProductType::Consumable && product->hasReceipt) {
            failing = true;
            failure.reason = PurchaseFailureReason::DuplicateTransaction;
            failure.message = "The player owns this product already";
        }
    }
    if (failing) {
        listener_->OnPurchaseFailed(product, failure);
        return;
    }
    Report(product, "T" + std::to_string(nextTransaction_++));
}

void FakeStore::Report(const std::shared_ptr<StoreProduct>& product, std::string transactionId) {
    // Receipt and transaction id are set first so that the listener sees them in ProcessPurchase.
    // The transaction joins pending_ after that call returns, so a confirmation made from inside
    // it does not find this one.
    product->hasReceipt = true;
    product->transactionId = transactionId;
    const PurchaseProcessingResult result = listener_->ProcessPurchase(product);
    answers_.push_back({product->Id(), transactionId, result});
    if (result == PurchaseProcessingResult::Complete)
        Finish(*product, transactionId);
    else
        pending_.push_back({product->Id(), std::move(transactionId)});
}

void FakeStore::Finish(StoreProduct& product, std::string_view transactionId) {
    // Cleared only if it is still the latest: with T1 and T2 open on one product, finishing T1
    // leaves T2 on the handle.
    if (product.transactionId == transactionId) product.transactionId.clear();
    // A consumable is used up; anything else stays owned.
    if (product.Type() == ProductType::Consumable) {
        product.hasReceipt = false;
    } else {
        // Recorded by id, so the next initialisation gives the product its receipt again.
        InfoOf(product.Id()).owned = true;
    }
}

bool FakeStore::InProgress(std::string_view productId) const {
    return std::find(inProgress_.begin(), inProgress_.end(), productId) != inProgress_.end();
}

}  // namespace engine
