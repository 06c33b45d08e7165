// The virtual-camera rig driven through whole frames: which virtual camera a
// brain shows, how it blends between them and what the real camera takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/NearExpect.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using engine::CameraBlendStyle;
using engine::Vector3;
using engine::VirtualCamera;
using testing_support::ExpectNear;

constexpr float kNear = 1e-4f;

// A real camera with its brain, and virtual cameras made on demand. The
// brain's events are written to `events` as "activated <in> from <out>",
// "finished <camera>".
class Rig {
  public:
    Rig()
        : camera(rt.Spawn<engine::Camera>("Main Camera")),
          brain(camera.GetGameObject().AddComponent<engine::CameraBrain>()) {
        brain.cameraActivated.Add(engine::Delegate<VirtualCamera&, VirtualCamera*>::Lambda(
            this, [this](VirtualCamera& in, VirtualCamera* out) {
                ++changes;
                if (record)
                    events.push_back("activated " + in.Name() + " from " +
                                     (out != nullptr ? out->Name() : std::string("none")));
            }));
        brain.blendFinished.Add(
            engine::Delegate<VirtualCamera&>::Lambda(this, [this](VirtualCamera& c) {
                if (record) events.push_back("finished " + c.Name());
            }));
        brain.cameraUpdated.Add(engine::Delegate<engine::CameraBrain&>::Lambda(
            this, [this](engine::CameraBrain&) { ++updates; }));
    }

    VirtualCamera& Make(const std::string& name, int32_t priority, const Vector3& position,
                        float fov = 60.0f) {
        VirtualCamera& view = rt.Spawn<VirtualCamera>(name);
        view.priority = priority;
        view.lens.fieldOfView = fov;
        view.GetTransform().SetPosition(position);
        return view;
    }
    void Blend(CameraBlendStyle style, float seconds) { brain.defaultBlend = {style, seconds}; }
    Vector3 CameraPosition() const { return camera.GetTransform().Position(); }

    testing_support::SceneRuntime rt;
    engine::Camera& camera;
    engine::CameraBrain& brain;
    // Off: the events are only counted (no strings are made).
    bool record = true;
    std::vector<std::string> events;
    int changes = 0;
    int updates = 0;
};

TEST(CameraBrain, ShowsTheHighestPriorityAndTheLatestEnabledOnATie) {
    Rig rig;
    rig.Blend(CameraBlendStyle::Cut, 0.0f);
    VirtualCamera& a = rig.Make("A", 10, Vector3(1, 0, 0));
    VirtualCamera& b = rig.Make("B", 12, Vector3(2, 0, 0));
    rig.rt.Step();
    EXPECT_EQ(&b, rig.brain.ActiveVirtualCamera());

    b.priority = 8;
    rig.rt.Step();
    EXPECT_EQ(&a, rig.brain.ActiveVirtualCamera());

    // Equal priorities: the one enabled last, whenever that was.
    VirtualCamera& c = rig.Make("C", 10, Vector3(3, 0, 0));
    rig.rt.Step();
    EXPECT_EQ(&c, rig.brain.ActiveVirtualCamera());
    a.SetEnabled(false);
    a.SetEnabled(true);
    rig.rt.Step();
    EXPECT_EQ(&a, rig.brain.ActiveVirtualCamera());

    // A disabled or inactive camera is never shown, whatever its priority.
    b.priority = 50;
    b.SetEnabled(false);
    c.GetGameObject().SetActive(false);
    rig.rt.Step();
    EXPECT_EQ(&a, rig.brain.ActiveVirtualCamera());
    ExpectNear(rig.CameraPosition(), Vector3(1, 0, 0));

    // Cuts raise the activation and never a finished blend.
    EXPECT_EQ(rig.events, (std::vector<std::string>{"activated B from none", "activated A from B",
                                                    "activated C from A", "activated A from C"}));
}

TEST(CameraBrain, BlendsOverTheBlendTimeThenRaisesBlendFinished) {
    Rig rig;
    rig.Blend(CameraBlendStyle::Linear, 1.0f);
    VirtualCamera& a = rig.Make("A", 10, Vector3(0, 0, 0), 40.0f);
    rig.rt.Step(0.25);
    // The first view is a cut.
    EXPECT_FALSE(rig.brain.IsBlending());
    EXPECT_FLOAT_EQ(40.0f, rig.camera.FieldOfView());

    VirtualCamera& b = rig.Make("B", 11, Vector3(8, 4, 0), 80.0f);
    b.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    struct Frame {
        float weight;
        bool blending;
    };
    // The frame of the change shows the blend's start; each later frame adds
    // its 0.25 s.
    const Frame frames[] = {
        {0.0f, true}, {0.25f, true}, {0.5f, true}, {0.75f, true}, {1.0f, false}};
    for (const Frame& f : frames) {
        rig.rt.Step(0.25);
        SCOPED_TRACE(f.weight);
        EXPECT_EQ(f.blending, rig.brain.IsBlending());
        EXPECT_NEAR(f.weight, rig.brain.BlendWeight(), kNear);
        ExpectNear(rig.CameraPosition(), Vector3(8 * f.weight, 4 * f.weight, 0));
        EXPECT_NEAR(40.0f + 40.0f * f.weight, rig.camera.FieldOfView(), 1e-3f);
        EXPECT_NEAR(90.0f * f.weight, rig.camera.GetTransform().EulerAngles().y, 1e-2f);
    }
    EXPECT_EQ(&b, rig.brain.ActiveVirtualCamera());
    EXPECT_EQ(rig.events, (std::vector<std::string>{"activated A from none", "activated B from A",
                                                    "finished B"}));
    EXPECT_EQ(6, rig.updates);

    // Ease in and out: slow at both ends, half way at half time.
    rig.Blend(CameraBlendStyle::EaseInOut, 1.0f);
    b.priority = 0;
    rig.rt.Step(0.25);
    rig.rt.Step(0.25);
    EXPECT_NEAR(0.15625f, rig.brain.BlendWeight(), kNear);
    rig.rt.Step(0.25);
    EXPECT_NEAR(0.5f, rig.brain.BlendWeight(), kNear);
    EXPECT_EQ(&a, rig.brain.ActiveVirtualCamera());
}

TEST(CameraBrain, BlendFollowsAMovingOutgoingCameraAndRestartsFromTheShownView) {
    Rig rig;
    rig.Blend(CameraBlendStyle::Linear, 1.0f);
    VirtualCamera& a = rig.Make("A", 10, Vector3(0, 0, 0));
    rig.rt.Step(0.5);
    VirtualCamera& b = rig.Make("B", 11, Vector3(10, 0, 0));
    rig.rt.Step(0.5);  // blend start
    a.GetTransform().SetPosition(Vector3(0, 10, 0));
    rig.rt.Step(0.5);  // half way between A where it is now and B
    ExpectNear(rig.CameraPosition(), Vector3(5, 5, 0));

    // A third camera mid-blend: from what is shown now, which no longer moves
    // with A.
    VirtualCamera& c = rig.Make("C", 12, Vector3(5, 5, 10));
    rig.rt.Step(0.5);
    ExpectNear(rig.CameraPosition(), Vector3(5, 5, 0));
    a.GetTransform().SetPosition(Vector3(-100, 0, 0));
    rig.rt.Step(0.5);
    ExpectNear(rig.CameraPosition(), Vector3(5, 5, 5));

    // The outgoing camera destroyed mid-blend: the blend goes on from the
    // last view it gave.
    rig.rt.Step(0.5);
    c.priority = 0;
    b.GetTransform().SetPosition(Vector3(0, 0, 10));
    rig.rt.Step(0.5);  // from C at (5, 5, 10) towards B
    engine::Destroy(&c.GetGameObject());
    rig.rt.Step(0.5);
    ExpectNear(rig.CameraPosition(), Vector3(2.5f, 2.5f, 10));
    rig.rt.Step(0.5);
    ExpectNear(rig.CameraPosition(), Vector3(0, 0, 10));

    // With no virtual camera left the real camera stays where it was.
    a.SetEnabled(false);
    b.SetEnabled(false);
    rig.rt.Step(0.5);
    EXPECT_EQ(nullptr, rig.brain.ActiveVirtualCamera());
    ExpectNear(rig.CameraPosition(), Vector3(0, 0, 10));
}

TEST(CameraBrain, BlendsOnGameTimeUnlessToldToIgnoreTheTimeScale) {
    Rig rig;
    rig.Blend(CameraBlendStyle::Linear, 1.0f);
    rig.Make("A", 10, Vector3(0, 0, 0));
    rig.rt.Step();
    rig.Make("B", 11, Vector3(4, 0, 0));
    rig.rt.Step(0.25);
    rig.rt.Runtime().SetTimeScale(0.0f);
    rig.rt.Step(0.25);
    EXPECT_NEAR(0.0f, rig.brain.BlendElapsed(), kNear);
    rig.brain.ignoreTimeScale = true;
    rig.rt.Step(0.25);
    EXPECT_NEAR(0.25f, rig.brain.BlendElapsed(), kNear);
    ExpectNear(rig.CameraPosition(), Vector3(1, 0, 0));
}

// Moves its object to `to` in its LateUpdate.
class LateMover : public engine::Behaviour {
  public:
    Vector3 to;

  protected:
    void LateUpdate() override { GetTransform().SetPosition(to); }
};

TEST(VirtualCamera, FollowsItsTargetInTheFrameTheTargetMoved) {
    Rig rig;
    VirtualCamera& view = rig.Make("View", 10, Vector3(0, 0, 0));
    view.followOffset = Vector3(0, 2, -6);
    view.GetTransform().SetRotation(engine::Quaternion::Euler(20, 0, 0));
    LateMover& target = rig.rt.Spawn<LateMover>("Target");
    view.follow = &target.GetTransform();

    // Moved by a late update, then by a tween: the rig runs after both.
    target.to = Vector3(3, 1, 0);
    rig.rt.Step();
    ExpectNear(view.GetTransform().Position(), Vector3(3, 3, -6));
    ExpectNear(rig.CameraPosition(), Vector3(3, 3, -6));

    target.SetEnabled(false);
    rig.rt.Runtime().Service<engine::TweenManager>().Move(target.GetTransform(), Vector3(5, 1, 0),
                                                          1.0f);
    rig.rt.Step();
    const Vector3 tweened = target.GetTransform().Position();
    EXPECT_GT(tweened.x, 3.0f);
    ExpectNear(rig.CameraPosition(), tweened + view.followOffset);
    // The follow moves the camera, its rotation stays its own.
    EXPECT_NEAR(20.0f, rig.camera.GetTransform().EulerAngles().x, 1e-3f);

    // Without a target it stays where it is put.
    view.follow.Reset();
    view.ForceCameraPosition(Vector3(0, 9, 0), engine::Quaternion::identity);
    rig.rt.Step();
    ExpectNear(rig.CameraPosition(), Vector3(0, 9, 0));
}

TEST(CameraBrain, RealCameraTakesTheLensAndTheStateCarriesTheNoise) {
    Rig rig;
    VirtualCamera& view = rig.Make("View", 10, Vector3(0, 0, 0), 45.0f);
    view.lens.nearClipPlane = 0.5f;
    view.lens.farClipPlane = 200.0f;
    rig.rt.Step();
    EXPECT_FLOAT_EQ(45.0f, rig.camera.FieldOfView());
    EXPECT_FLOAT_EQ(0.5f, rig.camera.NearClipPlane());
    EXPECT_FLOAT_EQ(200.0f, rig.camera.FarClipPlane());
    EXPECT_FLOAT_EQ(0.0f, rig.brain.CurrentState().noiseAmplitude);

    // Whoever drives the lens is followed frame by frame.
    view.lens.fieldOfView = 52.5f;
    auto& noise = view.GetGameObject().AddComponent<engine::CameraNoise>();
    noise.amplitudeGain = 0.3f;
    noise.frequencyGain = 2.0f;
    rig.rt.Step();
    EXPECT_FLOAT_EQ(52.5f, rig.camera.FieldOfView());
    EXPECT_EQ(&noise, view.Noise());
    EXPECT_FLOAT_EQ(0.3f, rig.brain.CurrentState().noiseAmplitude);
    EXPECT_FLOAT_EQ(2.0f, rig.brain.CurrentState().noiseFrequency);
}

TEST(CameraBrain, FollowingAndBlendingFramesAllocateNothing) {
    Rig rig;
    rig.Blend(CameraBlendStyle::EaseInOut, 0.5f);
    VirtualCamera& a = rig.Make("A", 10, Vector3(0, 0, 0));
    VirtualCamera& b = rig.Make("B", 9, Vector3(5, 0, 0));
    b.follow = &a.GetTransform();
    b.followOffset = Vector3(0, 1, 0);
    rig.rt.StepFrames(5);
    rig.record = false;

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 20; ++i) {
        a.GetTransform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
        b.priority = (i / 5) % 2 == 0 ? 11 : 9;
        rig.rt.StepFrames(3);
    }
    EXPECT_EQ(0, counter.Count()) << "last size " << counter.LastSize();
    EXPECT_GT(rig.changes, 4);
}

}  // namespace
