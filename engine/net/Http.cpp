#include "engine/net/Http.h"

#include <curl/curl.h>

#include <cmath>
#include <limits>

#include "engine/net/CurlTransfer.h"

namespace engine {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// 0001-01-01 to 1970-01-01 in 100 ns ticks.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerSecond = 10'000'000LL;

}  // namespace

void HttpHeaders::Add(std::string name, std::string value) {
    fields_.push_back(HttpHeader{std::move(name), std::move(value)});
}

const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const HttpHeader& field : fields_)
        if (EqualsIgnoringCase(field.name, name)) return &field.value;
    return nullptr;
}

double HttpRequest::EffectiveTimeoutSeconds() const {
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) return kDefaultTimeoutSeconds;
    return timeoutSeconds < kMaxTimeoutSeconds ? timeoutSeconds : kMaxTimeoutSeconds;
}

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

HttpRequest HttpRequest::Head(std::string url, double timeoutSeconds) {
    HttpRequest request = Get(std::move(url), timeoutSeconds);
    request.method = HttpMethod::Head;
    return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, double timeoutSeconds) {
    HttpRequest request = Get(std::move(url), timeoutSeconds);
    request.method = HttpMethod::Post;
    request.body = std::move(body);
    return request;
}

std::string_view ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Success:
            return "success";
        case HttpResult::ConnectionError:
            return "connection error";
        case HttpResult::Timeout:
            return "time-out";
        case HttpResult::ProtocolError:
            return "protocol error";
        case HttpResult::InvalidRequest:
            return "invalid request";
    }
    return "unknown";
}

std::optional<int64_t> ParseHttpDate(std::string_view text) {
    // Real dates are about 30 characters; anything far longer is not one.
    if (text.empty() || text.size() > 128 || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    detail::EnsureCurl();
    const std::string copy(text);
    const time_t seconds = curl_getdate(copy.c_str(), nullptr);
    if (seconds == static_cast<time_t>(-1)) return std::nullopt;
    const int64_t s = static_cast<int64_t>(seconds);
    constexpr int64_t kMin = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kMax =
        (std::numeric_limits<int64_t>::max() - kUnixEpochTicks) / kTicksPerSecond;
    if (s < kMin || s > kMax) return std::nullopt;
    return kUnixEpochTicks + s * kTicksPerSecond;
}

}  // namespace engine
