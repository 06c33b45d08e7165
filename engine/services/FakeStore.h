#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Purchasing.h"

namespace engine {

// The stand-in of the platform's store, behaving like the store's test
// mode: it answers through the same listener calls, sells every product the
// game configures (title = the id, price "$0.99", unless told otherwise),
// and can be told to fail initialisation, to fail or cancel a purchase, or
// to answer late: after a number of frames, or only when AnswerNow is
// called. It records every call the game makes.
//
// Make it with std::make_shared: it hands itself to the listener as the
// controller.
class FakeStore final : public Purchasing,
                        public StoreController,
                        public StoreExtensions,
                        public std::enable_shared_from_this<FakeStore> {
  public:
    // One call the game made, in order.
    struct Call {
        enum class Op {
            SetUseSimulatedStore,
            Initialize,
            InitiatePurchase,
            ConfirmPendingPurchase
        };
        Op op = Op::Initialize;
        // InitiatePurchase, ConfirmPendingPurchase.
        std::string productId;
        // Initialize.
        std::vector<ProductDefinition> products;
        // SetUseSimulatedStore.
        bool simulated = false;
    };
    // How the game answered one reported purchase.
    struct Answer {
        std::string productId;
        std::string transactionId;
        PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    };

    // Steering ----------------------------------------------------------------

    // What the store shows for a product from the next initialisation on.
    void SetProductInfo(std::string id, std::string title, std::string price);
    // The store does not know the product: it is left out of the products
    // and cannot be bought.
    void Unlist(std::string id);
    // The player already owns it (a non-consumable bought in an earlier run).
    void SetOwned(std::string id);
    // The next `count` initialisations fail with `reason`.
    void FailInitializations(int count, InitializationFailureReason reason,
                             std::string message = {});
    // The next purchase started fails with `reason`; CancelNextPurchase is
    // the player closing the store's dialog.
    void FailNextPurchase(PurchaseFailureReason reason, std::string message = {});
    void CancelNextPurchase();
    // A purchase of an earlier run the game never confirmed; reported at the
    // next initialisation, as the real store does.
    void AddUnfinishedPurchase(std::string productId);
    // Answers come this many frames after the call (0: inside the call).
    void SetAnswerDelayFrames(int frames);
    // Answers wait for AnswerNow, whatever the delay.
    void SetAnswerOnCall(bool onCall) { answerOnCall_ = onCall; }
    // Gives every waiting answer now, in the order of the calls; false when
    // none was waiting.
    bool AnswerNow();

    // Reading -------------------------------------------------------------------

    const std::vector<Call>& Calls() const { return calls_; }
    // The calls of one kind, for short assertions.
    int CountCalls(Call::Op op) const;
    const std::vector<Answer>& Answers() const { return answers_; }
    // Transactions the game answered Pending to and has not confirmed.
    std::vector<std::string> PendingProductIds() const;
    int WaitingAnswers() const { return static_cast<int>(waiting_.size()); }
    bool Initialized() const { return initialized_; }
    bool Simulated() const { return simulated_; }

    // Purchasing ------------------------------------------------------------------

    void SetUseSimulatedStore(bool simulated) override;
    void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
    void Update() override;

    // StoreController ---------------------------------------------------------

    const std::vector<std::shared_ptr<StoreProduct>>& Products() const override {
        return products_;
    }
    std::shared_ptr<StoreProduct> WithId(std::string_view id) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

  private:
    struct Info {
        std::string id;
        std::string title;
        std::string price;
        bool unlisted = false;
        bool owned = false;
    };
    struct Transaction {
        std::string productId;
        std::string transactionId;
    };
    struct Waiting {
        // The frame from which on the answer is given.
        int64_t dueFrame = 0;
        std::function<void()> deliver;
    };

    Info& InfoOf(std::string_view id);
    void Schedule(std::function<void()> deliver);
    void DeliverInitialization(std::vector<ProductDefinition> products);
    void DeliverPurchase(std::string productId, bool failing, PurchaseFailureDescription failure);
    void Report(const std::shared_ptr<StoreProduct>& product, std::string transactionId);
    void Finish(StoreProduct& product, std::string_view transactionId);
    bool InProgress(std::string_view productId) const;

    StoreListener* listener_ = nullptr;
    std::vector<std::shared_ptr<StoreProduct>> products_;
    std::vector<Info> infos_;
    std::vector<Transaction> pending_;
    std::vector<std::string> unfinished_;
    // Products whose purchase was started and not answered yet.
    std::vector<std::string> inProgress_;
    std::vector<Waiting> waiting_;
    std::vector<Call> calls_;
    std::vector<Answer> answers_;
    int failInitializations_ = 0;
    InitializationFailureReason initFailure_ = InitializationFailureReason::PurchasingUnavailable;
    std::string initFailureMessage_;
    bool failNextPurchase_ = false;
    PurchaseFailureDescription nextPurchaseFailure_;
    int delayFrames_ = 0;
    bool answerOnCall_ = false;
    bool initialized_ = false;
    bool simulated_ = false;
    int64_t nextTransaction_ = 1;
};

}  // namespace engine
