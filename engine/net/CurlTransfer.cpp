/*
 * Carries one HTTP exchange on a curl easy handle, from checking the request to building the
 * answer. Refusal comes first, because the constructor hands the URL and header text to curl as C
 * strings, unchecked. While curl runs the exchange, OnHeader and OnBody collect the answer in
 * response_, and HeaderLine tracks the current header block to know when a headers-only request
 * has what it needs. Finish combines curl's result code with that state and moves response_ out,
 * so it is called once per transfer.
 */
#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <string>

#include "engine/text/Ascii.h"

namespace engine::detail {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 10;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiToLower(c);
    return out;
}

bool IsTokenChar(char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// What went wrong, by what the caller can do about it.
HttpResult Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpResult::Success;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpResult::Timeout;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_INTERFACE_FAILED:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_FAILED_INIT:
        case CURLE_OUT_OF_MEMORY:
            return HttpResult::ConnectionError;
        default:
            return HttpResult::ProtocolError;
    }
}

}  // namespace

void EnsureCurl() {
    static std::once_flag once;
    // Never paired with curl_global_cleanup: curl stays usable until the
    // process ends, whatever order statics die in.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse FailedResponse(HttpResult result, std::string message) {
    HttpResponse response;
    response.result = result;
    response.message = std::move(message);
    return response;
}

std::optional<HttpResponse> Refusal(const HttpRequest& request) {
    auto refuse = [](std::string message) {
        return FailedResponse(HttpResult::InvalidRequest, std::move(message));
    };
    if (request.url.empty()) return refuse("the request has no URL");
    // c_str() would end at the NUL, so curl would get a shorter URL than the one in the request.
    if (request.url.find('\0') != std::string::npos) return refuse("the URL holds a NUL character");

    EnsureCurl();
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return refuse("the URL could not be read (out of memory)");
    // Any scheme parses here so that the refusal can name it.
    const CURLUcode set =
        curl_url_set(parsed, CURLUPART_URL, request.url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    std::optional<HttpResponse> refusal;
    if (set != CURLUE_OK) {
        refusal = refuse(std::string("malformed URL: ") + curl_url_strerror(set));
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        const bool hasScheme = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
        const std::string lowered = hasScheme ? Lower(scheme) : std::string();
        if (lowered != "http" && lowered != "https") {
            refusal = refuse("unsupported URL scheme \"" + lowered +
                             "\": only http and https are allowed");
        } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || host == nullptr ||
                   host[0] == '\0') {
            refusal = refuse("the URL has no host");
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    if (refusal) return refusal;

    for (const HttpHeader& field : request.headers) {
        if (field.name.empty() || !std::all_of(field.name.begin(), field.name.end(), IsTokenChar))
            return refuse("header name \"" + field.name + "\" is not a valid field name");
        // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the
        // view would end before it. A line break let through would start another header field on
        // the wire.
        if (field.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return refuse("header \"" + field.name + "\" holds a line break or NUL");
    }
    return std::nullopt;
}

// Sets every option up front, so that the handle can go to curl_easy_perform or to a multi handle
// as it is. A curl failure does not throw here: the code is recorded, Ready turns false and Finish
// reports it.
CurlTransfer::CurlTransfer(const HttpRequest& request)
    : headersOnly_(request.headersOnly), followRedirects_(request.followRedirects) {
    EnsureCurl();
    easy_ = curl_easy_init();
    if (easy_ == nullptr) {
        setupFailed_ = CURLE_FAILED_INIT;
        return;
    }
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s gives 1235.1 and then
    // 1235. A tiny 0.0001 s would round to 0, which curl takes as no time-out for the whole
    // exchange, hence the minimum of 1.
    const long timeoutMs =
        std::max(1L, static_cast<long>(request.EffectiveTimeoutSeconds() * 1000.0 + 0.5));

    for (const HttpHeader& field : request.headers) {
        // curl drops a header given as "Name:" with nothing after it; "Name;" is its form for
        // sending the field with an empty value. The list keeps its own copy of `line`.
        const std::string line =
            field.value.empty() ? field.name + ";" : field.name + ": " + field.value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    if (request.method == HttpMethod::Post) {
        // No "Expect: 100-continue" round trip for larger bodies.
        headerList_ = curl_slist_append(headerList_, "Expect:");
    }

    // Keeps the first failure only; later options are still set, but cannot hide the code that
    // Finish will report.
    auto set = [this](CURLcode code) {
        if (setupFailed_ == CURLE_OK && code != CURLE_OK) setupFailed_ = code;
    };
    set(curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_));
    set(curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str()));
    set(curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kAllowedProtocols));
    set(curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols));
    set(curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L));
    set(curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects));
    set(curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L));
    // A time-out or a cancel during a slow name lookup then leaves the lookup
    // thread to finish on its own instead of waiting for it, so neither the
    // blocking form nor runtime shutdown can outlast the time-out.
    set(curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L));
    set(curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs));
    set(curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs));
    set(curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader));
    set(curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this));
    set(curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody));
    set(curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this));
    // curl keeps the pointer and does not copy the list, so headerList_ has to live as long as the
    // handle uses it.
    if (headerList_ != nullptr) set(curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_));
    switch (request.method) {
        case HttpMethod::Get:
            set(curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L));
            break;
        case HttpMethod::Head:
            set(curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L));
            break;
        // The explicit size lets the body hold NUL bytes; without it curl would measure the data
        // with strlen. The bytes are not copied.
        case HttpMethod::Post:
            set(curl_easy_setopt(easy_, CURLOPT_POST, 1L));
            set(curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request.body.data()));
            set(curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request.body.size())));
            break;
    }
}

// The handle goes first because it still refers to the header list. A handle added to a multi
// handle must have been removed from it before this runs.
CurlTransfer::~CurlTransfer() {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    return static_cast<CurlTransfer*>(self)->HeaderLine(std::string_view(data, size * count)) == 0
               ? 0
               : size * count;
}

// curl calls this once per complete header line, the blank line that ends a block included. A
// status line resets the block state, fields are added to response_, and the blank line decides
// whether to go on. The result is the raw length, or 0 to make curl stop with CURLE_WRITE_ERROR.
size_t CurlTransfer::HeaderLine(std::string_view raw) {
    std::string_view line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);

    if (line.starts_with("HTTP/")) {
        // A new response (after a 1xx or a followed redirect) replaces the last.
        response_.headers.Clear();
        blockHasLocation_ = false;
        blockStatus_ = 0;
        const std::size_t space = line.find(' ');
        if (space != std::string_view::npos) {
            int status = 0;
            // For "HTTP/1.1 200 OK" the digits give 2, 20, 200. The cap at 999 keeps a long run of
            // digits from overflowing the int.
            for (std::size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9';
                 ++i)
                status = std::min(status * 10 + (line[i] - '0'), 999);
            blockStatus_ = status;
        }
        return raw.size();
    }
    if (line.empty()) {
        // A 302 with Location is passed over when redirects are followed, since another response
        // comes next; a 302 without one is final. Interim 1xx blocks fail the >= 200 test and are
        // passed over as well.
        const bool redirectToFollow =
            followRedirects_ && blockStatus_ / 100 == 3 && blockHasLocation_;
        if (headersOnly_ && blockStatus_ >= 200 && !redirectToFollow) {
            headersComplete_ = true;
            return 0;  // ends the exchange; Finish knows it was on purpose
        }
        return raw.size();
    }
    if (line.front() == ' ' || line.front() == '\t') {
        if (HttpHeader* last = response_.headers.Last()) {
            last->value += ' ';
            last->value += Trim(line);
        }
        return raw.size();
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return raw.size();
    const std::string_view name = Trim(line.substr(0, colon));
    if (EqualsIgnoreCase(name, "location")) blockHasLocation_ = true;
    response_.headers.Add(std::string(name), std::string(Trim(line.substr(colon + 1))));
    return raw.size();
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    // Body data can still arrive if no blank line stopped the exchange; the flag is set before
    // returning 0 so that Finish reads the stop as success.
    if (transfer->headersOnly_) {
        transfer->headersComplete_ = true;
        return 0;
    }
    transfer->response_.body.append(data, size * count);
    return size * count;
}

HttpResponse CurlTransfer::Finish(CURLcode code) {
    if (!Ready()) {
        const CURLcode reason = setupFailed_ != CURLE_OK ? setupFailed_ : CURLE_FAILED_INIT;
        return FailedResponse(
            HttpResult::ConnectionError,
            std::string("the transfer could not be set up: ") + curl_easy_strerror(reason));
    }
    // Returning 0 from a callback surfaces as CURLE_WRITE_ERROR. With headersComplete_ set it was
    // the wanted stop, so it counts as success; other codes, a time-out for instance, keep their
    // meaning.
    if (code == CURLE_WRITE_ERROR && headersComplete_) code = CURLE_OK;
    const HttpResult result = Classify(code);
    if (result != HttpResult::Success) {
        // A broken exchange never passes for an answer: no status, no fields.
        return FailedResponse(result, errorBuffer_[0] != '\0'
                                          ? std::string(errorBuffer_)
                                          : std::string(curl_easy_strerror(code)));
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response = std::move(response_);
    response.result = HttpResult::Success;
    response.message.clear();
    response.statusCode = status != 0 ? static_cast<int>(status) : blockStatus_;
    return response;
}

}  // namespace engine::detail
