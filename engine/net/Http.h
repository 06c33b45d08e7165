#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Head, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

// Header fields in the order they came; names compare case-insensitively.
class HttpHeaders {
  public:
    void Add(std::string name, std::string value);
    // The first field called `name`, or nullptr.
    const std::string* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    void Clear() { fields_.clear(); }

    std::size_t Size() const { return fields_.size(); }
    bool Empty() const { return fields_.empty(); }
    std::vector<HttpHeader>::const_iterator begin() const { return fields_.begin(); }
    std::vector<HttpHeader>::const_iterator end() const { return fields_.end(); }
    // Gives the last field; for appending a folded continuation line.
    HttpHeader* Last() { return fields_.empty() ? nullptr : &fields_.back(); }

  private:
    std::vector<HttpHeader> fields_;
};

struct HttpRequest {
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    static constexpr double kMaxTimeoutSeconds = 3600.0;

    HttpMethod method = HttpMethod::Get;
    // Only http:// and https:// addresses are sent; anything else is rejected.
    std::string url;
    HttpHeaders headers;
    // Sent with Post.
    std::string body;
    // For the whole exchange, connecting included. Every request has one: a
    // value that is not a positive finite number means the default.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // Redirects are answered as they are (3xx with Location) unless this is
    // set; followed redirects stay on http and https.
    bool followRedirects = false;
    // Ends the exchange as soon as the final response's header fields are in;
    // the body is not read (the answer's body stays empty).
    bool headersOnly = false;

    // The time-out actually used: timeoutSeconds, or the default when it is
    // not a positive finite number, at most kMaxTimeoutSeconds.
    double EffectiveTimeoutSeconds() const;

    static HttpRequest Get(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds);
    static HttpRequest Head(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds);
    static HttpRequest Post(std::string url, std::string body,
                            double timeoutSeconds = kDefaultTimeoutSeconds);
};

enum class HttpResult {
    // An answer came; any status, 4xx and 5xx included. Look at statusCode.
    Success,
    // No connection, the host is unknown, the network is not reachable, or
    // the connection broke before a complete answer came.
    ConnectionError,
    // The time-out passed first.
    Timeout,
    // The peer's answer is not acceptable HTTP (malformed, TLS failure, too
    // many redirects, a redirect off http/https).
    ProtocolError,
    // The request itself was refused before anything was sent (bad address,
    // a scheme other than http/https, a line break in a header).
    InvalidRequest,
};

std::string_view ToString(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    // Empty on success; otherwise what went wrong, for the log.
    std::string message;
    // The final response's status; 0 when no answer came.
    int statusCode = 0;
    // The final response's header fields (earlier 1xx and redirect answers
    // are not kept).
    HttpHeaders headers;
    std::string body;

    bool Succeeded() const { return result == HttpResult::Success; }
    // The first header field called `name` (any case), or nullptr.
    const std::string* Header(std::string_view name) const { return headers.Find(name); }
};

}  // namespace engine
