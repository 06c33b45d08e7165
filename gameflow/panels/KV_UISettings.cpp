/*
 * Passes the shared sprite pack to the pack setter it finds; without a setter nothing happens.
 */
#include "gameflow/panels/KV_UISettings.h"

#include "engine/scene/SceneManager.h"
#include "gameflow/widgets/KV_UIPackSetter.h"

namespace Kelvane::UI {

void KV_UISettings::ApplyPack() const {
    if (KV_UIPackSetter* setter = engine::FindObjectOfType<KV_UIPackSetter>())
        setter->SetPack(spritesPack.Get());
}

}  // namespace Kelvane::UI
