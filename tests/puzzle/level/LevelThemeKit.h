/*
 * Builds one theme manager with seven properties and three themes in the current runtime's asset
 * database, so tests can switch theme by index and compare what listeners took over with the
 * constant table the themes were filled from. The constructor creates the assets, then gives each
 * theme one value per property in the manager's property order, so slot numbers line up across
 * both lists. Applying a theme goes through the manager, whose ThemeSet event also raises a
 * counter in the kit. A runtime must exist before a kit is made, because its references point into
 * that runtime's database.
 */
#pragma once

// The board's themes as the level tests use them: one theme manager over the
// properties the level's setters read (brick materials and colours, the
// tower base's material and colour, the environment scene), with three
// themes of distinct values, and conditions to list in levels.
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "framework/themes/KV_ThemeData.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/WinCondition.h"

namespace level_test {

namespace themes = Kelvane::Utility::Themes;

// A win condition that is never met; levels list it, setters look for it.
class MarkerWin : public WinCondition {
  public:
    bool RequiresAmount() const override { return false; }
    int32_t GetRemainingCount(Tower*) const override { return 0; }

  protected:
    engine::Routine CheckCondition(GameplayRulesManager*, Tower*, PieceDropper*) override {
        // The co_return makes this body a coroutine that ends at once; with an empty body the
        // function would have to return a Routine and would not.
        co_return;
    }
};

// A lose condition that is never met.
class MarkerLose : public LoseCondition {
  public:
    bool RequiresAmount() const override { return true; }
    int32_t GetRemainingCount(Tower*) const override { return 0; }
};

struct ThemeValues {
    const char* name;
    engine::Color goal;
    engine::Color drop;
    engine::Color base;
    const char* environment;
};

// Themes 0 "Spring", 1 "Winter" and 2 "Bare" (no environment) of the manager
// "BoardThemes", whose properties follow the level setters' fields. Made on
// the current runtime's asset database.
class ThemeKit {
  public:
    // All nine colours differ, so a setter that mixes up goal, drop and base, or reads the wrong
    // theme, fails a comparison.
    static constexpr ThemeValues kThemes[] = {
        {"Spring", {1, 0, 0, 1}, {0, 0, 1, 1}, {0.2f, 0.6f, 0.2f, 1}, "Meadow"},
        {"Winter", {1, 1, 1, 1}, {0, 1, 1, 1}, {0.7f, 0.8f, 0.9f, 1}, "Snow"},
        {"Bare", {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0, 0, 0, 1}, ""},
    };

    // Members are initialised in the order they are declared, so db is ready when Property() and
    // the Create calls use it.
    ThemeKit()
        : db(engine::AssetDatabase::Current()),
          brickMaterial(*db.Create<engine::Material>("BrickMaterial")),
          baseMaterial(*db.Create<engine::Material>("TowerBaseMaterial")),
          goalMaterial(Property("GoalMaterial", themes::ThemePropertyType::Material)),
          goalColor(Property("GoalColor", themes::ThemePropertyType::Color)),
          dropMaterial(Property("DropMaterial", themes::ThemePropertyType::Material)),
          dropColor(Property("DropColor", themes::ThemePropertyType::Color)),
          towerBase(Property("TowerBase", themes::ThemePropertyType::Material)),
          towerBaseColor(Property("TowerBaseColor", themes::ThemePropertyType::Color)),
          environment(Property("Environment", themes::ThemePropertyType::ContentReference)),
          manager(*db.Create<themes::KV_ThemeManager>("BoardThemes")),
          monochromatic(*db.Create<MarkerWin>("SingleColourGoal")),
          otherGoal(*db.Create<MarkerWin>("OtherGoal")) {
        brickMaterial.SetShaderName("Tower/Brick");
        baseMaterial.SetShaderName("Tower/Base");
        // This order is the slot order of the values below: slot 0 is the goal material, slot 6
        // the environment.
        manager.properties = {&goalMaterial, &goalColor,      &dropMaterial, &dropColor,
                              &towerBase,    &towerBaseColor, &environment};
        for (const ThemeValues& values : kThemes) {
            themes::KV_ThemeData& theme = *db.Create<themes::KV_ThemeData>(values.name);
            theme.manager = &manager;
            // Keep this list equal to manager.properties; the numbered writes after the loop rely
            // on it.
            for (themes::KV_ThemeProperty* property :
                 {&goalMaterial, &goalColor, &dropMaterial, &dropColor, &towerBase, &towerBaseColor,
                  &environment}) {
                themes::KV_ThemePropertyValue value;
                value.property = property;
                theme.values.push_back(value);
            }
            // Slots 0 and 2 share one material, so goal and drop bricks can differ only if a
            // setter copies it before colouring.
            theme.values[0].SetObjectReferenceValue(&brickMaterial);
            theme.values[1].SetColorValue(values.goal);
            theme.values[2].SetObjectReferenceValue(&brickMaterial);
            theme.values[3].SetColorValue(values.drop);
            theme.values[4].SetObjectReferenceValue(&baseMaterial);
            theme.values[5].SetColorValue(values.base);
            theme.values[6].SetContentReferenceValue(values.environment);
            manager.themes.emplace_back(&theme);
        }
        // The delegate holds this kit's address, so the kit must stay in place for as long as the
        // manager raises ThemeSet.
        manager.ThemeSet.Add(engine::Delegate<>::Lambda(this, [this] { ++themeSets; }));
    }

    // The index is not checked: only 0 to 2 are valid, and -1 would turn into a huge std::size_t.
    themes::KV_ThemeData& Theme(int index) {
        return *manager.themes[static_cast<std::size_t>(index)];
    }
    void Apply(int index) { manager.SetTheme(index); }

    // Must stay the first member, since the initialisers of the others create assets through it.
    engine::AssetDatabase& db;
    engine::Material& brickMaterial;
    engine::Material& baseMaterial;
    themes::KV_ThemeProperty& goalMaterial;
    themes::KV_ThemeProperty& goalColor;
    themes::KV_ThemeProperty& dropMaterial;
    themes::KV_ThemeProperty& dropColor;
    themes::KV_ThemeProperty& towerBase;
    themes::KV_ThemeProperty& towerBaseColor;
    themes::KV_ThemeProperty& environment;
    themes::KV_ThemeManager& manager;
    MarkerWin& monochromatic;
    MarkerWin& otherGoal;
    int themeSets = 0;

  private:
    // Called from the initialiser list, before the later members exist, so it may touch nothing
    // but db. The name serves both as the asset's name and as the property's.
    themes::KV_ThemeProperty& Property(const std::string& name, themes::ThemePropertyType type) {
        themes::KV_ThemeProperty& property = *db.Create<themes::KV_ThemeProperty>(name);
        property.propertyName = name;
        property.type = type;
        return property;
    }
};

}  // namespace level_test
