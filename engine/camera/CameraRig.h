#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class Runtime;
class VirtualCamera;

namespace detail {

// The runtime's enabled virtual cameras and brains, and the pass that moves
// them once per frame: in the Tweens phase after the tweens, so the views
// see every pose the frame's updates, late updates and tweens set. First
// each virtual camera follows its target, then each brain picks and blends
// its view and places its camera. Made on first use; cameras and brains
// add themselves when enabled and leave when disabled. Enabling and
// disabling during the pass (from a brain's events) is safe.
class CameraRig {
  public:
    // The rig's pass runs after the tween pass of the same phase.
    static constexpr int kPassOrder = 100;

    explicit CameraRig(Runtime& runtime);

    static CameraRig& Of();
    // Nullptr while no camera or brain was ever enabled on the runtime.
    static CameraRig* Find();

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    // The enabled virtual camera of the highest priority, the most recently
    // enabled among equals; nullptr when none is enabled.
    VirtualCamera* Best() const;

    void RunPass();

  private:
    // Removes the entries emptied while a pass ran.
    void Compact();

    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    uint64_t nextStamp_ = 1;
    int passDepth_ = 0;
    bool emptied_ = false;
};

}  // namespace detail

}  // namespace engine
