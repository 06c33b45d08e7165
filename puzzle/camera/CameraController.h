#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "framework/values/KV_AtomReference.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/Piece.h"

class Tower;

// Frames the tower: each time a piece spawns it moves the camera rig (its
// own object) to a height that shows the tower's top and the new piece, and
// eases the virtual camera's field of view towards one that fits. The
// virtual camera's pitch (its local x angle) is authored in the scene.
//
// The scene builder sets the fields; the tower is found in the scene at
// start, and the spawn event is heard while the component is enabled.
// `ResetCamera` is bound in the scene. Main thread only.
class CameraController : public engine::Behaviour {
  public:
    // Settings -------------------------------------------------------------

    // The rig's distance from the tower's axis.
    float horizontalDistance = 6.0f;
    // Taken off horizontalDistance in the framing.
    float offset = 0.0f;
    // Added to the framed height.
    float yOffset = 0.0f;
    // Lowest framed height and lowest rig height.
    float minHeight = 3.0f;
    // Bounds of the field of view, in degrees.
    float minFov = 40.0f;
    float maxFov = 80.0f;
    // How fast the field of view follows its target, per second.
    float sharpness = 10.0f;
    // The virtual camera whose lens is driven.
    engine::Ref<engine::VirtualCamera> cam;
    // Heard: the dropper's new active piece.
    engine::Ref<BrickPieceDataEvent> onPieceSpawned;
    // Height of one ring, for the piece's extent above the tower.
    Kelvane::KV_AtomFloatReference ringHeight;

    // The tower framed; found in the scene at start.
    engine::Ref<Tower> tower;

    // Operations ---------------------------------------------------------------

    // Handler of `onPieceSpawned`: keeps the piece and frames it.
    void SetPiece(const Piece& newPiece);
    // Moves the rig to frame the tower's highest brick and the kept piece,
    // and picks the field of view to ease to. Does nothing without a tower.
    void RefreshTargetPoint();
    // The rig and the virtual camera go back to where the rig started, the
    // field of view to what the lens had at start. Bound in the scene.
    void ResetCamera();

    // The field of view that the framing of (T, Y) asks for, in degrees, for
    // a camera of pitch sine `s` at distance `d` from the axis, before
    // clamping to [minFov, maxFov]. Never NaN: an arccosine argument outside
    // [-1, 1] is clamped, and one that is not a number (the rig on the
    // framed point: d = 0 with y = 0) counts as 1, the narrowest view.
    static float FramingFov(float t, float y, float d, float s);

    // State -------------------------------------------------------------------

    const Piece& CurrentPiece() const { return piece_; }
    float TargetFov() const { return targetFov_; }
    const engine::Vector3& StartPos() const { return startPos_; }
    float StartFov() const { return startFov_; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Piece piece_;
    float targetFov_ = 0.0f;
    engine::Vector3 startPos_;
    float startFov_ = 0.0f;

    // The spawn handler put on at OnEnable, taken off at OnDisable.
    engine::Connections listening_;
};
