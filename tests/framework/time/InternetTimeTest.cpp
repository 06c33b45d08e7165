/*
 * Checks a clock that takes the current time from the Date header of an HTTP answer, using a
 * server on the local machine. The fixture points the shared settings at that server and shortens
 * the timeout; a test sets the reply with Serve and then asks for the time. The blocking form
 * returns its result directly. The asynchronous form delivers it while frames are stepped, which
 * StepUntil does with a time limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/time/DateTime.h"
#include "framework/time/KV_InternetTime.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestRuntime.h"

namespace {

using namespace std::chrono_literals;
using Kelvane::Utility::KV_InternetTime;
using Kelvane::Utility::KV_InternetTimeTask;
using testing_support::HttpReply;

// Whole seconds, because an HTTP date carries no fractions and the value must come back exactly
// equal.
const engine::DateTime kServerTime(2026, 3, 10, 14, 5, 0, engine::DateTimeKind::Utc);

class InternetTime : public testing::Test {
  protected:
    InternetTime() {
        // The settings are reached through a static call and some tests change the address, so
        // each test sets them again.
        KV_InternetTime::Settings().address = server.Url("/");
        // Short, so that the cases with a hanging server finish quickly.
        KV_InternetTime::Settings().timeoutSeconds = 0.3;
    }

    void Serve(HttpReply reply) { server.Route("/", std::move(reply)); }

    // Runs frames until the condition holds and returns false once the bound has passed, so a lost
    // callback fails the test instead of blocking it. The condition is checked before the first
    // frame.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt.Step();
            // Lets real time pass between frames, as the answer comes over a socket and not from
            // the frame count.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Keeps the expected warnings about bad answers out of the output.
    engine::LogCapture quiet;
    testing_support::LoopbackHttpServer server;
    testing_support::TestRuntime rt;
};

struct AnswerCase {
    const char* name;
    HttpReply reply;
    bool accepted;
};

std::vector<AnswerCase> AnswerCases() {
    const std::string date = kServerTime.ToHttpDate();
    // What decides is a Date header that can be read, not the status: 500 and 301 count with one,
    // and 200 fails without.
    return {
        {"DateHeader", HttpReply::Status(200, "page", {{"Date", date}}), true},
        {"ServerErrorWithDate", HttpReply::Status(500, "", {{"Date", date}}), true},
        {"RedirectWithDate", HttpReply::Status(301, "", {{"Location", "/x"}, {"Date", date}}),
         true},
        {"NoDateHeader", HttpReply::Status(200, "page"), false},
        {"ServerErrorWithoutDate", HttpReply::Status(500, "broken"), false},
        {"DateNotADate", HttpReply::Status(200, "", {{"Date", "yesterday-ish"}}), false},
        {"Garbage", HttpReply::Of(HttpReply::Kind::Garbage), false},
        {"ClosedWithoutAnswer", HttpReply::Of(HttpReply::Kind::CloseAtOnce), false},
        {"NoAnswerBeforeTimeout", HttpReply::Of(HttpReply::Kind::Hang), false},
    };
}

TEST_F(InternetTime, BlockingCheckAcceptsAnyAnswerWithADateAndNothingElse) {
    for (const AnswerCase& c : AnswerCases()) {
        SCOPED_TRACE(c.name);
        Serve(c.reply);
        // A value other than the default, so that a failed call is seen to reset it.
        engine::DateTime time(1234);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(KV_InternetTime::GetCurrentTime(time), c.accepted);
        // Ten times the timeout, which leaves room for a slow machine but still catches a call
        // that waits for the hanging server.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        if (c.accepted) {
            EXPECT_EQ(time, kServerTime);
            EXPECT_EQ(time.Kind(), engine::DateTimeKind::Utc);
        } else {
            EXPECT_EQ(time, engine::DateTime());
        }
    }
}

TEST_F(InternetTime, AsksTheConfiguredAddressWithOneGet) {
    Serve(HttpReply::Status(200, "a body nobody reads", {{"Date", kServerTime.ToHttpDate()}}));
    engine::DateTime time;
    ASSERT_TRUE(KV_InternetTime::GetCurrentTime(time));
    // Asserted before the request is indexed; it also shows that one call sends one request.
    ASSERT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/");
}

TEST_F(InternetTime, NoServerOrNoNetworkFailsWithTheDefaultTime) {
    testing_support::RefusingPort refusing;
    KV_InternetTime::Settings().address = refusing.Url("/");
    engine::DateTime time(1234);
    EXPECT_FALSE(KV_InternetTime::GetCurrentTime(time));
    EXPECT_EQ(time, engine::DateTime());

    KV_InternetTime::Settings().address = server.Url("/");
    // The server would give a good answer now, so the failure comes from the reachability alone,
    // and the count of 0 shows that nothing was sent.
    Serve(HttpReply::Status(200, "", {{"Date", kServerTime.ToHttpDate()}}));
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(KV_InternetTime::GetCurrentTime(time));
    EXPECT_EQ(server.RequestCount(), 0);

    KV_InternetTime::Settings().address = "ftp://127.0.0.1/";
    // Reachable again, so that this time the scheme of the address is what fails.
    engine::Network::SetReachability(engine::NetworkReachability::Reachable);
    EXPECT_FALSE(KV_InternetTime::GetCurrentTime(time));
}

TEST_F(InternetTime, HostWithoutUsableDateIsReportedOncePerStreakOfBadAnswers) {
    engine::LogCapture log;
    engine::DateTime time;
    Serve(HttpReply::Status(200, "page"));
    EXPECT_FALSE(KV_InternetTime::GetCurrentTime(time));
    // A second bad answer in a row adds no further warning.
    EXPECT_FALSE(KV_InternetTime::GetCurrentTime(time));
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "no Date header"), 1);

    // A good answer ends the streak, so the next bad one is reported again, with the header's
    // text.
    Serve(HttpReply::Status(200, "", {{"Date", kServerTime.ToHttpDate()}}));
    EXPECT_TRUE(KV_InternetTime::GetCurrentTime(time));
    Serve(HttpReply::Status(200, "", {{"Date", "soon"}}));
    EXPECT_FALSE(KV_InternetTime::GetCurrentTime(time));
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "\"soon\""), 1);
}

TEST_F(InternetTime, AsyncAnswerArrivesOnTheMainThreadInALaterFrame) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool accepted;
    };
    const Case cases[] = {
        {"Date", HttpReply::Status(500, "", {{"Date", kServerTime.ToHttpDate()}}), true},
        {"NoDate", HttpReply::Status(200, "page"), false},
        {"Timeout", HttpReply::Of(HttpReply::Kind::Hang), false},
    };
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.reply);
        // Empty at the start of each case, which shows whether the callback ran.
        std::optional<std::pair<bool, engine::DateTime>> heard;
        KV_InternetTimeTask task =
            KV_InternetTime::GetCurrentTimeAsync([&](bool success, engine::DateTime time) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                heard = {success, time};
            });
        // Even a quick answer has to wait for a later frame; the callback must not run inside the
        // call that starts the request.
        EXPECT_FALSE(task.IsDone());
        EXPECT_FALSE(heard.has_value());
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
        ASSERT_TRUE(heard.has_value());
        EXPECT_EQ(heard->first, c.accepted);
        EXPECT_EQ(task.Success(), c.accepted);
        EXPECT_EQ(task.Time(), c.accepted ? kServerTime : engine::DateTime());
        // The callback and the task must report the same time, which after a failure is the
        // default one.
        EXPECT_EQ(heard->second, task.Time());
    }
}

TEST_F(InternetTime, AsyncCallbackRunsWithoutTheTaskAndNotAfterCancel) {
    Serve(HttpReply::Status(200, "", {{"Date", kServerTime.ToHttpDate()}}));
    int dropped = 0;
    (void)KV_InternetTime::GetCurrentTimeAsync([&](bool, engine::DateTime) { ++dropped; });
    int cancelled = 0;
    KV_InternetTimeTask task =
        KV_InternetTime::GetCurrentTimeAsync([&](bool, engine::DateTime) { ++cancelled; });
    // Cancelling finishes the task at once, without success and without calling back.
    task.Cancel();
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Success());

    ASSERT_TRUE(StepUntil([&] { return dropped == 1; }));
    // Further frames give a late callback of the cancelled task, or a second one of the dropped
    // task, the chance to show up.
    rt.StepFrames(5);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
