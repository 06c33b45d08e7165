#include "engine/scenejobs/TransformJob.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

TransformJobBase::~TransformJobBase() {
    // The workers read this object's buffers and job value; they must be
    // out before those go.
    handle_.Complete();
}

void TransformJobBase::AssertIdle() const {
    assert(!scheduled_ && "complete the transform job before changing or rescheduling it");
}

void TransformJobBase::Reserve(std::size_t count) {
    AssertIdle();
    transforms_.reserve(count);
    poses_.reserve(count);
}

void TransformJobBase::Add(Transform& transform) {
    AssertIdle();
    transforms_.emplace_back(&transform);
    poses_.emplace_back();
}

void TransformJobBase::Clear() {
    AssertIdle();
    transforms_.clear();
    poses_.clear();
}

void TransformJobBase::Dispose() {
    AssertIdle();
    std::vector<Ref<Transform>>().swap(transforms_);
    std::vector<TransformPose>().swap(poses_);
}

void TransformJobBase::SetInlineThreshold(std::size_t count) {
    AssertIdle();
    inlineThreshold_ = count;
}

Transform* TransformJobBase::TransformAt(std::size_t index) const {
    return transforms_[index].Get();
}

bool TransformJobBase::IsCompleted() {
    if (!scheduled_) return true;
    if (runtime_->FrameCount() <= scheduledFrame_) return false;
    // Normally long done; a worker pool busy elsewhere must not hold the
    // animation back a frame.
    handle_.Complete();
    return true;
}

void TransformJobBase::Complete() {
    if (!scheduled_) return;
    handle_.Complete();
    handle_ = JobHandle();
    scheduled_ = false;
    for (std::size_t i = 0; i < transforms_.size(); ++i) {
        Transform* transform = transforms_[i].Get();
        if (transform == nullptr) continue;
        const TransformPose& pose = poses_[i];
        if (HasField(fields_, PoseFields::Position))
            transform->SetLocalPosition(pose.localPosition);
        if (HasField(fields_, PoseFields::Rotation))
            transform->SetLocalRotation(pose.localRotation);
        if (HasField(fields_, PoseFields::Scale)) transform->SetLocalScale(pose.localScale);
    }
}

void TransformJobBase::Launch(JobSystem& pool, Runtime& runtime, PoseFields fields, int batchSize) {
    AssertIdle();
    for (std::size_t i = 0; i < transforms_.size(); ++i) {
        // A transform gone before the job keeps whatever pose it had last; it
        // is skipped at write-back anyway.
        if (const Transform* transform = transforms_[i].Get()) {
            poses_[i].localPosition = transform->LocalPosition();
            poses_[i].localRotation = transform->LocalRotation();
            poses_[i].localScale = transform->LocalScale();
        }
    }
    runtime_ = &runtime;
    fields_ = fields;
    scheduledFrame_ = runtime.FrameCount();
    scheduled_ = true;
    if (poses_.size() < inlineThreshold_) {
        for (std::size_t i = 0; i < poses_.size(); ++i) RunIndex(static_cast<int>(i), poses_[i]);
        return;
    }
    // Captures one pointer, so the job system stores it without allocating.
    handle_ = pool.ScheduleParallelFor(
        static_cast<int>(poses_.size()), batchSize < 1 ? 1 : batchSize,
        [this](int index) { RunIndex(index, poses_[static_cast<std::size_t>(index)]); });
}

}  // namespace engine
