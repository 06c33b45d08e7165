/*
 * Checks that work posted to a MainThreadQueue waits for the next step of its runtime and then
 * runs on the stepping thread in the Commit phase. Other threads post through a poster, which may
 * outlive the queue and tells by its return value whether the work was taken. The tests post,
 * step, and then read what the callbacks recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/MainThreadQueue.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(MainThreadQueue, WorkPostedFromAWorkerRunsOnTheMainThreadInTheCommitPhase) {
    testing_support::TestRuntime rt;
    engine::Runtime& runtime = rt.Runtime();
    engine::MainThreadQueue& queue = engine::MainThreadQueue::Of(runtime);
    EXPECT_EQ(&queue, &engine::MainThreadQueue::Current());

    // The starting values differ from the expected ones (Input against Commit, frame 0 against 1),
    // so a callback that never ran cannot pass.
    struct Seen {
        bool ran = false;
        std::thread::id thread;
        bool inFrame = false;
        engine::FramePhase phase = engine::FramePhase::Input;
        int64_t frame = 0;
    } seen;
    // Complete returns only after the job has posted, so the pending count of 1 below does not
    // depend on timing.
    engine::JobSystem::Of(runtime)
        .Schedule([poster = queue.Poster(), &seen, &runtime] {
            poster.Post([&seen, &runtime] {
                seen.ran = true;
                seen.thread = std::this_thread::get_id();
                seen.inFrame = runtime.InFrame();
                seen.phase = runtime.CurrentPhase();
                seen.frame = runtime.FrameCount();
            });
        })
        .Complete();

    EXPECT_FALSE(seen.ran);
    EXPECT_EQ(queue.PendingCount(), 1u);
    rt.Step();
    EXPECT_TRUE(seen.ran);
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    EXPECT_TRUE(seen.inFrame);
    EXPECT_EQ(seen.phase, engine::FramePhase::Commit);
    EXPECT_EQ(seen.frame, 1);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(MainThreadQueue, RunsInPostingOrderAndDefersWorkPostedWhileRunning) {
    testing_support::TestRuntime rt;
    engine::MainThreadQueue& queue = engine::MainThreadQueue::Of(rt.Runtime());
    std::vector<std::string> order;
    queue.Post([&] {
        order.push_back("a");
        // Posted while the queue is being run, so it waits for the next step. Work that keeps
        // posting itself therefore cannot hold a frame forever.
        queue.Post([&] { order.push_back("c"); });
    });
    queue.Post([&] { order.push_back("b"); });
    rt.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    rt.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MainThreadQueue, RunsBeforeTheOtherCommitHooks) {
    testing_support::TestRuntime rt;
    engine::MainThreadQueue& queue = engine::MainThreadQueue::Of(rt.Runtime());
    std::vector<std::string> order;
    // Registered before the work is posted, yet it runs after it: answers from workers are in
    // place when other commit hooks run.
    rt.Runtime().AddPhaseHook(engine::FramePhase::Commit, [&] { order.push_back("store commit"); });
    queue.Post([&] { order.push_back("answer"); });
    rt.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"answer", "store commit"}));
}

TEST(MainThreadQueue, EachRuntimeRunsOnlyItsOwnWork) {
    testing_support::TestRuntime a;
    testing_support::TestRuntime b;
    bool ran = false;
    // Stepping b must leave this alone, since each queue is tied to its own runtime.
    engine::MainThreadQueue::Of(a.Runtime()).Post([&] { ran = true; });
    b.Step();
    EXPECT_FALSE(ran);
    a.Step();
    EXPECT_TRUE(ran);
}

TEST(MainThreadQueue, RuntimeDeathDropsPendingWorkAndRefusesLaterPosts) {
    auto rt = std::make_unique<testing_support::TestRuntime>();
    engine::MainThreadPoster poster = engine::MainThreadQueue::Of(rt->Runtime()).Poster();
    auto payload = std::make_shared<int>(1);
    bool ran = false;
    EXPECT_TRUE(poster.Post([&ran, payload] { ran = true; }));
    rt.reset();
    EXPECT_FALSE(ran);
    EXPECT_EQ(payload.use_count(), 1);  // destroyed with the queue, never called

    // The poster is still usable after the queue is gone: it returns false, and the refused
    // callback is destroyed with its capture, so the count returns to 1.
    std::thread late([&] { EXPECT_FALSE(poster.Post([&ran, payload] { ran = true; })); });
    late.join();
    EXPECT_FALSE(ran);
    EXPECT_EQ(payload.use_count(), 1);
}

}  // namespace
