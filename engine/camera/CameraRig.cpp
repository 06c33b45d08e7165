/*
 * Holds non-owning pointers to the registered virtual cameras and brains and, once per hooked
 * phase, updates each camera before each brain. Removal during a pass only empties a slot, and the
 * empty slots are swept when the outermost pass ends.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

CameraRig::CameraRig(Runtime& runtime) {
    cameras_.reserve(8);
    brains_.reserve(2);
    // The hook captures this, so the rig must stay at its address for as long as the runtime can
    // run the hook.
    runtime.AddPhaseHook(
        FramePhase::Tweens, [this] { RunPass(); }, kPassOrder);
}

CameraRig& CameraRig::Of() { return Runtime::Current().Service<CameraRig>(); }

CameraRig* CameraRig::Find() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime == nullptr ? nullptr : runtime->FindService<CameraRig>();
}

void CameraRig::Add(VirtualCamera& camera) {
    // A fresh stamp on every add settles ties: with stamps 1 and 2, re-adding the first camera
    // gives it 3 and it wins at equal priority.
    camera.activationStamp_ = nextStamp_++;
    cameras_.push_back(&camera);
}

void CameraRig::Add(CameraBrain& brain) { brains_.push_back(&brain); }

namespace {

// Takes `item` out: at once outside a pass, else by emptying its slot (the
// pass walks the list by index).
template <class T>
bool Take(std::vector<T*>& list, T* item, bool inPass) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    if (!inPass) {
        list.erase(found);
        return false;
    }
    *found = nullptr;
    // True tells the caller that an empty slot is left for Compact; an immediate erase leaves
    // none.
    return true;
}

}  // namespace

void CameraRig::Remove(VirtualCamera& camera) {
    emptied_ |= Take(cameras_, &camera, passDepth_ > 0);
}

void CameraRig::Remove(CameraBrain& brain) { emptied_ |= Take(brains_, &brain, passDepth_ > 0); }

VirtualCamera* CameraRig::Best() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras_) {
        // Slots can be null while a pass is running.
        if (camera == nullptr) continue;
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority &&
             camera->activationStamp_ > best->activationStamp_))
            best = camera;
    }
    return best;
}

void CameraRig::RunPass() {
    ++passDepth_;
    // The size is read again at each step, so growth of the list during the loop is tolerated and
    // a camera appended then is still visited.
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        if (VirtualCamera* camera = cameras_[i]) camera->UpdateCameraState();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    for (std::size_t i = 0; i < brains_.size(); ++i)
        if (CameraBrain* brain = brains_[i])
            brain->UpdateBrain(brain->ignoreTimeScale ? unscaled : scaled);
    --passDepth_;
    // A nested pass must not compact, since shifting the entries would make the outer loop's index
    // skip some.
    if (passDepth_ == 0 && emptied_) Compact();
}

void CameraRig::Compact() {
    std::erase(cameras_, nullptr);
    std::erase(brains_, nullptr);
    emptied_ = false;
}

}  // namespace engine::detail
