/*
 * Sends HTTP requests from the main thread and hands the answers back there through the runtime's
 * main-thread queue. Send registers a call in inFlight and puts it in toStart; NetworkLoop drives
 * it with curl and writes the response, and PostDelivery queues Deliver, which runs the
 * completion. Cancel and the destructor mark calls cancelled, a flag both threads read. The mutex
 * guards the two hand-over lists and `stop`. Perform skips all this and runs the exchange on the
 * calling thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/jobs/MainThreadQueue.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/Network.h"

namespace engine {

namespace detail {

// One request sent with Send. `response` is written once, by the thread that
// ends the exchange, before the delivery is posted; the main thread reads it
// only after the delivery ran. `onDone` and `done` belong to the main thread,
// which is also the only thread that ever destroys a completion.
struct HttpCall {
    HttpRequest request;
    HttpResponse response;
    HttpClient::Completion onDone;
    std::atomic<bool> cancelled{false};
    bool done = false;
    // Weak, because the core's lists own calls: a shared pointer here would form a cycle.
    std::weak_ptr<HttpClientCore> core;
};

// Shared by the client, its network thread, its operations and the deliveries
// waiting in the main-thread queue, so none of them outlives what it touches.
struct HttpClientCore {
    // Main thread only.
    std::vector<std::shared_ptr<HttpCall>> inFlight;
    bool shutDown = false;
    MainThreadPoster poster;  // set once, before the network thread starts

    // Handed to the network thread.
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpCall>> toStart;
    std::vector<std::shared_ptr<HttpCall>> toCancel;
    bool stop = false;
    CURLM* multi = nullptr;  // made before the thread starts, freed after it is joined

    // A wake-up sent while the thread is not polling is kept and ends its next curl_multi_poll at
    // once, so none is lost between taking the lists and going to sleep.
    void Wake() {
        if (multi != nullptr) curl_multi_wakeup(multi);
    }
};

}  // namespace detail

namespace {

using detail::HttpCall;
using detail::HttpClientCore;

struct HttpClientSlot {
    std::unique_ptr<HttpClient> client;
};

// Runs on the main thread, from the runtime's Commit phase.
void Deliver(HttpClientCore& core, const std::shared_ptr<HttpCall>& call) {
    // A cancel or shutdown can come after the delivery was queued, so both are checked again here.
    if (core.shutDown || call->done || call->cancelled.load(std::memory_order_acquire)) return;
    call->done = true;
    std::erase(core.inFlight, call);
    // The call is marked done and out of inFlight before user code runs, so a completion may call
    // Send or Cancel, and sees IsDone true. The local also frees the captures when this returns.
    HttpClient::Completion onDone = std::move(call->onDone);
    call->onDone = nullptr;
    if (onDone) onDone(call->response);
}

// The closure owns both the core and the call, so they stay alive in the queue even after the
// client is gone.
void PostDelivery(const std::shared_ptr<HttpClientCore>& core, std::shared_ptr<HttpCall> call) {
    core->poster.Post([core, call = std::move(call)] { Deliver(*core, call); });
}

HttpResponse NotReachableResponse() {
    return detail::FailedResponse(HttpResult::ConnectionError, "the network is not reachable");
}

// Body of the network thread. Each pass takes the new starts and cancels, lets curl work, posts
// what ended, then sleeps until woken. It shares ownership of the core, and the transfers in
// `active` are touched by this thread alone.
void NetworkLoop(std::shared_ptr<HttpClientCore> core) {
    struct Active {
        std::shared_ptr<HttpCall> call;
        std::unique_ptr<detail::CurlTransfer> transfer;
    };
    std::vector<Active> active;
    std::vector<std::shared_ptr<HttpCall>> starting;
    std::vector<std::shared_ptr<HttpCall>> cancelling;

    auto finish = [&](std::size_t index, CURLcode code) {
        // Moved out before the erase so the call and transfer outlive it. The handle leaves the
        // multi handle before `entry` dies and cleans it up.
        Active entry = std::move(active[index]);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
        curl_multi_remove_handle(core->multi, entry.transfer->Easy());
        entry.call->response = entry.transfer->Finish(code);
        if (!entry.call->cancelled.load(std::memory_order_acquire))
            PostDelivery(core, std::move(entry.call));
    };

    for (;;) {
        {
            std::lock_guard lock(core->mutex);
            if (core->stop) break;
            // Both lists are taken under one lock, and Send queues a start before Cancel can queue
            // a cancel, so a cancel is never handled ahead of its start. The work itself runs
            // unlocked.
            starting.swap(core->toStart);
            cancelling.swap(core->toCancel);
        }
        for (auto& call : starting) {
            if (call->cancelled.load(std::memory_order_acquire)) continue;
            auto transfer = std::make_unique<detail::CurlTransfer>(call->request);
            if (!transfer->Ready()) {
                call->response = transfer->Finish(CURLE_FAILED_INIT);
                PostDelivery(core, call);
                continue;
            }
            const CURLMcode added = curl_multi_add_handle(core->multi, transfer->Easy());
            if (added != CURLM_OK) {
                call->response = detail::FailedResponse(
                    HttpResult::ConnectionError,
                    std::string("the transfer could not start: ") + curl_multi_strerror(added));
                PostDelivery(core, call);
                continue;
            }
            active.push_back(Active{call, std::move(transfer)});
        }
        starting.clear();
        for (auto& call : cancelling) {
            auto it = std::find_if(active.begin(), active.end(),
                                   [&](const Active& a) { return a.call == call; });
            if (it == active.end()) continue;
            curl_multi_remove_handle(core->multi, it->transfer->Easy());
            active.erase(it);
        }
        cancelling.clear();

        int running = 0;
        curl_multi_perform(core->multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(core->multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Copied now, because removing the handle in finish invalidates `message`.
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            for (std::size_t i = 0; i < active.size(); ++i) {
                if (active[i].transfer->Easy() != easy) continue;
                finish(i, code);
                break;
            }
        }
        // Sleeps until a socket is ready, curl's next time-out is due, or
        // Wake is called; the cap is only a safety net.
        curl_multi_poll(core->multi, nullptr, 0, 1000, nullptr);
    }
    // curl needs the handles taken out before the transfers are destroyed; unfinished calls get no
    // delivery.
    for (auto& entry : active) curl_multi_remove_handle(core->multi, entry.transfer->Easy());
    active.clear();
}

}  // namespace

bool HttpOperation::IsDone() const { return call_ != nullptr && call_->done; }

bool HttpOperation::IsCancelled() const {
    return call_ != nullptr && call_->cancelled.load(std::memory_order_acquire);
}

const HttpResponse& HttpOperation::Response() const {
    assert(IsDone() && "HttpOperation::Response read before the answer was delivered");
    // With asserts compiled out, an early read gets this fixed failure instead of a response the
    // network thread may still be writing.
    if (!IsDone()) {
        static const HttpResponse notYet = detail::FailedResponse(
            HttpResult::ConnectionError, "the request has not been answered yet");
        return notYet;
    }
    return call_->response;
}

void HttpOperation::Cancel() {
    if (call_ == nullptr || call_->done || call_->cancelled.load(std::memory_order_acquire)) return;
    call_->cancelled.store(true, std::memory_order_release);
    // Held until the end of Cancel, so destructors of captured objects run after the bookkeeping.
    // It also means the network thread, if it drops the last reference, destroys an empty
    // completion.
    HttpClient::Completion dropped = std::move(call_->onDone);
    call_->onDone = nullptr;
    if (auto core = call_->core.lock(); core && !core->shutDown) {
        std::erase(core->inFlight, call_);
        {
            std::lock_guard lock(core->mutex);
            core->toCancel.push_back(call_);
        }
        core->Wake();
    }
}

HttpClient& HttpClient::Of(Runtime& runtime) {
    // The queue first, so that it is the older service and outlives the client.
    MainThreadQueue::Of(runtime);
    auto& slot = runtime.Service<HttpClientSlot>();
    if (!slot.client) slot.client = std::make_unique<HttpClient>(runtime);
    return *slot.client;
}

HttpClient& HttpClient::Current() { return Of(Runtime::Current()); }

HttpClient::HttpClient(Runtime& runtime)
    : runtime_(&runtime),
      core_(std::make_shared<HttpClientCore>()),
      mainThread_(std::this_thread::get_id()) {
    core_->poster = MainThreadQueue::Of(runtime).Poster();
}

HttpClient::~HttpClient() {
    // Set first, so that deliveries still queued do nothing and a Cancel called while completions
    // are destroyed leaves the lists alone.
    core_->shutDown = true;
    // Completions die here, on the main thread, and never run.
    std::vector<std::shared_ptr<HttpCall>> abandoned;
    abandoned.swap(core_->inFlight);
    for (auto& call : abandoned) {
        call->cancelled.store(true, std::memory_order_release);
        call->onDone = nullptr;
    }
    abandoned.clear();
    if (network_.joinable()) {
        {
            std::lock_guard lock(core_->mutex);
            core_->stop = true;
        }
        core_->Wake();
        network_.join();
    }
    if (core_->multi != nullptr) {
        curl_multi_cleanup(core_->multi);
        core_->multi = nullptr;
    }
}

void HttpClient::StartNetworkThread() {
    // Runs on each Send that gets this far; once the thread is up, it returns at once. If
    // curl_multi_init fails, the next Send tries again.
    if (network_.joinable() || core_->multi != nullptr) return;
    detail::EnsureCurl();
    core_->multi = curl_multi_init();
    if (core_->multi == nullptr) return;
    network_ = std::thread(NetworkLoop, core_);
}

HttpOperation HttpClient::Send(HttpRequest request, Completion onDone) {
    assert(std::this_thread::get_id() == mainThread_ && "HttpClient::Send is for the main thread");
    auto call = std::make_shared<HttpCall>();
    call->request = std::move(request);
    call->onDone = std::move(onDone);
    call->core = core_;
    // Registered before the checks, so refused and unreachable requests take the same path through
    // Deliver and count as in flight until then.
    core_->inFlight.push_back(call);
    HttpOperation operation(call);

    // Reachability is tested before the request itself: a malformed URL on an unreachable network
    // answers ConnectionError, not InvalidRequest.
    if (runtime_->Service<NetworkState>().reachability == NetworkReachability::NotReachable) {
        call->response = NotReachableResponse();
        PostDelivery(core_, call);
        return operation;
    }
    if (auto refused = detail::Refusal(call->request)) {
        call->response = std::move(*refused);
        PostDelivery(core_, call);
        return operation;
    }
    StartNetworkThread();
    if (core_->multi == nullptr) {
        call->response = detail::FailedResponse(HttpResult::ConnectionError,
                                                "the network thread could not start");
        PostDelivery(core_, call);
        return operation;
    }
    {
        std::lock_guard lock(core_->mutex);
        core_->toStart.push_back(call);
    }
    core_->Wake();
    return operation;
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request) {
    assert(std::this_thread::get_id() == mainThread_ &&
           "HttpClient::SendBlocking is for the main thread");
    if (runtime_->Service<NetworkState>().reachability == NetworkReachability::NotReachable)
        return NotReachableResponse();
    return Perform(request);
}

HttpResponse HttpClient::Perform(const HttpRequest& request) {
    if (auto refused = detail::Refusal(request)) return std::move(*refused);
    detail::CurlTransfer transfer(request);
    if (!transfer.Ready()) return transfer.Finish(CURLE_FAILED_INIT);
    return transfer.Finish(curl_easy_perform(transfer.Easy()));
}

// An answer that has arrived still counts until Deliver removes it; inside its completion it is
// already gone.
std::size_t HttpClient::InFlightCount() const { return core_->inFlight.size(); }

}  // namespace engine
