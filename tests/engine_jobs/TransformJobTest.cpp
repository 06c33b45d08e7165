/*
 * Tests TransformJob, which runs a job's Execute on buffered local poses of the added transforms
 * and writes them back to the scene in Complete. The usual path is Add, Schedule, Step,
 * IsCompleted, Complete. IsWorkDone tells that the calls have run, while IsCompleted also needs a
 * frame boundary after Schedule. Short lists run inline on the scheduling thread and longer ones
 * go to a JobSystem pool, so tests that need the workers set the threshold to 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/jobs/JobSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scenejobs/TransformJob.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

using namespace std::chrono_literals;

namespace {

// Moves transform i to (i, height, 0) and doubles its scale, counting calls.
struct LiftJob {
    // Ends up as the y position, so a test can tell which schedule wrote a transform last.
    float height = 0.0f;
    // Optional: null skips the counting. The counter is shared by all calls of a job, hence
    // atomic.
    std::atomic<int>* calls = nullptr;

    // The position depends on the index alone, but the scale builds on the pose handed in. One run
    // on a scale of 1 gives 2, and a repeated call would give 4, so the scale checks also catch
    // work done twice.
    void Execute(int index, engine::TransformPose& pose) const {
        pose.localPosition = engine::Vector3(static_cast<float>(index), height, 0.0f);
        pose.localScale = pose.localScale * 2.0f;
        if (calls != nullptr) calls->fetch_add(1, std::memory_order_relaxed);
    }
};

// Like LiftJob, and notes the thread of each call.
struct ThreadNotingJob {
    // Each call writes only the slot of its own index, so no lock is needed. The vector must have
    // its full size before Schedule, because a call never grows it.
    std::vector<std::thread::id>* threads = nullptr;
    void Execute(int index, engine::TransformPose& pose) const {
        LiftJob{7.0f, nullptr}.Execute(index, pose);
        (*threads)[static_cast<std::size_t>(index)] = std::this_thread::get_id();
    }
};

// Records the pose each call was handed.
struct ReadJob {
    // One slot per index, sized beforehand. The pose itself is left as it was, so the write-back
    // changes nothing and the transforms can be compared afterwards.
    std::vector<engine::TransformPose>* seen = nullptr;
    void Execute(int index, engine::TransformPose& pose) const {
        (*seen)[static_cast<std::size_t>(index)] = pose;
    }
};

// Polls every 100 microseconds for at most 5 seconds, so work that never finishes fails the test
// instead of hanging it.
template <class F>
bool WaitFor(F condition) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100us);
    }
    return true;
}

// Makes the scene objects of a test and keeps their transforms in creation order, so entry i is
// the transform added to a job at index i.
struct Objects {
    explicit Objects(testing_support::SceneRuntime& rt, int count) {
        for (int i = 0; i < count; ++i) transforms.push_back(&rt.MakeObject("T").GetTransform());
    }
    // Borrowed from the scene, not owned. An entry dangles once its object is destroyed.
    std::vector<engine::Transform*> transforms;
};

}  // namespace

TEST(TransformJob, WorkersWriteOnlyTheBufferUntilCompleteWritesItBack) {
    testing_support::SceneRuntime rt;
    Objects objects(rt, 100);
    engine::TransformJob<LiftJob> job;
    job.SetInlineThreshold(0);
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    std::atomic<int> calls{0};

    job.Schedule(LiftJob{3.0f, &calls});
    // Waits without calling Complete, because Complete would write the poses back and hide the
    // state checked next.
    ASSERT_TRUE(WaitFor([&] { return job.IsWorkDone(); }));
    EXPECT_EQ(calls.load(), 100);
    // Every call ran, yet no transform moved: the scene is the main thread's.
    for (engine::Transform* t : objects.transforms) {
        EXPECT_EQ(t->LocalPosition(), engine::Vector3::zero);
        EXPECT_EQ(t->LocalScale(), engine::Vector3::one);
    }

    job.Complete();
    // After the write-back the job is free again and can be scheduled anew with the same list.
    EXPECT_FALSE(job.IsScheduled());
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(objects.transforms[static_cast<std::size_t>(i)]->LocalPosition(),
                  engine::Vector3(static_cast<float>(i), 3.0f, 0.0f));
        EXPECT_EQ(objects.transforms[static_cast<std::size_t>(i)]->LocalScale(),
                  engine::Vector3(2.0f, 2.0f, 2.0f));
    }
}

TEST(TransformJob, OnlyTheScheduledFieldsAreWrittenBack) {
    testing_support::SceneRuntime rt;
    Objects objects(rt, 2);
    engine::TransformJob<LiftJob> job;
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    // LiftJob doubles the scale in the buffer all the same. Leaving scale out of the fields means
    // that this result is thrown away at write-back.
    job.Schedule(LiftJob{4.0f, nullptr}, engine::PoseFields::PositionAndRotation);
    // Another animation scales the transform while the job is in flight.
    objects.transforms[1]->SetLocalScale(engine::Vector3(3.0f, 3.0f, 3.0f));
    job.Complete();
    EXPECT_EQ(objects.transforms[1]->LocalPosition(), engine::Vector3(1.0f, 4.0f, 0.0f));
    EXPECT_EQ(objects.transforms[1]->LocalScale(), engine::Vector3(3.0f, 3.0f, 3.0f));
    // Nobody else touched this scale, so 1 instead of 2 shows that the job's own scale never
    // arrived.
    EXPECT_EQ(objects.transforms[0]->LocalScale(), engine::Vector3::one);
}

TEST(TransformJob, EachCallStartsFromItsTransformsCurrentLocalPose) {
    testing_support::SceneRuntime rt;
    Objects objects(rt, 3);
    for (int i = 0; i < 3; ++i) {
        engine::Transform& t = *objects.transforms[static_cast<std::size_t>(i)];
        t.SetLocalPosition(engine::Vector3(1.0f, 2.0f, static_cast<float>(i)));
        // Rotations of 0, 30 and 60 degrees, with z at 0, 1 and 2, make each pose different, so
        // swapped indices would show.
        t.SetLocalRotation(engine::Quaternion::AngleAxis(30.0f * i, engine::Vector3::up));
        t.SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
    }
    std::vector<engine::TransformPose> seen(3);
    engine::TransformJob<ReadJob> job;
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    job.Schedule(ReadJob{&seen});
    job.Complete();
    for (int i = 0; i < 3; ++i) {
        const engine::Transform& t = *objects.transforms[static_cast<std::size_t>(i)];
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].localPosition, t.LocalPosition());
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].localRotation, t.LocalRotation());
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].localScale, t.LocalScale());
    }
}

TEST(TransformJob, CompletionCountsOnlyAfterAFrameBoundary) {
    // Handed off or run inline, the job completes in the next frame.
    for (std::size_t threshold :
         {std::size_t{0}, engine::TransformJobBase::kDefaultInlineThreshold}) {
        testing_support::SceneRuntime rt;
        Objects objects(rt, 4);
        engine::TransformJob<LiftJob> job;
        // The loop runs the same checks for both paths, so callers see the same timing whether or
        // not workers were used.
        job.SetInlineThreshold(threshold);
        for (engine::Transform* t : objects.transforms) job.Add(*t);
        EXPECT_TRUE(job.IsCompleted()) << "nothing scheduled";

        rt.Step();
        job.Schedule(LiftJob{1.0f, nullptr});
        ASSERT_TRUE(WaitFor([&] { return job.IsWorkDone(); }));
        // The work is done, but no frame has begun since the job started.
        EXPECT_FALSE(job.IsCompleted()) << "threshold " << threshold;
        // Asked a second time on purpose: polling within the same frame must not bring completion
        // forward.
        EXPECT_FALSE(job.IsCompleted()) << "threshold " << threshold;
        EXPECT_EQ(objects.transforms[2]->LocalPosition(), engine::Vector3::zero);

        // Begins the frame that the job was waiting for. The transforms still change only in
        // Complete, not in this step.
        rt.Step();
        EXPECT_TRUE(job.IsCompleted());
        job.Complete();
        EXPECT_EQ(objects.transforms[2]->LocalPosition(), engine::Vector3(2.0f, 1.0f, 0.0f));
    }
}

// How many transforms a job moves, under which inline threshold, and whether
// that makes Schedule hand it to the workers.
struct HandOffCase {
    // Identifies the case in printed failures.
    const char* name;
    int transforms;
    std::size_t threshold;
    // The expected outcome, compared with the number of jobs the pool dispatched.
    bool handsOff;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandOffCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const HandOffCase& c, std::ostream* os) { *os << c.name; }

class TransformJobHandOff : public testing::TestWithParam<HandOffCase> {};

TEST_P(TransformJobHandOff, HappensFromTheThresholdOnWithTheSameResults) {
    const HandOffCase& c = GetParam();
    testing_support::SceneRuntime rt;
    Objects objects(rt, c.transforms);
    // A pool of the test's own, so its dispatch counter starts fresh and counts this job alone.
    engine::JobSystem pool(2);
    engine::TransformJob<ThreadNotingJob> job;
    job.SetInlineThreshold(c.threshold);
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    std::vector<std::thread::id> threads(static_cast<std::size_t>(c.transforms));

    job.Schedule(ThreadNotingJob{&threads}, engine::PoseFields::All, pool, rt.Runtime());
    EXPECT_EQ(pool.DispatchedJobs(), c.handsOff ? 1u : 0u);
    // Wait for the workers, so none of the work runs inside Complete.
    ASSERT_TRUE(WaitFor([&] { return job.IsWorkDone(); }));
    // Inline work must have run on this thread for every index, and handed-off work for none. The
    // empty case has no ids and rests on the dispatch count alone.
    for (std::thread::id id : threads) EXPECT_EQ(id == std::this_thread::get_id(), !c.handsOff);
    rt.Step();
    EXPECT_TRUE(job.IsCompleted());
    job.Complete();
    for (std::size_t i = 0; i < objects.transforms.size(); ++i) {
        EXPECT_EQ(objects.transforms[i]->LocalPosition(),
                  engine::Vector3(static_cast<float>(i), 7.0f, 0.0f));
        EXPECT_EQ(objects.transforms[i]->LocalScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
    }
}

constexpr std::size_t kDefaultThreshold = engine::TransformJobBase::kDefaultInlineThreshold;

// Hand-off starts when the count reaches the threshold: 10 with threshold 10 goes to the pool, 100
// with threshold 101 stays inline. The default is tested at its value and one below, so these
// cases follow if the constant changes. An empty list is the exception: 0 reaches a threshold of
// 0, yet nothing is dispatched.
const HandOffCase kHandOffCases[] = {
    {"ThreeBricksByDefaultRunInline", 3, kDefaultThreshold, false},
    {"OneUnderTheDefaultRunsInline", static_cast<int>(kDefaultThreshold) - 1, kDefaultThreshold,
     false},
    {"TheDefaultHandsOff", static_cast<int>(kDefaultThreshold), kDefaultThreshold, true},
    {"ThresholdZeroHandsOffEvenThree", 3, 0, true},
    {"RaisedThresholdKeepsAHundredInline", 100, 101, false},
    {"LoweredThresholdHandsOffTen", 10, 10, true},
    {"AnEmptyListHandsNothingOff", 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(TransformJob, TransformJobHandOff, testing::ValuesIn(kHandOffCases),
                         testing_support::CaseName());

TEST(TransformJob, DefaultScheduleHandsOffToTheRuntimesPool) {
    testing_support::SceneRuntime rt;
    engine::JobSystem& pool = engine::JobSystem::Of(rt.Runtime());
    Objects objects(rt, static_cast<int>(kDefaultThreshold));
    // Both jobs share the first three transforms, so they must not be in flight together: small is
    // completed before large is scheduled.
    engine::TransformJob<LiftJob> small, large;
    for (std::size_t i = 0; i < objects.transforms.size(); ++i) {
        large.Add(*objects.transforms[i]);
        if (i < 3) small.Add(*objects.transforms[i]);
    }
    // This pool belongs to the runtime and may have served other work, so only the difference is
    // compared.
    const uint64_t before = pool.DispatchedJobs();
    small.Schedule(LiftJob{1.0f, nullptr});
    EXPECT_EQ(pool.DispatchedJobs(), before);
    rt.Step();
    small.Complete();
    large.Schedule(LiftJob{2.0f, nullptr});
    EXPECT_EQ(pool.DispatchedJobs(), before + 1);
    rt.Step();
    large.Complete();
    // The x of 2 is the index, and the y of 2 is the height of the large job, which replaced the 1
    // written by the small one.
    EXPECT_EQ(objects.transforms[2]->LocalPosition(), engine::Vector3(2.0f, 2.0f, 0.0f));
}

TEST(TransformJob, ABusyPoolDoesNotHoldTheJobPastTheNextFrame) {
    testing_support::SceneRuntime rt;
    Objects objects(rt, 16);
    engine::JobSystem pool(1);
    std::atomic<bool> started{false}, release{false};
    engine::JobHandle blocker = pool.Schedule([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(1ms);
    });
    // The blocker must hold the only worker before the job is scheduled, or that worker could take
    // its batches and nothing would be left for this thread.
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));

    engine::TransformJob<LiftJob> job;
    job.SetInlineThreshold(0);  // handed off, small as it is
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    job.Schedule(LiftJob{5.0f, nullptr}, engine::PoseFields::All, pool, rt.Runtime(), 4);
    // Asking before the frame boundary must neither block nor report success.
    EXPECT_FALSE(job.IsCompleted());
    EXPECT_FALSE(job.IsWorkDone()) << "the only worker is busy";

    rt.Step();
    // The frame boundary passed: the asking thread ran the batches itself.
    EXPECT_TRUE(job.IsCompleted());
    job.Complete();
    EXPECT_EQ(objects.transforms[15]->LocalPosition(), engine::Vector3(15.0f, 5.0f, 0.0f));

    // Has to come before the wait below, since the blocker loops until it is set.
    release = true;
    blocker.Complete();
}

TEST(TransformJob, ATransformDestroyedInFlightIsSkippedAtWriteBack) {
    testing_support::SceneRuntime rt;
    Objects objects(rt, 3);
    engine::TransformJob<LiftJob> job;
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    job.Schedule(LiftJob{2.0f, nullptr});
    // The job is already scheduled with three poses, so the write-back has to cope with a
    // transform that is gone.
    engine::Destroy(&objects.transforms[1]->GetGameObject());
    rt.Step();  // the destroy takes effect at the end of the frame

    // The destroyed entry reads as null but keeps its place. Later entries do not move up, so
    // index 2 still writes x = 2 to its own transform.
    EXPECT_EQ(job.TransformAt(1), nullptr);
    EXPECT_TRUE(job.IsCompleted());
    job.Complete();
    EXPECT_EQ(objects.transforms[0]->LocalPosition(), engine::Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(objects.transforms[2]->LocalPosition(), engine::Vector3(2.0f, 2.0f, 0.0f));
}

TEST(TransformJob, DisposeAndClearLeaveAnEmptyListThatSchedulesNothing) {
    testing_support::SceneRuntime rt;
    Objects objects(rt, 2);
    engine::TransformJob<LiftJob> job;
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    job.Clear();
    EXPECT_EQ(job.Count(), 0u);
    std::atomic<int> calls{0};
    // Scheduling an empty list is allowed: it makes no calls, and the job completes after a step
    // like any other.
    job.Schedule(LiftJob{1.0f, &calls});
    rt.Step();
    EXPECT_TRUE(job.IsCompleted());
    job.Complete();
    EXPECT_EQ(calls.load(), 0);
    // Must also work on a list that Clear has already emptied.
    job.Dispose();
    EXPECT_EQ(job.Count(), 0u);
}

TEST(TransformJob, OneJobPerFrameAllocatesNothingInSteadyState) {
    testing_support::SceneRuntime rt;
    Objects objects(rt, 64);
    engine::TransformJob<LiftJob> job;
    job.SetInlineThreshold(0);  // through the workers' pool
    for (engine::Transform* t : objects.transforms) job.Add(*t);
    // One full round as a game loop would do it. The step has to sit between Schedule and
    // IsCompleted, which reports nothing before a frame boundary.
    auto frame = [&](float height) {
        job.Schedule(LiftJob{height, nullptr});
        rt.Step();
        EXPECT_TRUE(job.IsCompleted());
        job.Complete();
    };
    for (int i = 0; i < 20; ++i) frame(static_cast<float>(i));  // warm up pool and frame
    testing_support::AllocationCounter counter(
        testing_support::AllocationCounter::Threads::ThisThread);
    // The scale is never reset, so with the warm-up it has doubled 120 times. 2 to the power 120
    // still fits a float, whose range ends just below 2 to the power 128, so keep the total number
    // of rounds under 128.
    for (int i = 0; i < 100; ++i) frame(static_cast<float>(i));
    EXPECT_EQ(counter.Count(), 0) << "last allocation: " << counter.LastSize() << " bytes";
    // The last round has height 99, and x is the index 7, so the measured frames did real work up
    // to the end.
    EXPECT_EQ(objects.transforms[7]->LocalPosition(), engine::Vector3(7.0f, 99.0f, 0.0f));
}
