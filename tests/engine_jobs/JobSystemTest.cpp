/*
 * Exercises the JobSystem worker pool and its JobHandles: which thread runs work, what waiting
 * does, when captures are released and what happens to work when the pool dies. Several tests park
 * the workers in tasks that loop until a release flag is set, wait for a started flag, and only
 * then queue more, so the later work is known to be waiting. The flag has to be set before
 * anything can finish waiting for such a task. Where the calling thread must not take part, tests
 * poll through WaitFor, because Complete may run queued work itself.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/jobs/JobSystem.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using namespace std::chrono_literals;

// Polls once per millisecond and gives up after the bound, so a job that hangs becomes a failed
// assertion instead of a test run that never ends. The condition is tested before the clock, so
// one that already holds returns true without sleeping.
template <class Predicate>
bool WaitFor(Predicate done, std::chrono::milliseconds bound = 5000ms) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(JobSystem, ScheduledTaskRunsOnAWorker) {
    engine::JobSystem jobs(2);
    std::atomic<std::thread::id> where{};
    engine::JobHandle handle = jobs.Schedule([&] { where = std::this_thread::get_id(); });
    ASSERT_TRUE(handle.IsValid());
    // Polling instead of Complete is essential: Complete could run the task on this thread, and
    // the check on the thread id below would fail.
    ASSERT_TRUE(WaitFor([&] { return handle.IsCompleted(); }));
    EXPECT_NE(where.load(), std::this_thread::get_id());
    EXPECT_FALSE(handle.WasDropped());
    handle.Complete();  // already done: returns at once
}

TEST(JobSystem, CompleteRunsWorkNobodyStartedOnTheCallingThread) {
    engine::JobSystem jobs(1);
    std::atomic<bool> started{false}, release{false};
    engine::JobHandle blocker = jobs.Schedule([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
    });
    // The only worker must be inside the blocker before the next task is queued. Otherwise that
    // worker could pick the task up and the thread check would depend on timing.
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));

    // A plain id is enough here, because the lambda runs on this thread inside Complete.
    std::thread::id where;
    engine::JobHandle queued = jobs.Schedule([&] { where = std::this_thread::get_id(); });
    EXPECT_FALSE(queued.IsCompleted());
    queued.Complete();
    EXPECT_TRUE(queued.IsCompleted());
    EXPECT_EQ(where, std::this_thread::get_id());

    // The blocker loops until this flag is set, so completing it first would wait forever.
    release = true;
    blocker.Complete();
    EXPECT_TRUE(blocker.IsCompleted());
}

TEST(JobSystem, EmptyHandleReadsCompleted) {
    // A handle without a job is not valid but counts as completed, so callers can wait on it
    // without asking first whether anything was scheduled.
    engine::JobHandle handle;
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_FALSE(handle.WasDropped());
    handle.Complete();
}

TEST(JobSystem, ParallelForCallsEveryIndexExactlyOnce) {
    struct Case {
        int count;
        int batch;
        bool poll;  // wait by polling IsCompleted instead of Complete
    };
    // The pairs cover an empty range, a single index, batches that leave a remainder (7 by 3
    // leaves 1), a batch larger than the whole count, and even splits. Both ways of waiting are
    // used.
    const Case cases[] = {{0, 1, false},      {1, 1, true},      {7, 3, false},
                          {1000, 1, true},    {1000, 64, false}, {1000, 5000, true},
                          {10007, 13, false}, {4096, 256, true}};
    engine::JobSystem jobs(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", batch " << c.batch);
        // One counter per index, atomic because the workers and a thread inside Complete may add
        // at the same time.
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(c.count));
        engine::JobHandle handle = jobs.ScheduleParallelFor(
            c.count, c.batch, [&hits](int i) { hits[static_cast<std::size_t>(i)].fetch_add(1); });
        if (c.poll)
            ASSERT_TRUE(WaitFor([&] { return handle.IsCompleted(); }));
        else
            handle.Complete();
        EXPECT_TRUE(handle.IsCompleted());
        int wrong = 0;
        // Counts skipped and repeated indices alike, and reports them as one number instead of up
        // to 10007 separate failures.
        for (auto& hit : hits) wrong += hit.load() != 1;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(JobSystem, CompletedWorkReleasesWhatItCaptured) {
    engine::JobSystem jobs(2);
    auto payload = std::make_shared<int>(7);
    engine::JobHandle task = jobs.Schedule([payload] { (void)*payload; });
    engine::JobHandle loop = jobs.ScheduleParallelFor(100, 10, [payload](int) { (void)*payload; });
    task.Complete();
    loop.Complete();
    // Only the local pointer is left. Both handles are still alive here, so finished work must
    // drop its captures without waiting for its handle to go.
    EXPECT_EQ(payload.use_count(), 1);
}

TEST(JobSystem, SteadySchedulingAllocatesNothing) {
    engine::JobSystem jobs(2);
    std::vector<int> values(512, 0);
    auto frame = [&] {
        int* data = values.data();
        engine::JobHandle handle =
            jobs.ScheduleParallelFor(512, 32, [data](int i) { data[i] += 1; });
        engine::JobHandle task = jobs.Schedule([data] { data[0] += 0; });
        handle.Complete();
        task.Complete();
    };
    for (int i = 0; i < 10; ++i) frame();  // warm up: states and queue reach their size
    // The scheduling thread's own allocations; the workers' are not measured.
    testing_support::AllocationCounter counter(
        testing_support::AllocationCounter::Threads::ThisThread);
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(counter.Count(), 0) << "last allocation: " << counter.LastSize() << " bytes";
    // 10 warm-up frames and 100 measured ones each add 1, so 110 shows that no loop was lost or
    // run twice.
    EXPECT_EQ(values[1], 110);
}

TEST(JobSystem, ShutdownDropsQueuedWorkAndWaitsForRunningWork) {
    // Held by pointer so that the test can destroy the pool while work is running and queued.
    auto jobs = std::make_unique<engine::JobSystem>(1);
    std::atomic<bool> started{false}, release{false}, runningEnded{false};
    std::atomic<int> queuedRan{0};
    engine::JobHandle running = jobs->Schedule([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
        runningEnded = true;
    });
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
    auto payload = std::make_shared<int>(1);
    std::vector<engine::JobHandle> queued;
    for (int i = 0; i < 20; ++i)
        queued.push_back(jobs->Schedule([&queuedRan, payload] { ++queuedRan; }));
    queued.push_back(
        jobs->ScheduleParallelFor(1000, 10, [&queuedRan, payload](int) { ++queuedRan; }));

    // The reset below blocks until the running task ends, so another thread has to release it. The
    // delay gives the reset time to start while the worker is still busy.
    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        release = true;
    });
    jobs.reset();
    releaser.join();

    EXPECT_TRUE(runningEnded);
    EXPECT_TRUE(running.IsCompleted());
    EXPECT_FALSE(running.WasDropped());
    EXPECT_EQ(queuedRan.load(), 0);
    EXPECT_EQ(payload.use_count(), 1);  // dropped work released its captures
    for (auto& handle : queued) {
        EXPECT_TRUE(handle.IsCompleted());
        EXPECT_TRUE(handle.WasDropped());
        handle.Complete();  // handles outlive the pool and never hang
    }
}

TEST(JobSystem, EachRuntimeOwnsOnePoolThatDiesWithIt) {
    auto first = std::make_unique<testing_support::TestRuntime>();
    // Asking twice gives the same pool, while a second runtime has a different one.
    engine::JobSystem& pool = engine::JobSystem::Of(first->Runtime());
    EXPECT_EQ(&pool, &engine::JobSystem::Of(first->Runtime()));
    EXPECT_GE(pool.WorkerCount(), 1);
    EXPECT_LE(pool.WorkerCount(), 4);
    {
        testing_support::TestRuntime second;
        EXPECT_NE(&engine::JobSystem::Current(), &pool);
    }

    std::atomic<bool> started{false}, release{false};
    std::atomic<int> ran{0};
    engine::JobHandle running = pool.Schedule([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
    });
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
    // Keep every worker busy so the rest stays queued.
    std::vector<engine::JobHandle> busy;
    std::atomic<int> busyStarted{0};
    // Starts at 1 because the first task already holds a worker. With 4 workers, 3 more tasks are
    // queued.
    for (int i = 1; i < pool.WorkerCount(); ++i)
        busy.push_back(pool.Schedule([&] {
            ++busyStarted;
            while (!release) std::this_thread::sleep_for(1ms);
        }));
    // If a single worker were still idle, it could run the counting task queued next, and that
    // task would not be dropped.
    ASSERT_TRUE(WaitFor([&] { return busyStarted.load() == pool.WorkerCount() - 1; }));
    engine::JobHandle queued = pool.Schedule([&] { ++ran; });

    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        release = true;
    });
    // Destroys the runtime and its pool, so the pool reference dangles from here on. Only the
    // handles and local flags may be used below.
    first.reset();
    releaser.join();
    EXPECT_TRUE(running.IsCompleted());
    EXPECT_TRUE(queued.WasDropped());
    EXPECT_EQ(ran.load(), 0);
}

}  // namespace
