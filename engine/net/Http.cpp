/*
 * Implements the plain data types of the HTTP interface: header lookup, the time-out rule, request
 * factories and result names. No networking happens here; a built request is only data until a
 * client sends it.
 */
#include "engine/net/Http.h"

#include <cmath>

#include "engine/text/Ascii.h"

namespace engine {

void HttpHeaders::Add(std::string name, std::string value) {
    fields_.push_back(HttpHeader{std::move(name), std::move(value)});
}

// Linear search; the first of several equal names wins. The pointer is good until the next Add or
// Clear.
const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const HttpHeader& field : fields_)
        if (EqualsIgnoreCase(field.name, name)) return &field.value;
    return nullptr;
}

double HttpRequest::EffectiveTimeoutSeconds() const {
    // NaN, infinity, 0 and -5 all give 10; 7200 is cut to 3600.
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
    // Reached only for a value outside the enumerators, such as a cast integer.
    return "unknown";
}

}  // namespace engine
