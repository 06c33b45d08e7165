#pragma once

// Internal to engine/net: one exchange on a curl easy handle, shared by the
// blocking path and the network thread.

#include <curl/curl.h>

#include <optional>

#include "engine/net/Http.h"

namespace engine::detail {

// curl_global_init, once per process, before any other curl call. Any thread.
void EnsureCurl();

// Why `request` must not be sent (an InvalidRequest answer), or nothing.
std::optional<HttpResponse> Refusal(const HttpRequest& request);

HttpResponse FailedResponse(HttpResult result, std::string message);

class CurlTransfer {
  public:
    // `request` must stay alive and unchanged until the transfer is gone
    // (curl reads the body from it). The request must have passed Refusal.
    explicit CurlTransfer(const HttpRequest& request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // False when curl could not be set up; Finish then says why.
    bool Ready() const { return easy_ != nullptr && setupFailed_ == CURLE_OK; }
    CURL* Easy() const { return easy_; }

    // The answer, once curl has ended the exchange with `code`.
    HttpResponse Finish(CURLcode code);

  private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    size_t HeaderLine(std::string_view line);

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    CURLcode setupFailed_ = CURLE_OK;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    HttpResponse response_;
    bool headersOnly_;
    bool followRedirects_;
    bool headersComplete_ = false;  // headersOnly: stopped on purpose after the header block
    int blockStatus_ = 0;           // status line of the header block being read
    bool blockHasLocation_ = false;
};

}  // namespace engine::detail
