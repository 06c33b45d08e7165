#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/routine/Routine.h"
#include "puzzle/bricks/BrickInstance.h"

// The placed brick of an explosive kind: besides the brick itself it carries
// a light strip whose values show which neighbours of the same kind it is
// linked to, lit by the kind when it lands or the board is built. Each
// connection animates on a routine of this brick's own object, so the
// animations stop when the brick goes back to its pool.
//
// The grid's left and right are mirrored on the strip: a neighbour at
// column - 1 lights the strip's right side.
class ExplosiveBrickInstance : public BrickInstance {
  public:
    // The light strip's renderer; its material holds the five values below.
    engine::Ref<engine::Renderer> ledRenderer;
    // Seconds one connection takes to light up or go out.
    float connectionAnimationDuration = 0.2f;

    static inline const int32_t ledId = engine::Shader::PropertyToID("_Led_Activation");
    static inline const int32_t leftId = engine::Shader::PropertyToID("_Left_Connection");
    static inline const int32_t rightId = engine::Shader::PropertyToID("_Right_Connection");
    static inline const int32_t upId = engine::Shader::PropertyToID("_Top_Connection");
    static inline const int32_t downId = engine::Shader::PropertyToID("_Bottom_Connection");

    // Which connections are lit.
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    // What a lit left or right connection animates to; the kind sets it at
    // spawn to 4 / the tower's column count, so the side strips keep their
    // width on any tower.
    float SideConnectionValue() const { return sideConnectionValue_; }
    void SetSideConnectionValue(float value) { sideConnectionValue_ = value; }

    // Stops the running animations, sets the five strip values to 0 and
    // clears the four flags. Called at every spawn.
    void ResetConnections();
    // Store the flag, then animate that side's value: a side towards
    // SideConnectionValue when set, up and down towards 1; towards 0 when
    // cleared.
    void SetLeftConnection(bool connected);
    void SetRightConnection(bool connected);
    void SetUpConnection(bool connected);
    void SetDownConnection(bool connected);

    // One connection's animation, as a routine on this brick on scaled time:
    // its first step sets "_Led_Activation" to 1 when any connection is lit
    // (else 0) and reads where `property` starts; every step moves it one
    // frame's share of connectionAnimationDuration towards `endValue` and
    // waits a frame; it ends at the first step that finds it there. So it
    // lasts the whole duration even when the value is there already.
    engine::Routine Anim(int32_t property, float endValue);

  protected:
    void BeforeRecycle() override;

  private:
    void Connect(bool& flag, bool connected, int32_t property, float litValue);
    // The strip's own material (made on first use), or none.
    engine::Material* Strip();

    float sideConnectionValue_ = 0.0f;
};
