/*
 * Registers the sprite pack as an asset type, tying each authored name to the string member that
 * receives it.
 */
#include "gameflow/widgets/WidgetsAssetTypes.h"

#include "engine/assets/AssetRegistry.h"
#include "gameflow/widgets/KV_UIPack.h"

namespace Kelvane::UI {

void RegisterWidgetsAssetTypes(engine::AssetRegistry& registry) {
    // When the registry declines the module, the function leaves before adding the type.
    if (!registry.BeginModule("gameflow.widgets")) return;
    // The members are all std::string, so a name paired with the wrong one still compiles:
    // "reloadUp" bound to reloadDown would show up only as a wrong picture. A string added to
    // KV_UIPack needs a Field here to be authored and a line in KV_UIPackSetter::SetPack to reach
    // an element. No field is marked Required.
    engine::AssetType<KV_UIPack>(registry, "KV_UIPack")
        .Field("buttonFont", &KV_UIPack::buttonFont)
        .Field("labelFont", &KV_UIPack::labelFont)
        .Field("pauseButtonUp", &KV_UIPack::pauseButtonUp)
        .Field("pauseButtonDown", &KV_UIPack::pauseButtonDown)
        .Field("vibrationOnUp", &KV_UIPack::vibrationOnUp)
        .Field("vibrationOnDown", &KV_UIPack::vibrationOnDown)
        .Field("vibrationOffUp", &KV_UIPack::vibrationOffUp)
        .Field("vibrationOffDown", &KV_UIPack::vibrationOffDown)
        .Field("reloadUp", &KV_UIPack::reloadUp)
        .Field("reloadDown", &KV_UIPack::reloadDown)
        .Field("audioOnUp", &KV_UIPack::audioOnUp)
        .Field("audioOnDown", &KV_UIPack::audioOnDown)
        .Field("audioOffUp", &KV_UIPack::audioOffUp)
        .Field("audioOffDown", &KV_UIPack::audioOffDown)
        .Field("win", &KV_UIPack::win)
        .Field("lose", &KV_UIPack::lose)
        .Field("winContinueUp", &KV_UIPack::winContinueUp)
        .Field("winContinueDown", &KV_UIPack::winContinueDown)
        .Field("winRetryUp", &KV_UIPack::winRetryUp)
        .Field("winRetryDown", &KV_UIPack::winRetryDown)
        .Field("loseRetryUp", &KV_UIPack::loseRetryUp)
        .Field("loseRetryDown", &KV_UIPack::loseRetryDown)
        .Field("shine", &KV_UIPack::shine)
        .Field("starsBackground", &KV_UIPack::starsBackground)
        .Field("starLeft", &KV_UIPack::starLeft)
        .Field("starMiddle", &KV_UIPack::starMiddle)
        .Field("starRight", &KV_UIPack::starRight);
}

}  // namespace Kelvane::UI
