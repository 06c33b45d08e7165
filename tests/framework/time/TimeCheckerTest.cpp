/*
 * Runs a day clock against a loopback server and checks the day events, the countdown and the two
 * stored keys that come out of it. A test sets the server's time with Serve and perhaps old keys
 * with Store, spawns a checker, and steps frames: the first frame makes a blocking check, and
 * later ones count time locally and ask the server again when a boundary is reached.
 * DailyAccessTime holds the next boundary, and DayCount the number that the next new day will get,
 * so the current day is one less. The answers come in real time while the clock moves by simulated
 * frames, so tests that wait for a later check poll with StepUntil.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"
#include "framework/time/KV_InternetTime.h"
#include "framework/time/KV_TimeChecker.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTime;
using engine::DateTimeKind;
using engine::PersistentPrefs;
using engine::TimeSpan;
using Kelvane::Utility::KV_InternetTime;
using Kelvane::Utility::KV_TimeChecker;
using testing_support::HttpReply;

// The seconds default to zero because the boundaries and server times here mostly fall on whole
// minutes.
DateTime Utc(int year, int month, int day, int hour, int minute, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

// One NewDay event as a handler heard it. The boundary is the stored one that was passed, not the
// time of the check: a boundary of 03/09 20:00 found on 03/10 at 08:00 is heard as 03/09 20:00.
// The two agree when no readable boundary was stored. The defaulted comparison lets a test compare
// whole lists, so a surplus event fails as well as a missing one.
struct NewDayHeard {
    DateTime boundary;
    int32_t day;
    bool operator==(const NewDayHeard&) const = default;
};

// A main scene with a time checker whose time host is a loopback server,
// on a fresh data folder. Frames of whole seconds keep the clock exact.
class TimeChecker : public testing::Test {
  protected:
    // The handlers are added before any checker is spawned, so the events of the very first check
    // are recorded too.
    TimeChecker() {
        dir.UseIn(rt.Runtime());
        UseTimeHost(rt);
        KV_TimeChecker::NewDay().Add(engine::Delegate<DateTime, int32_t>::Lambda(
            this, [this](DateTime boundary, int32_t day) {
                newDays.push_back({boundary, day});
            }));
        KV_TimeChecker::TimeChecked().Add(engine::Delegate<DateTime>::Lambda(
            this, [this](DateTime time) { checks.push_back(time); }));
    }

    // The settings are a service of one runtime, so a test that makes a runtime of its own has to
    // call this for it as well. All of them then share the fixture's server and its request count.
    void UseTimeHost(testing_support::SceneRuntime& runtime) {
        auto& settings = runtime.Runtime().Service<Kelvane::Utility::KV_InternetTimeSettings>();
        settings.address = server.Url("/");
        // Real seconds, not frame time: this bounds how long a blocking check can hold up a test
        // when no answer comes.
        settings.timeoutSeconds = 0.5;
    }

    // The time travels in the Date header alone; the body is empty. An HTTP date has whole
    // seconds, so the times served here have no fraction. The served time stands still until the
    // next call replaces the route.
    void Serve(DateTime time) {
        server.Route("/", HttpReply::Status(200, "", {{"Date", time.ToHttpDate()}}));
    }
    // Call this before the frame that runs the checker's Start, which reads the keys. The boundary
    // is written as month/day/year and a 24-hour time. The count belongs to the day that begins at
    // that boundary: with 4 stored and the boundary still ahead, Day is 3.
    void Store(const std::string& boundary, int32_t dayCount) {
        PersistentPrefs::SetString("DailyAccessTime", boundary);
        PersistentPrefs::SetInt("DayCount", dayCount);
    }

    // Adds the checker; its Start (the first, blocking check) runs in the
    // next frame.
    KV_TimeChecker& AddChecker() {
        // Spawning does not run Start yet, so a listener added right after it still hears the
        // first initialization.
        KV_TimeChecker& checker = rt.Spawn<KV_TimeChecker>("TimeChecker");
        checker.onInitialized.AddListener([this] { ++initializedCount; });
        return checker;
    }

    // Steps frames until the condition holds, or returns false once the bound has passed in real
    // time. The condition is tested before each step, so one that already holds costs no frame.
    // Each pass moves the simulated clock by a second and the number of passes varies, so don't
    // compare CurrentTime for an exact value afterwards.
    bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            // Looked at only after the condition has failed, so a condition met by the last frame
            // still counts as success.
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt.Step(1.0);
            // Gives the server and the socket real time to work; without it the loop would run
            // through many simulated seconds before an answer could arrive.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Everything the runtime's handlers write to outlives the runtime.
    testing_support::TempDataDir dir;
    testing_support::LoopbackHttpServer server;
    std::vector<NewDayHeard> newDays;
    std::vector<DateTime> checks;
    int initializedCount = 0;
    // Must stay the last member: C++ destroys members in reverse order, so the runtime goes before
    // the lists, the counter and the server that its handlers and requests use.
    testing_support::SceneRuntime rt;
};

// With nothing stored, the time of the check becomes the first boundary and the day is 1. The next
// boundary is a day later, so 03/10 14:05 stores 03/11 14:05 and the count 2.
TEST_F(TimeChecker, FirstRunOnlineStartsDayOneAtTheTimeOfTheCheck) {
    const DateTime now = Utc(2026, 3, 10, 14, 5);
    Serve(now);
    // The device clock says something else entirely; it is never read.
    rt.Clock().SetUtcTicks(Utc(2031, 7, 1, 3, 0).Ticks());
    KV_TimeChecker& checker = AddChecker();
    rt.Step(1.0);

    EXPECT_EQ(newDays, (std::vector<NewDayHeard>{{now, 1}}));
    EXPECT_EQ(checks, std::vector<DateTime>{now});
    EXPECT_EQ(KV_TimeChecker::Day(), 1);
    EXPECT_TRUE(KV_TimeChecker::StartedOnNewDay());
    EXPECT_EQ(PersistentPrefs::GetString("DailyAccessTime"), "03/11/2026 14:05:00");
    EXPECT_EQ(PersistentPrefs::GetInt("DayCount"), 2);
    EXPECT_TRUE(checker.Initialized());
    EXPECT_FALSE(checker.Checking());
    EXPECT_EQ(initializedCount, 1);
    EXPECT_EQ(KV_TimeChecker::TimeUntilNextDay(), TimeSpan(24, 0, 0));

    // Three frames of one second bring the countdown from 24:00:00 to 23:59:57. The request count
    // of 1 below shows that the clock advanced by itself, without asking the server again.
    rt.StepFrames(3, 1.0);
    EXPECT_EQ(KV_TimeChecker::CurrentTime(), now + TimeSpan(0, 0, 3));
    EXPECT_EQ(KV_TimeChecker::TimeUntilNextDay(), TimeSpan(23, 59, 57));
    EXPECT_EQ(newDays.size(), 1u);
    EXPECT_EQ(server.RequestCount(), 1);
}

// What one check makes of a stored boundary and counter.
TEST_F(TimeChecker, StoredBoundaryDecidesWhetherACheckIsANewDay) {
    // The stored pair goes in, and the events, the new pair and the current day come out. In all
    // the cases the day is one less than the count left in the preferences.
    struct Case {
        const char* name;
        const char* storedBoundary;
        int32_t storedCount;
        DateTime check;
        std::vector<NewDayHeard> heard;
        const char* nextBoundary;
        int32_t nextCount;
        int32_t day;
    };
    // A boundary that has been reached moves to the day after the date of the check and keeps its
    // time of day. A 20:00 boundary checked on 03/10 at 08:00 goes to 03/11 20:00, which is 36
    // hours ahead. However many days were missed, the count rises by one, and a check at the very
    // second of the boundary already counts as reaching it.
    const Case cases[] = {
        {"BoundaryYesterdayEveningCheckThisMorning",
         "03/09/2026 20:00:00",
         5,
         Utc(2026, 3, 10, 8, 0),
         {{Utc(2026, 3, 9, 20, 0), 5}},
         "03/11/2026 20:00:00",
         6,
         5},
        {"ThreeDaysOffline",
         "03/07/2026 14:05:00",
         3,
         Utc(2026, 3, 10, 16, 30),
         {{Utc(2026, 3, 7, 14, 5), 3}},
         "03/11/2026 14:05:00",
         4,
         3},
        {"CheckExactlyAtTheBoundary",
         "03/10/2026 14:05:00",
         2,
         Utc(2026, 3, 10, 14, 5),
         {{Utc(2026, 3, 10, 14, 5), 2}},
         "03/11/2026 14:05:00",
         3,
         2},
        {"CheckBeforeTheBoundary",
         "03/10/2026 14:05:00",
         4,
         Utc(2026, 3, 10, 10, 0),
         {},
         "03/10/2026 14:05:00",
         4,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the runtime, so the list that the handler writes to is destroyed after
        // it.
        std::vector<NewDayHeard> heard;
        testing_support::TempDataDir caseDir;
        testing_support::SceneRuntime caseRt;
        caseDir.UseIn(caseRt.Runtime());
        UseTimeHost(caseRt);
        KV_TimeChecker::NewDay().Add(
            engine::Delegate<DateTime, int32_t>::Lambda(&heard, [&heard](DateTime b, int32_t d) {
                heard.push_back({b, d});
            }));
        // Written after the case's own folder is in use and before the first frame, so that Start
        // finds these keys and not those of the case before.
        Store(c.storedBoundary, c.storedCount);
        Serve(c.check);

        caseRt.Spawn<KV_TimeChecker>("TimeChecker");
        caseRt.Step(1.0);

        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(KV_TimeChecker::StartedOnNewDay(), !c.heard.empty());
        EXPECT_EQ(PersistentPrefs::GetString("DailyAccessTime"), c.nextBoundary);
        EXPECT_EQ(PersistentPrefs::GetInt("DayCount"), c.nextCount);
        EXPECT_EQ(KV_TimeChecker::Day(), c.day);
        // The frame that runs the blocking check adds none of its own second to the clock, so the
        // served time can be compared exactly.
        EXPECT_EQ(KV_TimeChecker::CurrentTime(), c.check);
    }
}

// The check at 10:00 is 4:05:00 short of the 14:05 boundary, so the stored keys stand and the
// checker is initialized without a new day.
TEST_F(TimeChecker, BeforeTheBoundaryNothingHappensAndTheCountdownRunsDown) {
    Store("03/10/2026 14:05:00", 4);
    Serve(Utc(2026, 3, 10, 10, 0));
    KV_TimeChecker& checker = AddChecker();
    rt.Step(1.0);
    EXPECT_TRUE(newDays.empty());
    EXPECT_FALSE(KV_TimeChecker::StartedOnNewDay());
    EXPECT_EQ(initializedCount, 1);
    EXPECT_TRUE(checker.Initialized());
    EXPECT_EQ(KV_TimeChecker::TimeUntilNextDay(), TimeSpan(4, 5, 0));

    rt.Step(10.0);
    EXPECT_EQ(KV_TimeChecker::TimeUntilNextDay(), TimeSpan(4, 4, 50));
    // 14690 seconds, exactly what is left after the ten-second frame, so the countdown lands on
    // zero.
    rt.Step(4 * 3600.0 + 4 * 60.0 + 50.0);
    EXPECT_EQ(KV_TimeChecker::TimeUntilNextDay(), TimeSpan::Zero());
    // Running down to zero does not raise the event by itself: a new day needs an answer from the
    // server.
    EXPECT_TRUE(newDays.empty());
    EXPECT_EQ(server.RequestCount(), 1);
}

// A boundary that can't be read is replaced by the time of the check, as on a first run, but the
// stored count is still used: the new day is 7 and not 1.
TEST_F(TimeChecker, UnreadableStoredBoundaryCountsAsAbsent) {
    // Each case writes the key through a function, because one of them stores it as an int and not
    // as text.
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    const Case cases[] = {
        {"NotADate", [] { PersistentPrefs::SetString("DailyAccessTime", "not a date"); }},
        {"NoSuchDay", [] { PersistentPrefs::SetString("DailyAccessTime", "02/30/2026 10:00:00"); }},
        {"Empty", [] { PersistentPrefs::SetString("DailyAccessTime", ""); }},
        {"WrittenAsAnInt", [] { PersistentPrefs::SetInt("DailyAccessTime", 20260310); }},
    };
    // The odd seconds show that the new boundary takes over the full time of the check, down to
    // 09:30:15.
    const DateTime now = Utc(2026, 3, 10, 9, 30, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NewDayHeard> heard;
        testing_support::TempDataDir caseDir;
        testing_support::SceneRuntime caseRt;
        caseDir.UseIn(caseRt.Runtime());
        UseTimeHost(caseRt);
        KV_TimeChecker::NewDay().Add(
            engine::Delegate<DateTime, int32_t>::Lambda(&heard, [&heard](DateTime b, int32_t d) {
                heard.push_back({b, d});
            }));
        c.store();
        PersistentPrefs::SetInt("DayCount", 7);
        Serve(now);

        caseRt.Spawn<KV_TimeChecker>("TimeChecker");
        caseRt.Step(1.0);

        EXPECT_EQ(heard, (std::vector<NewDayHeard>{{now, 7}}));
        EXPECT_EQ(PersistentPrefs::GetString("DailyAccessTime"), "03/11/2026 09:30:15");
        EXPECT_EQ(PersistentPrefs::GetInt("DayCount"), 8);
        EXPECT_EQ(KV_TimeChecker::Day(), 7);
    }
}

// The server closes each connection without an answer. The first failure is the blocking check in
// Start, and the later ones are requests started from the frames.
TEST_F(TimeChecker, OfflineFromTheStartTheClockKeepsAskingOneRequestAtATime) {
    server.Route("/", HttpReply::Of(HttpReply::Kind::CloseAtOnce));
    KV_TimeChecker& checker = AddChecker();
    rt.Step(1.0);
    EXPECT_FALSE(checker.Initialized());

    // Every failure is followed by the next request; never two at once.
    engine::HttpClient& client = engine::HttpClient::Of(rt.Runtime());
    // The condition also serves as a check on every pass that no more than one request is in
    // flight. Waiting for four requests makes sure that several failures have been followed by a
    // new attempt.
    ASSERT_TRUE(StepUntil([&] {
        EXPECT_LE(client.InFlightCount(), 1u);
        return server.RequestCount() >= 4;
    }));
    EXPECT_TRUE(newDays.empty());
    EXPECT_TRUE(checks.empty());
    EXPECT_EQ(initializedCount, 0);
    EXPECT_EQ(KV_TimeChecker::Day(), 1);
    // A failed check writes neither key, so the first answer that arrives is still treated as a
    // first run.
    EXPECT_FALSE(PersistentPrefs::HasKey("DailyAccessTime"));
    EXPECT_FALSE(PersistentPrefs::HasKey("DayCount"));
    EXPECT_EQ(KV_TimeChecker::TimeUntilNextDay(), TimeSpan::Zero());
    // Without a server time the clock counts the runtime's unscaled time from the minimum date, so
    // it moves but shows no real date.
    EXPECT_EQ(KV_TimeChecker::CurrentTime(),
              DateTime::MinValue().AddSeconds(rt.Runtime().UnscaledTime()));

    // The host comes back: one new day, then the clock stops asking.
    const DateTime online = Utc(2026, 3, 10, 7, 45);
    Serve(online);
    ASSERT_TRUE(StepUntil([&] { return !newDays.empty(); }));
    EXPECT_EQ(newDays, (std::vector<NewDayHeard>{{online, 1}}));
    EXPECT_EQ(initializedCount, 1);
    // Taken once the new day has been raised. The next boundary is then a day away, so thirty
    // further seconds must add no request.
    const int requests = server.RequestCount();
    rt.StepFrames(30, 1.0);
    EXPECT_EQ(server.RequestCount(), requests);
    EXPECT_EQ(newDays.size(), 1u);
}

// Here the connection itself is refused, where the test above has a server that accepts and then
// closes.
TEST_F(TimeChecker, NoServerAtAllLeavesTheClockRunningFromTheMinimumTime) {
    testing_support::RefusingPort refusing;
    // Replaces the address set by the fixture, and must do so before the first frame, which
    // already makes a request.
    KV_InternetTime::Settings().address = refusing.Url("/");
    KV_TimeChecker& checker = AddChecker();
    rt.StepFrames(20, 1.0);
    EXPECT_FALSE(checker.Initialized());
    EXPECT_TRUE(newDays.empty());
    // Twenty frames of one second, all failing, still add up to exactly 20 seconds: failed checks
    // neither stop the clock nor set it back.
    EXPECT_EQ(KV_TimeChecker::CurrentTime(), DateTime::MinValue().AddSeconds(20.0));
    EXPECT_FALSE(PersistentPrefs::HasKey("DailyAccessTime"));
}

// The server takes the request and never answers, so only the timeout of 0.2 seconds ends the
// blocking check.
TEST_F(TimeChecker, ABlockingCheckThatTimesOutReportsNothing) {
    server.Route("/", HttpReply::Of(HttpReply::Kind::Hang));
    KV_InternetTime::Settings().timeoutSeconds = 0.2;
    KV_TimeChecker& checker = AddChecker();
    const auto start = std::chrono::steady_clock::now();
    rt.Step(1.0);
    // Measured on the real clock, since the frame's one second is simulated. The limit is ten
    // times the timeout, to leave room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(checker.Initialized());
    EXPECT_TRUE(checks.empty());
    // The frame's Update found no boundary and started the next request.
    EXPECT_TRUE(checker.Checking());
}

TEST_F(TimeChecker, DaysPassingDuringPlayRaiseOneNewDayPerCheck) {
    Serve(Utc(2026, 3, 10, 14, 5));
    AddChecker();
    rt.Step(1.0);
    ASSERT_EQ(newDays.size(), 1u);

    // The local countdown reaches the boundary; the check it starts finds the
    // next day.
    Serve(Utc(2026, 3, 11, 14, 5, 1));
    rt.Step(24 * 3600.0);
    // No second event yet: this check does not block the frame, and its answer is taken in by a
    // later one.
    EXPECT_EQ(newDays.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return newDays.size() == 2; }));
    // The event carries the boundary at 14:05:00, although the server said 14:05:01.
    EXPECT_EQ(newDays.back(), (NewDayHeard{Utc(2026, 3, 11, 14, 5), 2}));
    EXPECT_EQ(KV_TimeChecker::Day(), 2);
    EXPECT_EQ(PersistentPrefs::GetString("DailyAccessTime"), "03/12/2026 14:05:00");
    EXPECT_EQ(PersistentPrefs::GetInt("DayCount"), 3);

    // Five days later by the server: still one event, the counter one up.
    Serve(Utc(2026, 3, 17, 9, 0));
    rt.Step(24 * 3600.0);
    ASSERT_TRUE(StepUntil([&] { return newDays.size() == 3; }));
    // Ten more frames give a wrongly repeated event for the skipped days the chance to show up.
    rt.StepFrames(10, 1.0);
    ASSERT_EQ(newDays.size(), 3u);
    EXPECT_EQ(newDays.back(), (NewDayHeard{Utc(2026, 3, 12, 14, 5), 3}));
    EXPECT_EQ(KV_TimeChecker::Day(), 3);
    EXPECT_EQ(PersistentPrefs::GetString("DailyAccessTime"), "03/18/2026 14:05:00");
    EXPECT_EQ(PersistentPrefs::GetInt("DayCount"), 4);
    // From 03/17 09:00 to 03/18 14:05 is 29 hours and 5 minutes, less the few frames stepped
    // since, so the countdown can exceed a day.
    EXPECT_GT(KV_TimeChecker::TimeUntilNextDay(), TimeSpan(24, 0, 0));
}

// Regaining focus runs a blocking check inside the call: the second check is recorded without a
// frame being stepped. Losing focus checks nothing.
TEST_F(TimeChecker, RegainingFocusChecksAtOnce) {
    Serve(Utc(2026, 3, 10, 14, 5));
    AddChecker();
    rt.Step(1.0);

    Serve(Utc(2026, 3, 13, 18, 0));
    rt.Scenes().SetApplicationFocused(false);
    EXPECT_EQ(checks.size(), 1u);
    rt.Scenes().SetApplicationFocused(true);
    EXPECT_EQ(checks.size(), 2u);
    EXPECT_EQ(newDays.back(), (NewDayHeard{Utc(2026, 3, 11, 14, 5), 2}));
    EXPECT_EQ(KV_TimeChecker::CurrentTime(), Utc(2026, 3, 13, 18, 0));
    // Initialization is reported by the first successful check only, not by each one.
    EXPECT_EQ(initializedCount, 1);
}

// The second instance reads back the boundary 03/11 14:05 and the count 2. At 20:00 on 03/10 the
// boundary is still ahead, so the day is 2 - 1 = 1 and no event is raised. StartedOnNewDay, which
// was true for the first instance, is set anew.
TEST_F(TimeChecker, ALaterInstanceRereadsTheKeysAndFindsTheSameDay) {
    Serve(Utc(2026, 3, 10, 14, 5));
    KV_TimeChecker& first = AddChecker();
    rt.Step(1.0);
    engine::Destroy(&first.GetGameObject());
    rt.Step(1.0);

    Serve(Utc(2026, 3, 10, 20, 0));
    KV_TimeChecker& second = AddChecker();
    rt.Step(1.0);
    EXPECT_TRUE(second.Initialized());
    // Each instance reports its own initialization, so the shared counter reaches 2.
    EXPECT_EQ(initializedCount, 2);
    EXPECT_EQ(newDays.size(), 1u);
    EXPECT_FALSE(KV_TimeChecker::StartedOnNewDay());
    EXPECT_EQ(KV_TimeChecker::Day(), 1);
    EXPECT_EQ(KV_TimeChecker::CurrentTime(), Utc(2026, 3, 10, 20, 0));
}

// Sessions of the app, one after the other, on the same data folder.
TEST_F(TimeChecker, ANewRunContinuesTheStoredDays) {
    struct Seen {
        std::vector<NewDayHeard> heard;
        int32_t day;
        bool startedOnNewDay;
    };
    // Runs one session in a runtime of its own. The data folder is what carries the days over, so
    // a later session knows only what an earlier one stored. The results are read through the
    // statics while the session's runtime is still alive, and handed back as plain values.
    auto session = [this](DateTime serverTime) {
        Seen seen{};
        testing_support::SceneRuntime app;
        dir.UseIn(app.Runtime());
        UseTimeHost(app);
        KV_TimeChecker::NewDay().Add(
            engine::Delegate<DateTime, int32_t>::Lambda(&seen, [&seen](DateTime b, int32_t d) {
                seen.heard.push_back({b, d});
            }));
        Serve(serverTime);
        app.Spawn<KV_TimeChecker>("TimeChecker");
        app.Step(1.0);
        seen.day = KV_TimeChecker::Day();
        seen.startedOnNewDay = KV_TimeChecker::StartedOnNewDay();
        return seen;
    };

    const Seen first = session(Utc(2026, 3, 10, 14, 5));
    EXPECT_EQ(first.heard, (std::vector<NewDayHeard>{{Utc(2026, 3, 10, 14, 5), 1}}));

    // 03/11 15:00 is past the boundary of 14:05 that the first session stored, so day 2 begins,
    // and 03/12 14:05 is stored with the count 3.
    const Seen second = session(Utc(2026, 3, 11, 15, 0));
    EXPECT_EQ(second.heard, (std::vector<NewDayHeard>{{Utc(2026, 3, 11, 14, 5), 2}}));
    EXPECT_EQ(second.day, 2);
    EXPECT_TRUE(second.startedOnNewDay);

    // Still day 2, before the next boundary: Day reads the stored day, not 1.
    const Seen third = session(Utc(2026, 3, 12, 9, 0));
    EXPECT_TRUE(third.heard.empty());
    EXPECT_EQ(third.day, 2);
    EXPECT_FALSE(third.startedOnNewDay);
    // The third session raised nothing, so both keys are as the second one left them.
    EXPECT_EQ(PersistentPrefs::GetInt("DayCount"), 3);
    EXPECT_EQ(PersistentPrefs::GetString("DailyAccessTime"), "03/12/2026 14:05:00");
}

// Covers the order among timers due in the same frame, timers without a callback, and a timer
// added from within a callback.
TEST_F(TimeChecker, TimersFireOnceEachNewestFirstAmongThoseDue) {
    Serve(Utc(2026, 3, 10, 14, 5));
    AddChecker();
    rt.Step(1.0);

    std::vector<std::string> fired;
    // The name is captured by value, because the callback runs long after the argument is gone.
    auto note = [&fired](std::string name) { return [&fired, name] { fired.push_back(name); }; };
    KV_TimeChecker::SetTimer(TimeSpan(0, 0, 10), note("A"));
    KV_TimeChecker::SetTimer(TimeSpan(0, 0, 30), note("B"));
    // Given as a point in time and not as a span, but due at the same moment as A.
    KV_TimeChecker::SetTimer(KV_TimeChecker::CurrentTime() + TimeSpan(0, 0, 10), note("C"));
    KV_TimeChecker::SetTimer(TimeSpan(0, 0, 5), nullptr);
    KV_TimeChecker::SetTimer(TimeSpan(0, 0, 10), [&] {
        fired.push_back("D");
        // Added while the timers fire: looked at from the next frame on,
        // even though it is already due.
        KV_TimeChecker::SetTimer(TimeSpan::Zero(), note("E"));
    });

    // The one without a callback is due first and simply goes.
    rt.Step(9.0);
    EXPECT_TRUE(fired.empty());
    // Five timers were set; the one without a callback was due after 5 seconds and is gone, which
    // leaves A, B, C and D.
    EXPECT_EQ(KV_TimeChecker::State().timers.size(), 4u);
    rt.Step(1.0);
    // D, C and A are all due at 10 seconds and fire in the reverse of the order they were added
    // in. E, added by D, has to wait for the next frame.
    EXPECT_EQ(fired, (std::vector<std::string>{"D", "C", "A"}));
    rt.Step(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"D", "C", "A", "E"}));
    rt.Step(20.0);
    // By now 31 seconds have passed and B has fired; the extra frames show that no timer fires
    // twice.
    rt.StepFrames(5, 1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"D", "C", "A", "E", "B"}));
    EXPECT_TRUE(KV_TimeChecker::State().timers.empty());
}

TEST_F(TimeChecker, DeactivatedDuringACheckItChecksAgainOnceActive) {
    Serve(Utc(2026, 3, 10, 14, 5));
    KV_TimeChecker& checker = AddChecker();
    rt.Step(1.0);

    server.Route("/", HttpReply::Of(HttpReply::Kind::Hang));
    // One second past the boundary, so the frame starts a check, which then hangs.
    rt.Step(24 * 3600.0 + 1.0);
    ASSERT_TRUE(checker.Checking());
    checker.GetGameObject().SetActive(false);
    // Deactivating gives up the pending check at once. If it stayed pending, the checks after
    // reactivation would be refused.
    EXPECT_FALSE(checker.Checking());

    Serve(Utc(2026, 3, 11, 14, 6));
    checker.GetGameObject().SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return newDays.size() == 2; }));
    EXPECT_EQ(newDays.back(), (NewDayHeard{Utc(2026, 3, 11, 14, 5), 2}));
}

// While a check is pending, a second asynchronous one, a blocking one and the one on focus are all
// dropped and not queued.
TEST_F(TimeChecker, ScriptedChecksAreRefusedWhileOneIsPending) {
    Serve(Utc(2026, 3, 10, 14, 5));
    KV_TimeChecker& checker = AddChecker();
    rt.Step(1.0);
    ASSERT_EQ(server.RequestCount(), 1);

    checker.CheckAsync();
    EXPECT_TRUE(checker.Checking());
    checker.CheckAsync();
    checker.CheckNotAsync();
    rt.Scenes().SetApplicationFocused(true);
    ASSERT_TRUE(StepUntil([&] { return !checker.Checking(); }));
    // One request from Start and one from the first CheckAsync; the three attempts in between sent
    // nothing.
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_EQ(checks.size(), 2u);

    // With nothing pending any more, the blocking check is accepted and has its result before it
    // returns.
    checker.CheckNotAsync();
    EXPECT_EQ(checks.size(), 3u);
}

}  // namespace
