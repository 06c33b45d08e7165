#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Behaviour.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "puzzle/conditions/WinCondition.h"
#include "puzzle/level/LevelDataVariable.h"

// Dresses the normal bricks in the theme's colours: on every theme the
// manager applies while this is enabled, the shared brick materials are
// replaced by new copies of the theme's goal and drop materials, tinted with
// the theme's goal and drop colours (both in the goal colour for a
// single-coloured level). Normal bricks spawned afterwards take the new
// materials; bricks already on the board keep theirs.
//
// The copies belong to this component. One that is no longer the current
// material and that no renderer in the loaded scenes shows any more is freed
// at the next theme change, so a long run of levels does not pile them up.
class ThemeSetter : public engine::Behaviour {
  public:
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeManager> themeManager;
    engine::Ref<LevelMaterialData> materialDataVariable;
    engine::Ref<LevelDataVariable> levelData;
    // A level with this among its win conditions is single-coloured.
    engine::Ref<WinCondition> monochromaticCondition;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeProperty> goalMaterialProperty;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeProperty> goalColorProperty;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeProperty> dropMaterialProperty;
    engine::Ref<Kelvane::Utility::Themes::KV_ThemeProperty> dropColorProperty;
    const int32_t brickColorId = engine::Shader::PropertyToID("_Brick_Color");

    // Heard on the manager's ThemeSet.
    void ApplyTheme();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // A new copy of the property's material tinted `color`, or none (logged)
    // when the property holds no material.
    engine::Material* MakeMaterial(const Kelvane::Utility::Themes::KV_ThemeProperty* property,
                                   const engine::Color& color);
    void DropUnusedMaterials();

    std::vector<std::unique_ptr<engine::Material>> made_;
    engine::Connections listening_;
};
