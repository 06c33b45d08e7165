#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// One transform's local pose as a worker sees it: a plain copy, taken on the
// main thread when the job is scheduled and written back there when it is
// completed. Workers only ever touch these copies, never a Transform.
struct TransformPose {
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one;
};

// The parts of a pose that a job's write-back sets. The others are left as the
// transform has them at write-back, so another animation of those parts (a
// spawn scale still playing while the piece falls) is not undone.
enum class PoseFields : uint8_t {
    Position = 1,
    Rotation = 2,
    Scale = 4,
    PositionAndRotation = Position | Rotation,
    All = Position | Rotation | Scale,
};

constexpr bool HasField(PoseFields set, PoseFields field) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(field)) != 0;
}

// Moves a list of transforms with one parallel job, one call per transform,
// without letting a worker near a scene object:
//   Schedule (main thread)  copies each transform's local pose into a buffer
//                           and runs the body over the buffer on the workers;
//   Complete (main thread)  waits for the workers (running what nobody has
//                           started yet) and writes the scheduled PoseFields
//                           of the buffer back into the transforms that
//                           still exist.
// A transform destroyed while its job runs is skipped at write-back (the list
// holds checked references), so a brick recycled or destroyed mid-flight is
// harmless.
//
// Completion counts only after a frame boundary: IsCompleted stays false in
// the frame the job was scheduled in, however fast the workers are, and is
// true from the next frame on. Work the workers have not finished by then is
// finished on the asking thread (batches nobody started run there; batches
// already running are waited for), so a routine that polls once per frame
// steps exactly one job per frame, however busy the pool is.
//
// A job of fewer transforms than InlineThreshold() (the three bricks of a
// dropped piece) is not handed to the workers at all: Schedule runs the body
// over the buffer itself, on the calling thread. The results, the write-back
// and the frame-boundary completion are the same; only the thread differs.
//
// The list and the buffer keep their capacity between uses, so scheduling a
// job every frame allocates nothing once they have grown. Main thread only,
// apart from the body itself; at most one job is in flight per TransformJob,
// and the list may not change while it is (asserted).
class TransformJobBase {
  public:
    static constexpr int kDefaultBatchSize = 8;
    // Handing a job over costs the main thread the pool's lock and a
    // worker's wake-up, some microseconds, while one transform's body (a
    // blend of a pose) takes some nanoseconds. Measured (BM_TransformJob,
    // completed a frame later as the game does), a blend of 256 transforms
    // costs the main thread about as much handed off as run inline, and
    // fewer cost less inline. A job with a heavier body may set it lower.
    static constexpr std::size_t kDefaultInlineThreshold = 256;

    TransformJobBase() = default;
    // Waits for a job still in flight; nothing is written back then, since
    // the transforms may be going away with their owner.
    virtual ~TransformJobBase();
    TransformJobBase(const TransformJobBase&) = delete;
    TransformJobBase& operator=(const TransformJobBase&) = delete;

    // The transform list ----------------------------------------------------

    void Reserve(std::size_t count);
    // Appends a transform; its index is Count() before the call.
    void Add(Transform& transform);
    // Empties the list, keeping its capacity.
    void Clear();
    // Empties the list and gives back its memory (the end of a run).
    void Dispose();
    // Jobs of fewer transforms than `count` run inside Schedule, on the
    // calling thread; 0 hands every job to the workers. Between jobs.
    void SetInlineThreshold(std::size_t count);
    std::size_t InlineThreshold() const { return inlineThreshold_; }
    std::size_t Count() const { return transforms_.size(); }
    // nullptr once that transform was destroyed.
    Transform* TransformAt(std::size_t index) const;

    // The job -------------------------------------------------------------------

    // A job was scheduled and not yet completed.
    bool IsScheduled() const { return scheduled_; }
    // A frame has begun since Schedule (the rest of the work is then done
    // here if need be); true when nothing is scheduled. Main thread.
    bool IsCompleted();
    // The workers are done, frame or not; never waits.
    bool IsWorkDone() const { return handle_.IsCompleted(); }
    // Waits for the job and writes the poses back. Does nothing when nothing
    // is scheduled.
    void Complete();

    // The pose buffer as the last completed job left it (the poses written
    // back). Main thread, while no job is in flight.
    const TransformPose& PoseAt(std::size_t index) const { return poses_[index]; }

  protected:
    void AssertIdle() const;
    // Blocks until no worker is inside the body. The typed form calls it
    // from its own destructor: a worker must never reach RunIndex while the
    // derived part is being torn down.
    void WaitForWorkers() { handle_.Complete(); }
    // Copies the poses and runs the body over them: here when the list is
    // under the inline threshold, else over the workers of `pool`;
    // remembers `runtime`'s frame.
    void Launch(JobSystem& pool, Runtime& runtime, PoseFields fields, int batchSize);
    // Runs on a worker (or inline, on the scheduling thread) for one index.
    virtual void RunIndex(int index, TransformPose& pose) const = 0;

  private:
    std::vector<Ref<Transform>> transforms_;
    std::vector<TransformPose> poses_;
    JobHandle handle_;
    const Runtime* runtime_ = nullptr;
    int64_t scheduledFrame_ = 0;
    PoseFields fields_ = PoseFields::All;
    std::size_t inlineThreshold_ = kDefaultInlineThreshold;
    bool scheduled_ = false;
};

// The typed form: `Job` is a small value with
//     void Execute(int index, TransformPose& pose) const;
// called once per transform on a worker thread. Execute may read anything the
// job holds (buffers the caller keeps unchanged until Complete) and write only
// `pose`. The job is copied into this object at Schedule, so the caller's
// value may go away; what it points to may not.
template <class Job>
class TransformJob final : public TransformJobBase {
  public:
    TransformJob() = default;
    ~TransformJob() override { WaitForWorkers(); }

    // On the current runtime's worker pool; its frames decide completion.
    // `fields` are the parts of the pose Complete writes back.
    void Schedule(const Job& job, PoseFields fields = PoseFields::All,
                  int batchSize = kDefaultBatchSize) {
        Runtime& runtime = Runtime::Current();
        Schedule(job, fields, JobSystem::Of(runtime), runtime, batchSize);
    }
    void Schedule(const Job& job, PoseFields fields, JobSystem& pool, Runtime& runtime,
                  int batchSize = kDefaultBatchSize) {
        // The job value is read by the workers: never overwrite it under them.
        AssertIdle();
        job_ = job;
        Launch(pool, runtime, fields, batchSize);
    }

    // The job as last scheduled.
    const Job& Data() const { return job_; }

  private:
    void RunIndex(int index, TransformPose& pose) const override { job_.Execute(index, pose); }

    Job job_{};
};

}  // namespace engine
