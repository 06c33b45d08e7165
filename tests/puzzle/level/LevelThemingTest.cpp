// The level object's start and the board's theme listeners: the loader
// publishes the level and applies its theme, the brick materials follow the
// theme's colours, the tower base its material and colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/LevelMaterialData.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataLoader.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/level/ThemeSetter.h"
#include "puzzle/level/TowerBaseThemeSetter.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/puzzle/level/LevelThemeKit.h"
#include "tests/support/SceneTestKit.h"

namespace {

using level_test::ThemeKit;

// Positions in both ThemeKit::kThemes and manager.themes, which the kit fills in the same order.
constexpr int kSpring = 0;
constexpr int kWinter = 1;

// An empty reference yields a default colour instead of a null dereference, so a missing material
// ends in a colour comparison and not in a crash.
engine::Color BrickColor(const engine::Ref<engine::Material>& material) {
    return material ? material->GetColor("_Brick_Color") : engine::Color();
}

class LevelTheming : public ::testing::Test {
  protected:
    LevelTheming()
        : levelVariable(*kit.db.Create<LevelDataVariable>("LevelDataVariable")),
          levelObject(rt.MakeObject("Level")),
          level(levelObject.AddComponent<LevelData>()) {}

    // A level object as the level's prefab makes it, wired while inactive.
    LevelDataLoader& MakeLoader(LevelData& data, bool withVariable = true,
                                bool withManager = true) {
        engine::GameObject& object = rt.MakeObject("LoadedLevel");
        // The loader does its work when its object wakes, so the object stays inactive until the
        // fields are set; otherwise it would wake with nothing wired.
        object.SetActive(false);
        auto& loader = object.AddComponent<LevelDataLoader>();
        loader.data = &data;
        if (withVariable) loader.variable = &levelVariable;
        if (withManager) loader.themeManager = &kit.manager;
        // Waking happens inside this call: the tests look at the variable and the theme right
        // after MakeLoader returns, without stepping a frame.
        object.SetActive(true);
        return loader;
    }

    // Declared first because the kit asks for the current asset database while it is constructed.
    // Destruction runs in reverse, so the runtime also outlives every reference below it.
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    ThemeKit kit;
    LevelDataVariable& levelVariable;
    engine::GameObject& levelObject;
    LevelData& level;
};

// Level start ------------------------------------------------------------------------

TEST_F(LevelTheming, TheLoaderPublishesTheLevelWhenItsObjectWakes) {
    // The variable starts empty, so the value found afterwards can only come from the loader.
    EXPECT_FALSE(levelVariable.Value());
    MakeLoader(level);
    EXPECT_EQ(levelVariable.Value().Get(), &level);
}

// The theme listeners read the published level (its single colour) when
// the theme is applied, so publishing comes first.
TEST_F(LevelTheming, TheLoaderAppliesTheLevelsOwnThemeOnceTheLevelIsPublished) {
    level.theme = &kit.Theme(kWinter);
    const LevelData* seen = nullptr;
    // This listener records the variable's value at the moment the theme is set. Checking only
    // after MakeLoader could not tell the order: with the theme applied first, the variable would
    // be right in the end but seen would still be null.
    kit.manager.ThemeSet.Add(
        engine::Delegate<>::Lambda(&seen, [this, &seen] { seen = levelVariable.Value().Get(); }));
    MakeLoader(level);
    EXPECT_EQ(kit.themeSets, 1);
    EXPECT_EQ(kit.manager.currentThemeIndex, kWinter);
    EXPECT_EQ(kit.goalColor.ColorValue(), ThemeKit::kThemes[kWinter].goal);
    EXPECT_EQ(seen, &level);
}

// level.theme is left unset, so the manager has to choose. Level 7 with five levels per theme
// gives index 1 whether levels count from one, (7 - 1) / 5, or from zero, 7 / 5, so the case does
// not sit on a block's edge.
TEST_F(LevelTheming, ALevelWithoutAThemeGetsTheManagersAutomaticChoice) {
    engine::IntVariable& levelIndex = *kit.db.Create<engine::IntVariable>("LevelIndex");
    levelIndex.SetValue(7);
    kit.manager.autoChangeMode = Kelvane::Utility::Themes::AutoChangeThemeMode::FixedAmountOfLevels;
    kit.manager.fixedLevelCount = 5;
    kit.manager.currentLevelIndex = &levelIndex;
    MakeLoader(level);
    EXPECT_EQ(kit.themeSets, 1);
    EXPECT_EQ(kit.manager.currentThemeIndex, kWinter);  // levels 6 to 10
}

TEST_F(LevelTheming, TheLoaderLeavesOutWhatIsNotWired) {
    level.theme = &kit.Theme(kWinter);
    // The two fields are independent: without the variable nothing is published, yet the level's
    // own theme is still applied.
    MakeLoader(level, /*withVariable=*/false);
    EXPECT_FALSE(levelVariable.Value());
    EXPECT_EQ(kit.manager.currentThemeIndex, kWinter);

    // A second level object shows that the variable gets the data of the loader that published it,
    // not the fixture's level.
    LevelData& other = rt.MakeObject("Other").AddComponent<LevelData>();
    MakeLoader(other, /*withVariable=*/true, /*withManager=*/false);
    EXPECT_EQ(levelVariable.Value().Get(), &other);
    // Still 1 from the first loader; the second one has no manager to call.
    EXPECT_EQ(kit.themeSets, 1);
}

// Without level data there is no theme to read; the board still gets the
// automatic one, and the fault is logged.
TEST_F(LevelTheming, ALoaderWithoutLevelDataAppliesTheAutomaticTheme) {
    // Writing the index directly raises no event, so the single theme change counted below is the
    // loader's own. The automatic choice keeps this index, which is why the Winter colour is
    // expected.
    kit.manager.currentThemeIndex = kWinter;
    // Built by hand because MakeLoader always sets the level data.
    engine::GameObject& object = rt.MakeObject("Broken");
    object.SetActive(false);
    auto& loader = object.AddComponent<LevelDataLoader>();
    loader.variable = &levelVariable;
    loader.themeManager = &kit.manager;
    object.SetActive(true);
    EXPECT_FALSE(levelVariable.Value());
    EXPECT_EQ(kit.themeSets, 1);
    EXPECT_EQ(kit.goalColor.ColorValue(), ThemeKit::kThemes[kWinter].goal);
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "no level data"), 1);
}

// Brick materials -----------------------------------------------------------------

class BrickTheming : public LevelTheming {
  protected:
    // The base fixture is complete before this list runs, so MakeSetter can use its runtime, kit
    // and level variable. It also reads materials, which is therefore initialised ahead of setter.
    BrickTheming()
        : materials(*kit.db.Create<LevelMaterialData>("LevelMaterialData")),
          normal(*kit.db.Create<NormalBrick>("NormalBrick")),
          setter(MakeSetter()) {
        puzzle_test::RegisterBrickPrefab("ThemedBrick");
        normal.brickPool = &puzzle_test::MakePool(kit.db, "NormalBrickPool", "ThemedBrick", 16);
        normal.materialData = &materials;
        // No loader runs in the brick tests, so the fixture publishes the level itself. The setter
        // is already awake by then and must read the variable when a theme is applied, not when it
        // wakes.
        levelVariable.SetValue(&level);
    }

    // Creates the setter on an inactive object and wakes it fully wired, so that it begins
    // listening to the manager with every property in place.
    ThemeSetter& MakeSetter() {
        engine::GameObject& object = rt.MakeObject("Themes");
        object.SetActive(false);
        auto& made = object.AddComponent<ThemeSetter>();
        made.themeManager = &kit.manager;
        made.materialDataVariable = &materials;
        made.levelData = &levelVariable;
        made.monochromaticCondition = &kit.monochromatic;
        made.goalMaterialProperty = &kit.goalMaterial;
        made.goalColorProperty = &kit.goalColor;
        made.dropMaterialProperty = &kit.dropMaterial;
        made.dropColorProperty = &kit.dropColor;
        object.SetActive(true);
        return made;
    }

    // The brick takes its material from the same LevelMaterialData the setter writes, so it shows
    // whatever is current at the moment of spawning. Callers check for null before using the
    // result.
    BrickInstance* Spawn(BrickRole role) {
        return normal.SpawnBrick(role, engine::Vector3(), engine::Quaternion::identity, nullptr);
    }

    // Keep this above setter: MakeSetter hands its address to the component during construction.
    LevelMaterialData& materials;
    NormalBrick& normal;
    ThemeSetter& setter;
};

// Goal and drop start from the same theme material. Colouring that one directly would leave both
// with the colour written last, so two separate copies are required.
TEST_F(BrickTheming, GoalAndDropMaterialsAreNewCopiesInTheThemesColours) {
    kit.Apply(kSpring);
    ASSERT_TRUE(materials.goalNormal && materials.dropNormal);
    EXPECT_NE(materials.goalNormal.Get(), &kit.brickMaterial);
    EXPECT_NE(materials.goalNormal.Get(), materials.dropNormal.Get());
    // The shader name shows that the copy was made from the theme's material and is not a blank
    // one.
    EXPECT_EQ(materials.goalNormal->ShaderName(), "Tower/Brick");
    EXPECT_EQ(BrickColor(materials.goalNormal), ThemeKit::kThemes[kSpring].goal);
    EXPECT_EQ(BrickColor(materials.dropNormal), ThemeKit::kThemes[kSpring].drop);
    // The theme's asset itself must never receive the colour, or it would carry over into later
    // copies.
    EXPECT_FALSE(kit.brickMaterial.HasColor("_Brick_Color"));
}

// The flags describe the level; single is the expected outcome, true when drop bricks must take
// the goal colour.
struct SingleColourCase {
    const char* name;
    bool singleColor;
    // Win conditions of the level: the marker condition, another one.
    bool listsMonochromatic;
    bool listsOther;
    bool single;
};

TEST_F(BrickTheming, ASingleColouredLevelHasBothMaterialsInTheGoalColour) {
    // In Spring the goal is red and the drop blue. The first row keeps blue, since an unrelated
    // win condition means nothing. The second turns the drop red through the flag alone, with no
    // conditions listed. The third does so through the marker, which stands second in the list, so
    // looking at only the first condition would miss it.
    const SingleColourCase cases[] = {
        {"two colours", false, false, true, false},
        {"singleColor set", true, false, false, true},
        {"the monochromatic win condition", false, true, true, true},
    };
    for (const SingleColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        level.singleColor = c.singleColor;
        // The cases share one level, so conditions of the previous case must go first.
        level.winConditions.clear();
        if (c.listsOther) level.winConditions.push_back({&kit.otherGoal, 3});
        if (c.listsMonochromatic) level.winConditions.push_back({&kit.monochromatic, 0});
        // Spring is applied again for each case; the setter has to reread the level every time,
        // even though the theme stays the same.
        kit.Apply(kSpring);
        EXPECT_EQ(BrickColor(materials.goalNormal), ThemeKit::kThemes[kSpring].goal);
        EXPECT_EQ(BrickColor(materials.dropNormal),
                  c.single ? ThemeKit::kThemes[kSpring].goal : ThemeKit::kThemes[kSpring].drop);
    }
}

TEST_F(BrickTheming, EveryThemeChangeMakesNewMaterialsAndAnEarlierBrickKeepsItsColour) {
    kit.Apply(kSpring);
    const engine::Ref<engine::Material> springGoal = materials.goalNormal;
    BrickInstance* early = Spawn(BrickRole::Goal);
    ASSERT_NE(early, nullptr);
    // Identity, not just equal colour: the brick shows the very material object the setter
    // published.
    ASSERT_EQ(early->meshRenderer->SharedMaterial(), springGoal);

    kit.Apply(kWinter);
    EXPECT_NE(materials.goalNormal, springGoal);
    EXPECT_EQ(BrickColor(materials.goalNormal), ThemeKit::kThemes[kWinter].goal);
    BrickInstance* late = Spawn(BrickRole::Goal);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(BrickColor(late->meshRenderer->SharedMaterial()), ThemeKit::kThemes[kWinter].goal);
    // The early brick is never touched by the change. Its red stays because Winter was written
    // into a new material and not into the one it shows.
    EXPECT_EQ(early->meshRenderer->SharedMaterial(), springGoal);
    EXPECT_EQ(BrickColor(early->meshRenderer->SharedMaterial()), ThemeKit::kThemes[kSpring].goal);

    // The same theme again still makes new materials.
    const engine::Ref<engine::Material> winterGoal = materials.goalNormal;
    kit.Apply(kWinter);
    // The late brick still shows winterGoal, so it has not been freed and this compares two living
    // materials.
    EXPECT_NE(materials.goalNormal, winterGoal);
}

// The copies are the setter's: one that is neither current nor shown by any
// renderer goes at the next change, so themes do not pile materials up.
TEST_F(BrickTheming, AMaterialNoBrickShowsIsFreedAtTheNextThemeChange) {
    kit.Apply(kSpring);
    // These references do not keep their materials alive; one tests false once its material is
    // destroyed, which is how the checks below see the difference.
    const engine::Ref<engine::Material> springGoal = materials.goalNormal;
    const engine::Ref<engine::Material> springDrop = materials.dropNormal;
    // Only a drop brick is spawned, so after the change to Winter the Spring drop material is
    // still on a renderer while the Spring goal material is on none.
    BrickInstance* drop = Spawn(BrickRole::Drop);
    ASSERT_NE(drop, nullptr);
    kit.Apply(kWinter);
    EXPECT_FALSE(springGoal);
    EXPECT_TRUE(springDrop);
    EXPECT_EQ(drop->meshRenderer->SharedMaterial(), springDrop);
}

// The theme set while the setter is disabled is missed. Winter is then applied a second time
// because this test makes no claim about what enabling alone does.
TEST_F(BrickTheming, TheSetterHearsThemesOnlyWhileEnabled) {
    kit.Apply(kSpring);
    const engine::Ref<engine::Material> springGoal = materials.goalNormal;
    setter.SetEnabled(false);
    kit.Apply(kWinter);
    EXPECT_EQ(materials.goalNormal, springGoal);
    setter.SetEnabled(true);
    kit.Apply(kWinter);
    EXPECT_EQ(BrickColor(materials.goalNormal), ThemeKit::kThemes[kWinter].goal);
}

TEST_F(BrickTheming, AThemeWithoutABrickMaterialLeavesTheBricksTheirsAndSaysSo) {
    kit.Apply(kSpring);
    const engine::Ref<engine::Material> springGoal = materials.goalNormal;
    // Slot 0 is the goal material in the kit's property order. Only Winter loses it, so the Spring
    // materials made before are intact.
    kit.Theme(kWinter).values[0].SetObjectReferenceValue(nullptr);
    kit.Apply(kWinter);
    EXPECT_EQ(materials.goalNormal, springGoal);
    // The two materials are handled separately: the missing goal material does not stop the drop
    // material from changing.
    EXPECT_EQ(BrickColor(materials.dropNormal), ThemeKit::kThemes[kWinter].drop);
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "'GoalMaterial' holds no material"), 1);
}

// Tower base ---------------------------------------------------------------------

TowerBaseThemeSetter& MakeBaseSetter(testing_support::SceneRuntime& rt, ThemeKit& kit,
                                     engine::MeshRenderer& base) {
    // The setter is separate from the renderer it paints, so each test can make the base first and
    // decide whether a theme is already set when the setter wakes.
    engine::GameObject& object = rt.MakeObject("TowerBaseTheme");
    object.SetActive(false);
    auto& setter = object.AddComponent<TowerBaseThemeSetter>();
    setter.manager = &kit.manager;
    setter.baseMaterial = &kit.towerBase;
    setter.baseColor = &kit.towerBaseColor;
    setter.propertyName = "_Base_Color";
    setter.rend = &base;
    object.SetActive(true);
    return setter;
}

TEST_F(LevelTheming, TheTowerBaseTakesItsOwnCopyOfTheThemesMaterialWhenEnabledAndOnEveryTheme) {
    // Spring is set before the setter exists, so the first checks can pass only if it reads the
    // current theme on being enabled, not just on the event.
    kit.Apply(kSpring);
    auto& base = rt.MakeObject("TowerBase").AddComponent<engine::MeshRenderer>();
    MakeBaseSetter(rt, kit, base);
    ASSERT_TRUE(base.SharedMaterial());
    // The base has its own copy in slot 0, so colouring it cannot reach other users of the theme's
    // material.
    EXPECT_TRUE(base.IsOwnMaterial(0));
    EXPECT_EQ(base.SharedMaterial()->ShaderName(), "Tower/Base");
    EXPECT_EQ(base.SharedMaterial()->GetColor("_Base_Color"), ThemeKit::kThemes[kSpring].base);

    const engine::Ref<engine::Material> springCopy = base.SharedMaterial();
    kit.Apply(kWinter);
    EXPECT_TRUE(base.IsOwnMaterial(0));
    // A theme change replaces the copy instead of recolouring the old one.
    EXPECT_NE(base.SharedMaterial(), springCopy);
    EXPECT_EQ(base.SharedMaterial()->GetColor("_Base_Color"), ThemeKit::kThemes[kWinter].base);
    EXPECT_FALSE(kit.baseMaterial.HasColor("_Base_Color"));
}

TEST_F(LevelTheming, TheTowerBaseHearsThemesOnlyWhileEnabled) {
    auto& base = rt.MakeObject("TowerBase").AddComponent<engine::MeshRenderer>();
    TowerBaseThemeSetter& setter = MakeBaseSetter(rt, kit, base);
    // No theme applied yet: the property holds no material, the base keeps none.
    EXPECT_FALSE(base.SharedMaterial());
    // Spring is applied while the setter is off, so the base must stay without a material.
    setter.SetEnabled(false);
    kit.Apply(kSpring);
    EXPECT_FALSE(base.SharedMaterial());
    // No theme is applied after this line: enabling by itself must catch up with the theme that
    // was missed.
    setter.SetEnabled(true);
    EXPECT_EQ(base.SharedMaterial()->GetColor("_Base_Color"), ThemeKit::kThemes[kSpring].base);
}

}  // namespace
