#include "framework/time/KV_InternetTime.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace Kelvane::Utility {

struct KV_InternetTimeTask::State {
    bool done = false;
    bool success = false;
    engine::DateTime time;
    engine::HttpOperation operation;
    Completion onDone;
};

namespace {

// Per runtime. A host that answers without a usable Date header is told
// about once, not at every retry of the clock (which retries every few
// frames until a check succeeds).
struct InternetTimeLog {
    bool rejectedAnswerReported = false;
};

engine::HttpRequest TimeRequest(const KV_InternetTimeSettings& settings) {
    engine::HttpRequest request =
        engine::HttpRequest::Get(settings.address, settings.timeoutSeconds);
    request.headersOnly = true;
    return request;
}

// The server's time from its answer. Transport failures are the normal case
// offline and go unlogged; an answer that came but carries no readable date
// is bad input from the host and is reported.
std::optional<engine::DateTime> ReadAnswer(engine::Runtime& runtime,
                                           const engine::HttpResponse& response) {
    if (!response.Succeeded()) return std::nullopt;
    InternetTimeLog& log = runtime.Service<InternetTimeLog>();
    const std::string* date = response.Header("Date");
    std::optional<engine::DateTime> time;
    if (date != nullptr) time = engine::DateTime::TryParseHttpDate(*date);
    if (!time) {
        if (!log.rejectedAnswerReported) {
            log.rejectedAnswerReported = true;
            engine::Log::Warning(
                date == nullptr
                    ? std::string("KV_InternetTime: the time host's answer has no Date header")
                    : "KV_InternetTime: the time host's Date header is not a date: \"" + *date +
                          "\"");
        }
        return std::nullopt;
    }
    log.rejectedAnswerReported = false;
    // HTTP dates are always GMT; the parse gives them as UTC already.
    return time;
}

}  // namespace

bool KV_InternetTimeTask::IsDone() const { return state_ != nullptr && state_->done; }

bool KV_InternetTimeTask::Success() const { return state_ != nullptr && state_->success; }

engine::DateTime KV_InternetTimeTask::Time() const {
    return state_ != nullptr ? state_->time : engine::DateTime();
}

void KV_InternetTimeTask::Cancel() {
    if (state_ == nullptr || state_->done) return;
    state_->operation.Cancel();
    state_->done = true;
    state_->onDone = nullptr;
}

KV_InternetTimeSettings& KV_InternetTime::Settings() {
    return engine::Runtime::Current().Service<KV_InternetTimeSettings>();
}

bool KV_InternetTime::GetCurrentTime(engine::DateTime& dateTime) {
    engine::Runtime& runtime = engine::Runtime::Current();
    const engine::HttpResponse response =
        engine::HttpClient::Of(runtime).SendBlocking(TimeRequest(Settings()));
    const std::optional<engine::DateTime> time = ReadAnswer(runtime, response);
    dateTime = time.value_or(engine::DateTime());
    return time.has_value();
}

KV_InternetTimeTask KV_InternetTime::GetCurrentTimeAsync(KV_InternetTimeTask::Completion onDone) {
    engine::Runtime& runtime = engine::Runtime::Current();
    auto state = std::make_shared<KV_InternetTimeTask::State>();
    state->onDone = std::move(onDone);
    // The completion keeps the state alive so a caller may drop the task and
    // still get its callback; the client drops the completion once it ran or
    // was cancelled, which ends the cycle through `operation`.
    state->operation = engine::HttpClient::Of(runtime).Send(
        TimeRequest(Settings()), [state, &runtime](const engine::HttpResponse& response) {
            const std::optional<engine::DateTime> time = ReadAnswer(runtime, response);
            state->done = true;
            state->success = time.has_value();
            state->time = time.value_or(engine::DateTime());
            KV_InternetTimeTask::Completion callback = std::move(state->onDone);
            state->onDone = nullptr;
            if (callback) callback(state->success, state->time);
        });
    return KV_InternetTimeTask(std::move(state));
}

}  // namespace Kelvane::Utility
