/*
 * Drives the HTTP client against a loopback server whose reply is scripted per path, covering
 * plain answers, hangs, dropped connections, garbage and redirects. A background request finishes
 * on another thread and queues its answer, and the callback runs only once the test steps a frame,
 * so the fixture's helpers step frames until the answer is in. The blocking form returns its
 * answer directly, and several tests run both forms against the same expectations. What the server
 * recorded is then used to show what was sent, or that nothing was. The last test manages its own
 * runtime because it destroys it with requests outstanding.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/jobs/MainThreadQueue.h"
#include "engine/net/Http.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/time/DateTime.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpResult;
using testing_support::HttpReply;

constexpr const char* kDate = "Sun, 06 Nov 1994 08:49:37 GMT";
// Ticks are 100 ns steps counted from the start of year 1. The date is 784111777 seconds after the
// Unix epoch, and 784111777 * 10000000 + 621355968000000000 gives this number.
constexpr int64_t kDateTicks = 629197085770000000LL;  // 1994-11-06 08:49:37 UTC

// Uses the steady clock, so a change of the system's wall time cannot upset the time bounds in the
// tests.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Gives each test a fresh server and runtime, so request counts start at zero and no routes or
// network state carry over.
class Http : public testing::Test {
  protected:
    Http() {
        server.Route("/time",
                     HttpReply::Status(200, "hello", {{"Date", kDate}, {"X-Thing", "a b"}}));
        server.Route("/plain", HttpReply::Status(200, "no date here"));
        server.Route("/broken", HttpReply::Status(500, "it broke", {{"Date", kDate}}));
        server.Route("/hang", HttpReply::Of(HttpReply::Kind::Hang));
        server.Route("/close", HttpReply::Of(HttpReply::Kind::CloseAtOnce));
        server.Route("/garbage", HttpReply::Of(HttpReply::Kind::Garbage));
        // Built in two steps because the reply kind takes no header fields; the Date is what the
        // headers-only test reads before the body fails to come.
        HttpReply slowBody = HttpReply::Of(HttpReply::Kind::HeadersThenHang);
        slowBody.headers = {{"Date", kDate}};
        server.Route("/headers-then-hang", slowBody);
        server.Route("/old", HttpReply::Status(302, "", {{"Location", "/new"}}));
        server.Route("/new", HttpReply::Status(200, "moved here"));
        // A redirect out of HTTP, used to check that following one does not open local files.
        server.Route("/to-file", HttpReply::Status(302, "", {{"Location", "file:///etc/passwd"}}));
    }

    HttpClient& Client() { return HttpClient::Of(rt.Runtime()); }

    // Steps frames until `done`, sleeping a little between them; false when
    // `bound` of real time passed first.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        // The condition is tested before the deadline, so one that already holds succeeds without
        // stepping a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt.Step();
            // Leaves the background work some time; without it the loop would race through frames
            // while waiting on the network.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Sends in the background and steps frames until the answer is delivered.
    HttpResponse SendAndWait(HttpRequest request) {
        // Filled in by the callback, which runs inside a frame step on this thread, so it needs no
        // lock.
        std::optional<HttpResponse> answer;
        engine::HttpOperation operation = Client().Send(
            std::move(request), [&](const HttpResponse& response) { answer = response; });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); })) << "no answer within the bound";
        EXPECT_TRUE(operation.IsDone());
        // If no answer came, the check above has already failed the test, and a default response
        // lets the caller carry on without reading an empty optional.
        return answer.value_or(HttpResponse{});
    }

    // Declared before the runtime and so destroyed after it: requests still open when a test ends
    // are shut down while the server is still there.
    testing_support::LoopbackHttpServer server;
    testing_support::TestRuntime rt;
};

TEST_F(Http, GetDeliversStatusHeadersAndBody) {
    HttpRequest request = HttpRequest::Get(server.Url("/time"));
    request.headers.Add("X-Client", "tower");
    const HttpResponse response = SendAndWait(request);

    ASSERT_EQ(response.result, HttpResult::Success) << response.message;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "hello");
    // A missing header reads as null, so the pointer is asserted before it is dereferenced. The
    // lookups below differ only in letter case, because header names ignore case.
    ASSERT_NE(response.Header("Date"), nullptr);
    EXPECT_EQ(*response.Header("date"), kDate);
    EXPECT_EQ(*response.Header("DATE"), kDate);
    ASSERT_NE(response.Header("x-thing"), nullptr);
    EXPECT_EQ(*response.Header("x-thing"), "a b");
    const auto date = engine::DateTime::TryParseHttpDate(*response.Header("Date"));
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->Ticks(), kDateTicks);

    // The server's own record shows that the custom header really went over the wire.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/time");
    ASSERT_NE(requests[0].Header("X-Client"), nullptr);
    EXPECT_EQ(*requests[0].Header("X-Client"), "tower");
}

TEST_F(Http, MissingHeaderReadsAsNull) {
    const HttpResponse response = SendAndWait(HttpRequest::Get(server.Url("/plain")));
    ASSERT_EQ(response.result, HttpResult::Success) << response.message;
    EXPECT_EQ(response.Header("Date"), nullptr);
    EXPECT_EQ(response.body, "no date here");
}

// The result tells whether an HTTP answer arrived, not whether the server was content. A 500 is
// therefore a Success with status 500, and callers have to look at the status separately.
TEST_F(Http, ServerErrorIsAnAnswerWithItsStatus) {
    const HttpResponse response = SendAndWait(HttpRequest::Get(server.Url("/broken")));
    EXPECT_EQ(response.result, HttpResult::Success) << response.message;
    EXPECT_EQ(response.statusCode, 500);
    EXPECT_EQ(response.body, "it broke");
    ASSERT_NE(response.Header("Date"), nullptr);  // the clock accepts any status with a Date
}

TEST_F(Http, HeadAndPostSendTheirMethod) {
    const HttpResponse head = SendAndWait(HttpRequest::Head(server.Url("/time")));
    ASSERT_EQ(head.result, HttpResult::Success) << head.message;
    EXPECT_EQ(head.statusCode, 200);
    // The same route gives "hello" to a GET, while an answer to HEAD carries only the header
    // fields.
    EXPECT_TRUE(head.body.empty());
    EXPECT_NE(head.Header("Date"), nullptr);

    // The body is 5003 bytes long, and its distinct ending would show up a cut or reordered
    // upload.
    HttpRequest post = HttpRequest::Post(server.Url("/plain"), std::string(5000, 'x') + "end");
    post.headers.Add("Content-Type", "text/plain");
    const HttpResponse posted = SendAndWait(post);
    ASSERT_EQ(posted.result, HttpResult::Success) << posted.message;

    const auto requests = server.Requests();
    // The first answer was awaited before the second request went out, so the order of the records
    // is fixed.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "HEAD");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, std::string(5000, 'x') + "end");
}

TEST_F(Http, HeadersOnlyEndsOnceTheHeaderFieldsAreIn) {
    // The server sends its header fields and then never sends the body.
    HttpRequest request = HttpRequest::Get(server.Url("/headers-then-hang"), 5.0);
    request.headersOnly = true;
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = SendAndWait(request);
    // The request's own time-out is 5 seconds, so finishing within 2 shows that it ended on the
    // header fields and not by running out of time.
    EXPECT_LT(SecondsSince(start), 2.0);
    ASSERT_EQ(response.result, HttpResult::Success) << response.message;
    EXPECT_EQ(response.statusCode, 200);
    ASSERT_NE(response.Header("Date"), nullptr);
    EXPECT_EQ(*response.Header("Date"), kDate);
    EXPECT_TRUE(response.body.empty());

    // The blocking form as the clock uses it.
    const HttpResponse blocking = Client().SendBlocking(request);
    ASSERT_EQ(blocking.result, HttpResult::Success) << blocking.message;
    EXPECT_NE(blocking.Header("Date"), nullptr);
}

TEST_F(Http, FailuresAreReportedByKindInBothForms) {
    // An address where connections are refused, for the case without a server.
    testing_support::RefusingPort nobody;
    struct Case {
        const char* name;
        std::string url;
        HttpResult expected;
    };
    const Case cases[] = {
        {"hanging server", server.Url("/hang"), HttpResult::Timeout},
        {"no server at all", nobody.Url("/time"), HttpResult::ConnectionError},
        {"connection closed at once", server.Url("/close"), HttpResult::ConnectionError},
        {"not HTTP", server.Url("/garbage"), HttpResult::ProtocolError},
    };
    // Each failure is provoked once per form, so that the background and blocking paths report the
    // same kind.
    for (const Case& c : cases) {
        for (const bool blocking : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (blocking ? ", blocking" : ", in the background"));
            const HttpRequest request = HttpRequest::Get(c.url, 0.3);
            const auto start = std::chrono::steady_clock::now();
            const HttpResponse response =
                blocking ? Client().SendBlocking(request) : SendAndWait(request);
            const double elapsed = SecondsSince(start);
            EXPECT_EQ(response.result, c.expected) << response.message;
            // A failed request still explains itself in its message but carries no status and no
            // header fields, so nothing from a partial answer can be mistaken for a real one.
            EXPECT_FALSE(response.message.empty());
            EXPECT_EQ(response.statusCode, 0);
            EXPECT_TRUE(response.headers.Empty());
            EXPECT_LT(elapsed, 2.0);
            // Only a time-out has a lower bound, since the other failures may come at once. The
            // limit is 0.3 s, and 0.25 leaves room for timer granularity.
            if (c.expected == HttpResult::Timeout) {
                EXPECT_GE(elapsed, 0.25);
            }
        }
    }
}

TEST_F(Http, OnlyHttpAndHttpsAddressesAreSent) {
    // The other schemes point at the running server, so a request that slipped through could reach
    // it and be counted below.
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
    struct Case {
        std::string url;
        const char* inMessage;
    };
    // The scheme is matched without regard to case: "FILE" is refused too and appears in lower
    // case in the message.
    const Case cases[] = {
        {"file:///etc/passwd", "scheme \"file\""},
        {"FILE:///etc/passwd", "scheme \"file\""},
        {"ftp://" + hostPort + "/time", "scheme \"ftp\""},
        {"gopher://" + hostPort + "/time", "scheme \"gopher\""},
        {"dict://" + hostPort + "/time", "scheme \"dict\""},
        {hostPort + "/time", ""},  // no scheme: never guessed
        {"", "no URL"},
        {"http://", ""},
        {"http://exa mple.com/", ""},
    };
    for (const Case& c : cases) {
        for (const bool blocking : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "\"" << c.url << "\"" << (blocking ? ", blocking" : ""));
            const HttpRequest request = HttpRequest::Get(c.url, 1.0);
            const HttpResponse response =
                blocking ? Client().SendBlocking(request) : SendAndWait(request);
            EXPECT_EQ(response.result, HttpResult::InvalidRequest) << response.message;
            EXPECT_NE(response.message.find(c.inMessage), std::string::npos) << response.message;
        }
    }
    // Refusal has to come before any connection is made; an error result alone would not show
    // that.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(Http, HeaderWithALineBreakIsRefused) {
    HttpRequest request = HttpRequest::Get(server.Url("/time"));
    // On the wire a line break ends a header field, so the rest of this value would be read as a
    // second field. The whole request is refused instead of being sent with a trimmed value.
    request.headers.Add("X-Note", "fine\r\nX-Injected: yes");
    EXPECT_EQ(SendAndWait(request).result, HttpResult::InvalidRequest);
    HttpRequest badName = HttpRequest::Get(server.Url("/time"));
    // A space is not permitted in a header name. This one goes through the blocking form, so both
    // paths are seen to check their headers.
    badName.headers.Add("X Note", "value");
    EXPECT_EQ(Client().SendBlocking(badName).result, HttpResult::InvalidRequest);
    EXPECT_EQ(server.RequestCount(), 0);
}

// By default a 302 is a finished answer, and the caller reads Location itself. With following
// switched on, the relative "/new" is resolved against the first address.
TEST_F(Http, RedirectsAreAnsweredAsTheyAreUnlessFollowingIsAsked) {
    const HttpResponse kept = SendAndWait(HttpRequest::Get(server.Url("/old")));
    ASSERT_EQ(kept.result, HttpResult::Success) << kept.message;
    EXPECT_EQ(kept.statusCode, 302);
    ASSERT_NE(kept.Header("Location"), nullptr);
    EXPECT_EQ(*kept.Header("Location"), "/new");

    HttpRequest follow = HttpRequest::Get(server.Url("/old"));
    follow.followRedirects = true;
    const HttpResponse followed = SendAndWait(follow);
    ASSERT_EQ(followed.result, HttpResult::Success) << followed.message;
    EXPECT_EQ(followed.statusCode, 200);
    EXPECT_EQ(followed.body, "moved here");
    EXPECT_EQ(followed.Header("Location"), nullptr);  // only the final answer's fields

    // A followed redirect never leaves http and https.
    HttpRequest toFile = HttpRequest::Get(server.Url("/to-file"));
    toFile.followRedirects = true;
    const HttpResponse refused = SendAndWait(toFile);
    // The kind differs from that of a file address given directly: the request itself was valid
    // and only the server's answer led out of HTTP, so this is a protocol error and not an invalid
    // request.
    EXPECT_EQ(refused.result, HttpResult::ProtocolError) << refused.message;
    EXPECT_TRUE(refused.body.empty());
}

TEST_F(Http, AnswerArrivesOnTheMainThreadInAFrameAndNotBefore) {
    // Records where and when the callback ran. The phase starts as Input, which is not the
    // expected one, so a value that was never written fails the check.
    struct Seen {
        int calls = 0;
        std::thread::id thread;
        bool inFrame = false;
        engine::FramePhase phase = engine::FramePhase::Input;
        int64_t frame = 0;
    };
    // A refused request is known to fail without any network traffic, yet it has to take the same
    // route through the queue. Callers can then count on the callback not running inside Send.
    for (const bool refusedAtOnce : {false, true}) {
        SCOPED_TRACE(refusedAtOnce ? "refused request" : "answered request");
        Seen seen;
        engine::Runtime& runtime = rt.Runtime();
        const HttpRequest request =
            HttpRequest::Get(refusedAtOnce ? "file:///etc/passwd" : server.Url("/time"));
        engine::HttpOperation operation = Client().Send(request, [&](const HttpResponse&) {
            ++seen.calls;
            seen.thread = std::this_thread::get_id();
            seen.inFrame = runtime.InFrame();
            seen.phase = runtime.CurrentPhase();
            seen.frame = runtime.FrameCount();
        });
        // Wait, without stepping, until the answer is queued for the main thread.
        engine::MainThreadQueue& queue = engine::MainThreadQueue::Of(runtime);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // The deadline keeps a lost answer from hanging the test; the assertion that follows then
        // reports it.
        while (queue.PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(queue.PendingCount(), 1u);
        // A short pause gives a callback on the wrong thread the chance to show itself before the
        // counter is read.
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(seen.calls, 0);
        // A request counts as in flight until its answer is delivered, not merely until it has
        // arrived.
        EXPECT_FALSE(operation.IsDone());
        EXPECT_EQ(Client().InFlightCount(), 1u);

        const int64_t before = runtime.FrameCount();
        rt.Step();
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.thread, std::this_thread::get_id());
        EXPECT_TRUE(seen.inFrame);
        // Delivery belongs to the Commit phase of the first frame stepped after the answer was
        // queued, hence also the count of one more than before.
        EXPECT_EQ(seen.phase, engine::FramePhase::Commit);
        EXPECT_EQ(seen.frame, before + 1);
        EXPECT_TRUE(operation.IsDone());
        EXPECT_EQ(operation.Response().result,
                  refusedAtOnce ? HttpResult::InvalidRequest : HttpResult::Success);
        EXPECT_EQ(Client().InFlightCount(), 0u);
        // Further frames must not deliver the same answer again.
        rt.StepFrames(3);
        EXPECT_EQ(seen.calls, 1);
    }
}

TEST_F(Http, NotReachableNetworkFailsWithoutTouchingIt) {
    EXPECT_EQ(engine::Network::Reachability(), engine::NetworkReachability::Reachable);
    // Sets the state by hand, so the test does not depend on the machine's real connection.
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(engine::Network::IsReachable());

    const HttpResponse background = SendAndWait(HttpRequest::Get(server.Url("/time")));
    EXPECT_EQ(background.result, HttpResult::ConnectionError);
    EXPECT_EQ(background.message, "the network is not reachable");
    const HttpResponse blocking = Client().SendBlocking(HttpRequest::Get(server.Url("/time")));
    EXPECT_EQ(blocking.result, HttpResult::ConnectionError);
    EXPECT_EQ(server.RequestCount(), 0);

    // Sending works again as soon as the state is set back, so the client reads it per request and
    // does not remember the earlier failure.
    engine::Network::SetReachability(engine::NetworkReachability::Reachable);
    EXPECT_EQ(Client().SendBlocking(HttpRequest::Get(server.Url("/time"))).result,
              HttpResult::Success);
}

TEST_F(Http, ReachabilityBelongsToTheRuntime) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    {
        // The static Network calls act on the runtime created last while it lives. The second one
        // starts out reachable, and once it is gone the first one's setting shows through
        // unchanged.
        testing_support::TestRuntime other;
        EXPECT_TRUE(engine::Network::IsReachable());
    }
    EXPECT_FALSE(engine::Network::IsReachable());
}

TEST_F(Http, CancelledRequestNeverCallsBack) {
    int calls = 0;
    engine::HttpOperation operation = Client().Send(HttpRequest::Get(server.Url("/hang"), 0.3),
                                                    [&](const HttpResponse&) { ++calls; });
    // Waits until the server has the request, so the cancel meets one that is really on the wire
    // and not one yet to be started.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    operation.Cancel();
    EXPECT_TRUE(operation.IsCancelled());
    // Cancelling takes the request off the count at once, without waiting for a frame or for the
    // transfer to end.
    EXPECT_EQ(Client().InFlightCount(), 0u);
    rt.StepFrames(3);
    // The request's limit is 300 ms, so by now a time-out answer would have been queued; the
    // frames after it would deliver it if cancelling had not cut the callback off.
    std::this_thread::sleep_for(400ms);  // past the time-out
    rt.StepFrames(3);
    EXPECT_EQ(calls, 0);
    // Cancelled and done are separate states: done means that an answer was delivered.
    EXPECT_FALSE(operation.IsDone());
}

TEST_F(Http, EveryRequestHasAFiniteTimeOut) {
    struct Case {
        double given;
        double used;
    };
    // Zero, negative, NaN and infinite limits all fall back to the default, while a finite but
    // huge one is cut to the maximum. NaN needs its own row because every ordered comparison with
    // it is false, so a test for values at or below zero would miss it.
    const Case cases[] = {
        {0.3, 0.3},
        {0.0, HttpRequest::kDefaultTimeoutSeconds},
        {-1.0, HttpRequest::kDefaultTimeoutSeconds},
        {std::nan(""), HttpRequest::kDefaultTimeoutSeconds},
        {std::numeric_limits<double>::infinity(), HttpRequest::kDefaultTimeoutSeconds},
        {1e12, HttpRequest::kMaxTimeoutSeconds}};
    for (const Case& c : cases) {
        HttpRequest request;
        request.timeoutSeconds = c.given;
        EXPECT_EQ(request.EffectiveTimeoutSeconds(), c.used) << c.given;
    }
    EXPECT_EQ(HttpRequest{}.timeoutSeconds, 10.0);
}

TEST(HttpShutdown, DestroyingTheRuntimeWithRequestsInFlightNeverCallsBack) {
    testing_support::LoopbackHttpServer server;
    server.Route("/hang", HttpReply::Of(HttpReply::Kind::Hang));
    server.Route("/time", HttpReply::Status(200, "hello", {{"Date", kDate}}));
    // Held by pointer so that the test can destroy it midway, while the server, declared earlier,
    // outlives it.
    auto rt = std::make_unique<testing_support::TestRuntime>();
    HttpClient& client = HttpClient::Of(rt->Runtime());
    // Both callbacks hold a copy of this pointer, so its use count tells whether they still exist.
    auto payload = std::make_shared<int>(0);
    int calls = 0;
    // One still on the wire, one answered and waiting in the main-thread queue.
    client.Send(HttpRequest::Get(server.Url("/hang"), 30.0),
                [&calls, payload](const HttpResponse&) { ++calls; });
    client.Send(HttpRequest::Get(server.Url("/time"), 30.0),
                [&calls, payload](const HttpResponse&) { ++calls; });
    // Both requests must have reached the server first, or the shutdown might meet one that had
    // not yet gone out. The handles returned by Send were dropped, and the requests carry on
    // without them.
    ASSERT_TRUE(server.WaitForRequests(2, 5s));
    engine::MainThreadQueue& queue = engine::MainThreadQueue::Of(rt->Runtime());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (queue.PendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // Exactly one is queued: the answered one, which stays there because no frame is stepped.
    ASSERT_EQ(queue.PendingCount(), 1u);

    const auto start = std::chrono::steady_clock::now();
    rt.reset();
    // Both limits are 30 seconds, so a quick end shows that the hanging transfer was broken off
    // and not waited out.
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(payload.use_count(), 1);  // the completions were destroyed, not kept
}

}  // namespace
