#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "engine/net/Http.h"

namespace engine {

class Runtime;

namespace detail {
struct HttpCall;
struct HttpClientCore;
}  // namespace detail

// A request sent with HttpClient::Send, as its sender sees it. Main thread
// only. Dropping the object does not cancel the request.
class HttpOperation {
  public:
    HttpOperation() = default;

    bool IsValid() const { return call_ != nullptr; }
    // True from the frame in which the answer was delivered (the same moment
    // the completion runs), never earlier.
    bool IsDone() const;
    bool IsCancelled() const;
    // The answer; only once IsDone.
    const HttpResponse& Response() const;
    // Aborts the transfer; the completion will not run. Nothing once done.
    void Cancel();

  private:
    friend class HttpClient;
    explicit HttpOperation(std::shared_ptr<detail::HttpCall> call) : call_(std::move(call)) {}

    std::shared_ptr<detail::HttpCall> call_;
};

// HTTP for one runtime.
//
// Asynchronous requests run on one network thread per runtime that drives
// every transfer through a single curl multi handle: waiting on sockets costs
// no thread per request, a request that hangs until its time-out never holds
// a worker of the JobSystem (whose workers serve the frame), and cancelling
// is removing a handle. Answers go through the runtime's MainThreadQueue, so a
// completion runs on the main thread in the Commit phase of a frame after the
// one that sent the request, and never inside Send.
//
// The client dies with its runtime: transfers in flight are aborted, the
// network thread is joined, and no completion runs afterwards.
class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    // The client of `runtime`, made on first use.
    static HttpClient& Of(Runtime& runtime);
    static HttpClient& Current();

    // A client made this way must die before `runtime`; the one from Of dies
    // with it.
    explicit HttpClient(Runtime& runtime);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends `request` in the background. Main thread. Every outcome, a refused
    // request or an unreachable network included, arrives the same way: as
    // `onDone` and Response() of the operation, in a later frame.
    HttpOperation Send(HttpRequest request, Completion onDone = {});

    // Sends `request` and waits for the answer on the calling thread, for at
    // most its time-out. Main thread; honours the runtime's reachability.
    HttpResponse SendBlocking(const HttpRequest& request);

    // The exchange itself, on the calling thread, without the runtime's
    // reachability. Any thread.
    static HttpResponse Perform(const HttpRequest& request);

    // Requests sent and not yet delivered or cancelled.
    std::size_t InFlightCount() const;

  private:
    void StartNetworkThread();

    Runtime* runtime_;
    std::shared_ptr<detail::HttpClientCore> core_;
    std::thread network_;
    std::thread::id mainThread_;
};

}  // namespace engine
