/*
 * Rebuilds the two shared brick materials each time the theme manager signals ThemeSet. ApplyTheme
 * picks the colours, MakeMaterial creates tinted copies owned by made_, and the shared
 * LevelMaterialData is pointed at them before unused copies are freed. Enabling only connects the
 * listener; it applies no theme by itself.
 */
#include "puzzle/level/ThemeSetter.h"

#include <algorithm>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/level/LevelData.h"

using Kelvane::Utility::Themes::KV_ThemeProperty;

void ThemeSetter::OnEnable() {
    if (Kelvane::Utility::Themes::KV_ThemeManager* manager = themeManager.Get())
        listening_ +=
            manager->ThemeSet.Connect(engine::Delegate<>::Member<&ThemeSetter::ApplyTheme>(this));
}

void ThemeSetter::OnDisable() { listening_.Clear(); }

void ThemeSetter::ApplyTheme() {
    LevelMaterialData* materials = materialDataVariable.Get();
    if (materials == nullptr) return;

    bool single = false;
    // LevelDataLoader publishes its level before it sets the theme, so a theme set at level start
    // sees the new level here.
    if (const LevelData* level = levelData ? levelData->Value().Get() : nullptr) {
        single = level->singleColor;
        // An unset monochromaticCondition must be skipped, or a win entry without a condition
        // would compare equal to it and make the level single-coloured.
        if (const WinCondition* monochromatic = monochromaticCondition.Get())
            for (const WinConditionWithAmount& entry : level->winConditions)
                single = single || entry.condition.Get() == monochromatic;
    }

    // A missing colour property reads as the all-empty theme value.
    const engine::Color goalColor =
        goalColorProperty ? goalColorProperty->ColorValue() : engine::Color();
    const engine::Color dropColor = single              ? goalColor
                                    : dropColorProperty ? dropColorProperty->ColorValue()
                                                        : engine::Color();
    // Goal and drop are replaced independently: when one property holds no material, that slot
    // keeps its current one.
    if (engine::Material* goal = MakeMaterial(goalMaterialProperty.Get(), goalColor))
        materials->goalNormal = goal;
    if (engine::Material* drop = MakeMaterial(dropMaterialProperty.Get(), dropColor))
        materials->dropNormal = drop;
    // Must come after both assignments, because a new copy that is not yet current and not on any
    // renderer would be freed.
    DropUnusedMaterials();
}

engine::Material* ThemeSetter::MakeMaterial(const KV_ThemeProperty* property,
                                            const engine::Color& color) {
    const engine::Material* source =
        property != nullptr ? property->KindOfObjectReferenceValue<engine::Material>() : nullptr;
    if (source == nullptr) {
        engine::Log::Warning(Name() + ": the theme property " +
                             (property != nullptr ? "'" + property->propertyName + "'" : "(none)") +
                             " holds no material; the bricks keep theirs");
        return nullptr;
    }
    // Tinting a copy leaves the theme's own material unchanged. The returned pointer stays valid
    // as made_ grows, since the vector moves the unique_ptr and not the material.
    made_.push_back(std::make_unique<engine::Material>(*source));
    made_.back()->SetColor(brickColorId, color);
    return made_.back().get();
}

// Uses the shared material data without a null check, so it may only be called once ApplyTheme has
// made sure it exists.
void ThemeSetter::DropUnusedMaterials() {
    const LevelMaterialData* materials = materialDataVariable.Get();
    const std::vector<engine::Renderer*> renderers =
        engine::SceneManager::Current().FindObjectsOfType<engine::Renderer>(true);
    std::erase_if(made_, [&](const std::unique_ptr<engine::Material>& made) {
        const engine::Material* material = made.get();
        if (material == materials->goalNormal.Get() || material == materials->dropNormal.Get())
            return false;
        // Bricks keep the material they were spawned with, so a copy from an earlier theme may
        // still be on show and must stay alive.
        for (const engine::Renderer* renderer : renderers)
            for (const engine::Ref<engine::Material>& slot : renderer->SharedMaterials())
                if (slot.Get() == material) return false;
        return true;
    });
}
