#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cassert>
#include <cstdlib>
#include <stdexcept>

#include "engine/text/Ascii.h"

namespace testing_support {

namespace {

// A proxy from the environment would swallow the loopback requests. Cleared
// before main, while the process has one thread, in every test program that
// serves from this file.
const bool kNoProxy = [] {
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    return true;
}();

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// One send may take only part of the data, so this repeats with what is left. MSG_NOSIGNAL makes a
// connection closed by the client an error return instead of a SIGPIPE that would end the test
// process.
bool SendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Returns a bound socket that is not yet listening and that the caller must close. Binding to port
// 0 lets the system choose a free port, which getsockname then reads back into `port`.
int BindLoopback(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("test server: socket() failed");
    sockaddr_in address = Loopback(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("test server: bind() failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

std::string UrlFor(int port, std::string_view path) {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// Request line and header fields of `head` (without the blank line).
void ParseHead(std::string_view head, ReceivedRequest& request) {
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t space1 = requestLine.find(' ');
    // Without a first space the search starts at npos, since npos + 1 would wrap round to 0. For
    // "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 10 - 3 - 1 = 6
    // characters "/a?b=1".
    const std::size_t space2 =
        requestLine.find(' ', space1 == requestLine.npos ? space1 : space1 + 1);
    request.method = std::string(requestLine.substr(0, space1));
    if (space1 != requestLine.npos)
        request.target = std::string(requestLine.substr(space1 + 1, space2 - space1 - 1));
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view line =
            head.substr(start, lineEnd == head.npos ? head.npos : lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            request.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                         std::string(Trim(line.substr(colon + 1))));
    }
}

}  // namespace

HttpReply HttpReply::Status(int status, std::string body,
                            std::vector<std::pair<std::string, std::string>> headers) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

HttpReply HttpReply::Of(Kind kind) {
    HttpReply reply;
    reply.kind = kind;
    return reply;
}

// The pointer leads into `headers`, so it holds only while this request lives and its headers stay
// unchanged.
const std::string* ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [field, value] : headers)
        if (engine::EqualsIgnoreCase(field, name)) return &value;
    return nullptr;
}

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = BindLoopback(&port_);
    if (::listen(listener_, 64) != 0) throw std::runtime_error("test server: listen() failed");
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("test server: pipe() failed");
    wakeRead_ = pipe[0];
    wakeWrite_ = pipe[1];
    // Started last, because AcceptLoop uses the listening socket and the wake pipe from its first
    // turn.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a thread in hang() cannot test the flag, miss the
        // notification and then sleep for good.
        stopping_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
    const char byte = 1;
    // The acceptor polls without a time-out, so this byte is what gets it out when no client
    // connects.
    [[maybe_unused]] ssize_t written = ::write(wakeWrite_, &byte, 1);
    // Once the acceptor has ended, nothing adds to connections_ any more, so the swap below takes
    // every thread.
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // Moved out so the joins run without the mutex, which the connection threads still need in
        // order to finish.
        connections.swap(connections_);
    }
    for (auto& connection : connections) connection.join();
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const { return UrlFor(port_, path); }

void LoopbackHttpServer::Route(std::string path, HttpReply reply) {
    std::lock_guard lock(mutex_);
    // A second call for the same path replaces the first reply. The path is given without a query,
    // as Serve cuts that off before the lookup.
    routes_[std::move(path)] = std::move(reply);
}

std::vector<ReceivedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.size());
}

// `count` is a total since the server began: after one request, waiting for the next means asking
// for 2. Requests that got a 404 count too.
bool LoopbackHttpServer::WaitForRequests(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout,
                             [&] { return static_cast<int>(requests_.size()) >= count; });
}

bool LoopbackHttpServer::WaitForAnswers(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Hang and CloseAtOnce never add to answers_, so a wait for one of those runs to its time-out.
    return changed_.wait_for(lock, timeout, [&] { return answers_ >= count; });
}

void LoopbackHttpServer::AcceptLoop() {
    while (!Stopping()) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Tested before the listener, so a stop wins over a connection that is waiting at the same
        // moment.
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        std::lock_guard lock(mutex_);
        if (Stopping()) {
            ::close(socket);
            return;
        }
        connections_.emplace_back([this, socket] { Serve(socket); });
    }
}

// Owns `socket` and closes it on each way out. It handles one request, with no keep-alive.
void LoopbackHttpServer::Serve(int socket) {
    // Read the request head, then as much body as Content-Length says.
    ReceivedRequest request;
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::size_t bodyLength = 0;
    bool complete = false;
    char buffer[4096];
    // A request that reaches 1 << 20 bytes (1 MiB) ends the loop incomplete: the connection is
    // closed with no answer and nothing is recorded.
    while (!Stopping() && data.size() < (1u << 20)) {
        // The 4 is the length of the "\r\n\r\n" that ends the head. With the head ending at 60 and
        // a Content-Length of 5, the request is complete at 69 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) {
            complete = true;
            break;
        }
        pollfd fd{socket, POLLIN, 0};
        // The short time-out brings the loop back to its Stopping() test, so a silent client
        // cannot hold up the destructor's join.
        if (::poll(&fd, 1, 50) <= 0) continue;
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
        // Searches all the data so far, so an end mark split over two reads is still found. The
        // head is parsed once, as headEnd stays set afterwards.
        if (headEnd == std::string::npos &&
            (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            ParseHead(std::string_view(data).substr(0, headEnd), request);
            if (const std::string* length = request.Header("Content-Length"))
                bodyLength = std::strtoul(length->c_str(), nullptr, 10);
        }
    }
    if (!complete) {
        ::close(socket);
        return;
    }
    request.body = data.substr(headEnd + 4, bodyLength);
    // "/a?x=1" is looked up as "/a", while the recorded target keeps its query. Path and method
    // are read here because the request is moved into requests_ below.
    const std::string path = request.target.substr(0, request.target.find('?'));
    const bool isHead = request.method == "HEAD";

    HttpReply reply = HttpReply::Status(404, "no route");
    {
        std::lock_guard lock(mutex_);
        // The reply is copied, so the lock is not held while sending and a later Route does not
        // alter this answer.
        if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
        requests_.push_back(std::move(request));
    }
    // Comes before the answer is sent, so WaitForRequests also returns for requests that are left
    // hanging.
    changed_.notify_all();

    // The length is a parameter because it can differ from what is sent: HEAD gets the body's
    // length without the body, and HeadersThenHang announces bytes that never follow.
    auto head_of = [&](std::size_t contentLength) {
        std::string out =
            "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
        for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
        out += "Content-Length: " + std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n";
        return out;
    };
    auto hang = [&] {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return Stopping(); });
    };
    auto answered = [&] {
        {
            std::lock_guard lock(mutex_);
            ++answers_;
        }
        changed_.notify_all();
    };

    switch (reply.kind) {
        case HttpReply::Kind::Respond: {
            std::string out = head_of(reply.body.size());
            if (!isHead) out += reply.body;
            SendAll(socket, out);
            ::shutdown(socket, SHUT_WR);
            answered();
            // Let the client close first, so it never sees a reset.
            for (int i = 0; i < 40 && !Stopping(); ++i) {
                // At most 40 turns of up to 50 ms each, so about 2 seconds for a client that never
                // closes.
                pollfd fd{socket, POLLIN, 0};
                if (::poll(&fd, 1, 50) == 0) continue;
                if (::recv(socket, buffer, sizeof buffer, 0) <= 0) break;
            }
            break;
        }
        case HttpReply::Kind::Hang:
            hang();
            break;
        case HttpReply::Kind::CloseAtOnce:
            break;
        case HttpReply::Kind::HeadersThenHang:
            // An empty body is announced as 1000 bytes, since a length of 0 would make the answer
            // complete and leave the client nothing to wait for.
            SendAll(socket, head_of(reply.body.empty() ? 1000 : reply.body.size()));
            answered();
            hang();
            break;
        case HttpReply::Kind::Garbage:
            SendAll(socket, "THIS IS NOT HTTP\r\n\r\n");
            answered();
            break;
    }
    ::close(socket);
}

// No listen call follows the bind, unlike in LoopbackHttpServer, and so connections are refused.
RefusingPort::RefusingPort() { socket_ = BindLoopback(&port_); }

RefusingPort::~RefusingPort() { ::close(socket_); }

std::string RefusingPort::Url(std::string_view path) const { return UrlFor(port_, path); }

}  // namespace testing_support
