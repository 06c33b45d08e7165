#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "puzzle/bricks/BrickInstance.h"

// The placed brick of a drill: the brick object carries the drill's visible
// body as a child, sized to the tower's column count so the drill fits its
// ring segment on narrow and wide towers alike.
class DrillBrickInstance : public BrickInstance {
  public:
    // The transform of the drill's visible body, set on the template.
    engine::Ref<engine::Transform> body;
    // The body's scale on a 6-column and on a 20-column tower; between those
    // it is interpolated by column count, outside them held.
    float scale6 = 1.0f;
    float scale20 = 1.0f;

    // Puts the body on top of the brick's segment centre, unturned, at the
    // scale for the current brick geometry's column count. Called at spawn.
    void SetBodyTransform();
};
