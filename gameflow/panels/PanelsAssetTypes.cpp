/*
 * Registers the asset types of the panels with their field names, and checks tutorial flip-books.
 * The types they build on are registered first, and the module guard then keeps a repeated call
 * from adding these twice.
 */
#include "gameflow/panels/PanelsAssetTypes.h"

#include <cstddef>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "framework/FrameworkAssetTypes.h"
#include "gameflow/panels/KV_TutorialType.h"
#include "gameflow/panels/KV_UISettings.h"
#include "gameflow/widgets/WidgetsAssetTypes.h"

namespace Kelvane::UI {

namespace {

// A flip-book's counts must pair up with its sprites and run forward.
std::string CheckTutorialType(const KV_TutorialType& type) {
    // Compared first, so that the later messages speak of a list that pairs up. Four sprites with
    // three counts give "expected one frame count per sprite (4), found 3"; two empty lists pass.
    if (type.frames.size() != type.sprites.size())
        return "field \"frames\": expected one frame count per sprite (" +
               std::to_string(type.sprites.size()) + "), found " +
               std::to_string(type.frames.size());
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
    // with negative counts. Zero is allowed.
    for (std::size_t i = 0; i < type.frames.size(); ++i)
        if (!(type.frames[i] >= 0.0f))
            return "field \"frames[" + std::to_string(i) +
                   "]\": expected a frame count of 0 or more";
    // Zero is refused here, unlike in the counts, and the negated form catches NaN as well.
    if (!(type.fps > 0.0f)) return "field \"fps\": expected more than 0 frames a second";
    return {};
}

}  // namespace

void RegisterPanelsAssetTypes(engine::AssetRegistry& registry) {
    // Both calls come before the guard, so they run on every call and rely on guards of their own
    // for repeats.
    RegisterFrameworkAssetTypes(registry);
    RegisterWidgetsAssetTypes(registry);
    if (!registry.BeginModule("gameflow.panels")) return;
    // Registered ahead of KV_UISettings, which has a tutorialType field. The strings are the names
    // used in asset data, so renaming one means changing the content too.
    engine::AssetType<KV_TutorialType>(registry, "KV_TutorialType")
        .Field("text", &KV_TutorialType::text)
        .Field("fps", &KV_TutorialType::fps)
        .Field("sprites", &KV_TutorialType::sprites)
        .Field("frames", &KV_TutorialType::frames)
        .Check(&CheckTutorialType);
    engine::AssetType<KV_UISettings>(registry, "KV_UISettings")
        .Field("pauseGameWithMenuOpen", &KV_UISettings::pauseGameWithMenuOpen)
        .Field("hidePauseMenuOnEndScreen", &KV_UISettings::hidePauseMenuOnEndScreen)
        .Field("useStars", &KV_UISettings::useStars)
        .Field("showSkipButton", &KV_UISettings::showSkipButton)
        .Field("showWinPanelDelay", &KV_UISettings::showWinPanelDelay)
        .Field("showLosePanelDelay", &KV_UISettings::showLosePanelDelay)
        .Field("levelLabelText", &KV_UISettings::levelLabelText)
        .Field("hideLevelLabelOnEndScreen", &KV_UISettings::hideLevelLabelOnEndScreen)
        .Field("tutorialType", &KV_UISettings::tutorialType)
        .Field("tutorialSpeedMultiplier", &KV_UISettings::tutorialSpeedMultiplier)
        .Field("showTutorialText", &KV_UISettings::showTutorialText)
        .Field("showTutorialOnStart", &KV_UISettings::showTutorialOnStart)
        .Field("hideTutorialOnTouch", &KV_UISettings::hideTutorialOnTouch)
        .Field("spritesPack", &KV_UISettings::spritesPack);
}

}  // namespace Kelvane::UI
