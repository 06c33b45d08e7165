#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/time/DateTime.h"

namespace Kelvane::Utility {

// Where the trusted clock asks for the time. One per runtime; the app sets it
// from its settings or the command line before the main scene starts, tests
// point it at their loopback server. Any web host whose answers carry a Date
// header will do: only the header is read.
struct KV_InternetTimeSettings {
    static constexpr const char* kDefaultAddress = "https://www.cloudflare.com/";
    // Short, because the blocking check holds the main thread for the whole
    // request (at start and on every focus gain).
    static constexpr double kDefaultTimeoutSeconds = 5.0;

    // An http:// or https:// address; anything else makes every request fail.
    std::string address = kDefaultAddress;
    double timeoutSeconds = kDefaultTimeoutSeconds;
};

// The answer of one asynchronous time request, shared between the request in
// flight and whoever waits for it. Main thread only. A routine keeps the task
// in a local and waits with `co_await engine::WaitUntil([&task] { return
// task.IsDone(); })` (capture by reference: GCC 12 destroys the temporaries
// of a co_await expression twice). Callers that prefer a callback pass one to
// GetCurrentTimeAsync and may drop the task.
class KV_InternetTimeTask {
  public:
    using Completion = std::function<void(bool success, engine::DateTime utcTime)>;

    KV_InternetTimeTask() = default;

    bool IsValid() const { return state_ != nullptr; }
    // True from the frame in which the answer came (or the task was
    // cancelled); false for an invalid task.
    bool IsDone() const;
    // The answer once done: (true, UTC time of the server) or (false, the
    // default date-time).
    bool Success() const;
    engine::DateTime Time() const;
    // Abandons the request: the task reads done and failed, the completion
    // given to GetCurrentTimeAsync does not run. Nothing once done.
    void Cancel();

  private:
    friend class KV_InternetTime;
    struct State;
    explicit KV_InternetTimeTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

// The time of a public web server, read from the Date header of its answer to
// one GET that reads only the header fields. The device clock is never
// consulted. The answer's status is not looked at: any answer with a
// readable Date header counts, a 500 included.
class KV_InternetTime {
  public:
    KV_InternetTime() = delete;

    // The settings of the current runtime.
    static KV_InternetTimeSettings& Settings();

    // Blocks the main thread for at most the time-out. True with the server's
    // time as UTC; on any failure false, and `dateTime` is set to the default
    // date-time.
    static bool GetCurrentTime(engine::DateTime& dateTime);

    // The same request without blocking. The answer arrives on the main
    // thread in a later frame: the task turns done and then `onDone` (when
    // given) runs with it. Every outcome arrives that way, never inside this
    // call.
    static KV_InternetTimeTask GetCurrentTimeAsync(KV_InternetTimeTask::Completion onDone = {});
};

}  // namespace Kelvane::Utility
