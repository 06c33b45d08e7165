#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

// What the loopback server does for one path.
struct HttpReply {
    enum class Kind {
        Respond,          // a complete answer, then the connection closes
        Hang,             // reads the request and never answers
        CloseAtOnce,      // reads the request and closes without a byte
        HeadersThenHang,  // the status line and header fields, then nothing
        Garbage,          // a line that is not HTTP, then closes
    };
    Kind kind = Kind::Respond;
    int status = 200;
    // Sent as given and in this order; the server adds only Content-Length
    // and "Connection: close" (no Date unless listed here).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    static HttpReply Status(int status, std::string body = {},
                            std::vector<std::pair<std::string, std::string>> headers = {});
    static HttpReply Of(Kind kind);
};

struct ReceivedRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The first field called `name` (any case), or nullptr.
    const std::string* Header(std::string_view name) const;
};

// An HTTP/1.1 server on 127.0.0.1 at a port picked by the system, serving
// from a thread of the test process until it is destroyed. One connection per
// request; each connection is served on its own thread so a hanging answer
// holds up nobody else. Paths without a route answer 404. A program that
// links it has the proxy variables cleared before main, so its requests to
// 127.0.0.1 go straight here.
class LoopbackHttpServer {
  public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path) const;

    void Route(std::string path, HttpReply reply);

    std::vector<ReceivedRequest> Requests() const;
    int RequestCount() const;
    // Waits until `count` requests have been read; false on time-out.
    bool WaitForRequests(int count, std::chrono::milliseconds timeout) const;
    // Waits until `count` answers have been written in full; false on time-out.
    bool WaitForAnswers(int count, std::chrono::milliseconds timeout) const;

  private:
    void AcceptLoop();
    void Serve(int socket);
    bool Stopping() const { return stopping_.load(std::memory_order_acquire); }

    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, HttpReply> routes_;
    std::vector<ReceivedRequest> requests_;
    int answers_ = 0;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// A port on 127.0.0.1 that is bound but not listening, held for the object's
// life so nothing else takes it: every connection to it is refused.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int Port() const { return port_; }
    std::string Url(std::string_view path) const;

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace testing_support
