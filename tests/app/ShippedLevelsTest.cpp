// The shipped levels as the game gets them: the whole content pack loaded
// through the game's registry, the level settings walked index by index, and
// the promises the pack makes about its levels (the tutorial first, every
// brick kind and condition in use, levels that can be won, difficulty that
// rises). A copy of the pack with one file broken is refused as a whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "app/AssetTypes.h"
#include "app/scenes/LevelPrefabs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "framework/themes/KV_ThemeManager.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/bricks/special/BombBrick.h"
#include "puzzle/bricks/special/DrillBrick.h"
#include "puzzle/bricks/special/ExplosiveBrick.h"
#include "puzzle/bricks/special/PressBrick.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/conditions/LoseCondition_RingLimit.h"
#include "puzzle/conditions/WinCondition_DestroyBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyNBricksOfType.h"
#include "puzzle/conditions/WinCondition_DestroyObjectiveBricks.h"
#include "puzzle/level/LevelAsset.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/mesh/BrickMeshPack.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/rules/GameMode.h"
#include "puzzle/rules/Rule_WaitForAdditionalRules.h"
#include "puzzle/rules/special/AddRule_BombExplosion.h"
#include "puzzle/rules/special/AddRule_DrillDrop.h"
#include "puzzle/rules/special/AddRule_ExplosiveBrickChain.h"
#include "puzzle/rules/special/AddRule_GoldenBrickDestruction.h"
#include "puzzle/rules/special/AddRule_PressBrickDrop.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

using Kelvane::LevelManagement::KV_LevelPack;
using Kelvane::LevelManagement::KV_LevelsSettings;
using Combine = GameOverCondition::GameOverConditionCombine;

// Every level number starts a pack's level this many drops above the
// estimate below: room for a reasonable player's misplaced pieces.
constexpr int32_t kMoveRoom = 3;
// Empty rings a level keeps above its bricks, so the ring limit is not met
// by the first few pieces.
constexpr int32_t kFreeRingsOnTop = 3;

// What one level deals and holds, worked out from its asset.
struct LevelFacts {
    const LevelAsset* level = nullptr;
    std::set<const BrickType*> gridKinds;
    std::set<const BrickType*> dealtKinds;
    int32_t largestPiece = 0;
    bool dealsRingOrColumnClearer = false;  // a bomb, drill or press
    int32_t moveLimit = 0;                  // 0: no move limit
};

bool IsRingOrColumnClearer(const BrickType* kind) {
    return dynamic_cast<const BombBrick*>(kind) != nullptr ||
           dynamic_cast<const DrillBrick*>(kind) != nullptr ||
           dynamic_cast<const PressBrick*>(kind) != nullptr;
}

LevelFacts FactsOf(const LevelAsset& level) {
    LevelFacts facts;
    facts.level = &level;
    for (const GridCell& cell : level.Grid().Cells())
        if (cell.brickType) facts.gridKinds.insert(cell.brickType.Get());
    std::vector<const PieceAsset*> dealt;
    for (const auto& piece : level.startPieces) dealt.push_back(piece.Get());
    for (const auto& piece : level.startSpecialPieces) dealt.push_back(piece.Get());
    for (const PieceCount& entry : level.pieceAssetsBag) dealt.push_back(entry.piece.Get());
    for (const PieceCount& entry : level.specialPieceAssetsBag) dealt.push_back(entry.piece.Get());
    for (const PieceAsset* asset : dealt) {
        if (asset == nullptr) continue;
        const Piece piece = asset->GetPiece();
        facts.largestPiece = std::max(facts.largestPiece, static_cast<int32_t>(piece.Count()));
        for (std::size_t i = 0; i < piece.Count(); ++i) {
            const BrickType* kind = piece.TypeAt(i).Get();
            facts.dealtKinds.insert(kind);
            facts.dealsRingOrColumnClearer =
                facts.dealsRingOrColumnClearer || IsRingOrColumnClearer(kind);
        }
    }
    for (const LoseConditionWithAmount& entry : level.loseConditions)
        if (dynamic_cast<const LoseCondition_Moves*>(entry.condition.Get()) != nullptr)
            facts.moveLimit = entry.amount;
    return facts;
}

int32_t EmptyCells(const TowerGrid& grid, int32_t ring) {
    int32_t empty = 0;
    for (int32_t column = 0; column < grid.Subdivisions(); ++column)
        if (grid.IsEmptyCell(GridCoords(ring, column))) ++empty;
    return empty;
}

std::set<int32_t> RingsHolding(const TowerGrid& grid, const BrickType* kind) {
    std::set<int32_t> rings;
    for (int32_t ring = 0; ring < grid.Rings(); ++ring)
        for (int32_t column = 0; column < grid.Subdivisions(); ++column)
            if (grid.GetCell(ring, column).brickType.Get() == kind) rings.insert(ring);
    return rings;
}

// The rings a win condition needs completed. Objective bricks and bricks
// that can be destroyed go with their ring; a kind that cannot be destroyed
// (golden bricks) is collected at the bottom, so every ring below its
// highest brick must go first; a count of bricks needs at least the lowest
// ring that holds them.
std::set<int32_t> TargetRings(const TowerGrid& grid, const WinCondition* condition) {
    std::set<int32_t> rings;
    if (dynamic_cast<const WinCondition_DestroyObjectiveBricks*>(condition) != nullptr) {
        for (int32_t ring = 0; ring < grid.Rings(); ++ring)
            for (int32_t column = 0; column < grid.Subdivisions(); ++column) {
                const BrickType* kind = grid.GetCell(ring, column).brickType.Get();
                if (kind != nullptr && kind->CountsAsObjectiveBrick()) rings.insert(ring);
            }
    } else if (const auto* all = dynamic_cast<const WinCondition_DestroyBricksOfType*>(condition)) {
        rings = RingsHolding(grid, all->type.Get());
        if (!all->type->CanBeDestroyed() && !rings.empty()) {
            const int32_t highest = *rings.rbegin();
            rings.clear();
            for (int32_t ring = 0; ring < highest; ++ring) rings.insert(ring);
        }
    } else if (const auto* count =
                   dynamic_cast<const WinCondition_DestroyNBricksOfType*>(condition)) {
        for (int32_t ring = 0; ring < grid.Rings() && rings.empty(); ++ring)
            for (int32_t column = 0; column < grid.Subdivisions(); ++column) {
                const BrickType* kind = grid.GetCell(ring, column).brickType.Get();
                if (kind != nullptr && (count->anyType || kind == count->type.Get()))
                    rings.insert(ring);
            }
    }
    return rings;
}

// The fewest drops that could complete `rings`: their empty cells filled by
// the largest piece the level deals; a bomb, drill or press piece clears a
// ring (or the column through it) in one drop, so with those each ring costs
// at most one drop.
int32_t DropsFor(const LevelFacts& facts, const std::set<int32_t>& rings) {
    const TowerGrid& grid = facts.level->Grid();
    int32_t cells = 0;
    for (int32_t ring : rings) {
        const int32_t empty = EmptyCells(grid, ring);
        cells += facts.dealsRingOrColumnClearer ? std::min(empty, facts.largestPiece) : empty;
    }
    return std::max(1, (cells + facts.largestPiece - 1) / std::max(1, facts.largestPiece));
}

// The estimate of the fewest drops that win the level: And needs the
// target rings of all its conditions, Or the cheapest condition's.
int32_t EstimatedDrops(const LevelFacts& facts) {
    const TowerGrid& grid = facts.level->Grid();
    if (facts.level->winConditionCombineMode == Combine::Or) {
        int32_t best = INT32_MAX;
        for (const WinConditionWithAmount& entry : facts.level->winConditions)
            best = std::min(best, DropsFor(facts, TargetRings(grid, entry.condition.Get())));
        return best;
    }
    std::set<int32_t> rings;
    for (const WinConditionWithAmount& entry : facts.level->winConditions)
        rings.merge(TargetRings(grid, entry.condition.Get()));
    return DropsFor(facts, rings);
}

// An empty cell with a brick above it in its column: no piece reaches it.
bool HasCoveredCell(const TowerGrid& grid) {
    for (int32_t column = 0; column < grid.Subdivisions(); ++column) {
        bool seenEmpty = false;
        for (int32_t ring = 0; ring < grid.Rings(); ++ring) {
            const bool empty = grid.IsEmptyCell(GridCoords(ring, column));
            if (!empty && seenEmpty) return true;
            seenEmpty = seenEmpty || empty;
        }
    }
    return false;
}

int32_t FreeRingsOnTop(const TowerGrid& grid) {
    int32_t free = 0;
    for (int32_t ring = grid.Rings() - 1; ring >= 0; --ring) {
        if (EmptyCells(grid, ring) != grid.Subdivisions()) break;
        ++free;
    }
    return free;
}

bool ModeListsRule(const GameMode& mode, const GameplayRule* rule) {
    for (const auto* list : {&mode.beforeLoopRules, &mode.loopRules, &mode.afterLoopRules})
        for (const auto& entry : *list)
            if (entry.Get() == rule) return true;
    return false;
}

bool ModeAwaits(const GameMode& mode, const AdditionalRule* rule) {
    for (const auto* list : {&mode.beforeLoopRules, &mode.loopRules, &mode.afterLoopRules})
        for (const auto& entry : *list)
            if (const auto* wait = dynamic_cast<const Rule_WaitForAdditionalRules*>(entry.Get()))
                for (const auto& awaited : wait->rulesToAwait)
                    if (awaited.Get() == rule) return true;
    return false;
}

// The rule a special kind hands its bricks to, or none for the other kinds.
const AdditionalRule* RuleOf(const BrickType* kind) {
    if (const auto* bomb = dynamic_cast<const BombBrick*>(kind)) return bomb->rule.Get();
    if (const auto* drill = dynamic_cast<const DrillBrick*>(kind))
        return drill->drillDropRule.Get();
    if (const auto* explosive = dynamic_cast<const ExplosiveBrick*>(kind))
        return explosive->rule.Get();
    if (const auto* press = dynamic_cast<const PressBrick*>(kind))
        return press->pressDropRule.Get();
    return nullptr;
}

class ShippedLevels : public ::testing::Test {
  protected:
    ShippedLevels() {
        app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
        const engine::LoadResult result = db.Load(TOWER_CONTENT_DIR);
        for (const auto& e : result.errors) ADD_FAILURE() << e;
        settings = db.Find<KV_LevelsSettings>("LevelsSettings").Get();
        if (settings == nullptr) {
            ADD_FAILURE() << "no LevelsSettings in the pack";
        }
    }

    const LevelAsset* LevelOf(const engine::Prefab& prefab) const {
        return db.Find<LevelAsset>(prefab.Name()).Get();
    }

    // The levels of index 1 on, in play order, grouped by pack.
    std::vector<std::vector<const LevelAsset*>> Packs() const {
        std::vector<std::vector<const LevelAsset*>> packs;
        for (const auto& pack : settings->levelPacks) {
            packs.emplace_back();
            for (const engine::Prefab& level : pack->levels) packs.back().push_back(LevelOf(level));
        }
        return packs;
    }

    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    const KV_LevelsSettings* settings = nullptr;
};

// As the game starts a level: every index of the settings names a level
// asset of the pack, whose prefab builds the level object that publishes
// the level and applies its theme.
TEST_F(ShippedLevels, EveryIndexOfTheSettingsBuildsItsLevelFromTheWholePack) {
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log.Messages(engine::LogType::Warning).empty())
        << ::testing::PrintToString(log.Messages(engine::LogType::Warning));
    app::LevelAssets assets;
    assets.BindByName(db);
    ASSERT_TRUE(assets.levelData && assets.themeManager);
    EXPECT_GE(app::RegisterLevelPrefabs(db, assets), 21);

    for (int32_t index = 0; index <= settings->LevelCount(); ++index) {
        SCOPED_TRACE("level index " + std::to_string(index));
        const engine::Prefab prefab = settings->GetLevel(index);
        const LevelAsset* level = LevelOf(prefab);
        ASSERT_NE(level, nullptr) << prefab.Name();
        engine::GameObject* object = engine::Instantiate(prefab);
        ASSERT_NE(object, nullptr);
        const LevelData* data = object->GetComponent<LevelData>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(assets.levelData->Value().Get(), data);
        EXPECT_EQ(data->towerGrid.Rings(), level->Grid().Rings());
        ASSERT_TRUE(level->theme) << "every shipped level names its theme";
        const auto& themes = assets.themeManager->themes;
        const auto applied = std::find(themes.begin(), themes.end(), level->theme);
        ASSERT_NE(applied, themes.end());
        EXPECT_EQ(assets.themeManager->currentThemeIndex, applied - themes.begin());
        engine::DestroyImmediate(object);
    }
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty())
        << ::testing::PrintToString(log.Messages(engine::LogType::Error));
}

TEST_F(ShippedLevels, ThePackHasTheTutorialFirstAndUsesEveryKindAndCondition) {
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->startWithTutorialLevel);
    const LevelAsset* tutorial = LevelOf(settings->GetLevel(0));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->Name(), "Tutorial");
    // Few columns and a bottom ring one brick short of complete.
    EXPECT_EQ(tutorial->Grid().Subdivisions(), BrickMeshPack::minSubdivisions);
    EXPECT_EQ(EmptyCells(tutorial->Grid(), 0), 1);
    EXPECT_GE(settings->LevelCount(), 20);

    std::set<const BrickType*> kindsUsed;
    std::set<std::type_index> conditionsUsed;
    for (int32_t index = 0; index <= settings->LevelCount(); ++index) {
        const LevelAsset* level = LevelOf(settings->GetLevel(index));
        ASSERT_NE(level, nullptr);
        const LevelFacts facts = FactsOf(*level);
        kindsUsed.insert(facts.gridKinds.begin(), facts.gridKinds.end());
        kindsUsed.insert(facts.dealtKinds.begin(), facts.dealtKinds.end());
        for (const auto& entry : level->winConditions)
            conditionsUsed.insert(typeid(*entry.condition.Get()));
        for (const auto& entry : level->loseConditions)
            conditionsUsed.insert(typeid(*entry.condition.Get()));
    }
    const std::vector<engine::Ref<BrickType>> kinds = db.All<BrickType>();
    EXPECT_EQ(kinds.size(), 8u) << "normal, hard, indestructible, bomb, drill, explosive, press "
                                   "and golden";
    for (const auto& kind : kinds) EXPECT_TRUE(kindsUsed.count(kind.Get())) << kind->Name();
    // The points goal is authored but no level may use it yet.
    for (const std::type_index& type :
         {std::type_index(typeid(WinCondition_DestroyBricksOfType)),
          std::type_index(typeid(WinCondition_DestroyNBricksOfType)),
          std::type_index(typeid(WinCondition_DestroyObjectiveBricks)),
          std::type_index(typeid(LoseCondition_Moves)),
          std::type_index(typeid(LoseCondition_RingLimit))})
        EXPECT_TRUE(conditionsUsed.count(type)) << type.name();
}

// A kind without an id cannot be saved: a board holding one clears the saved
// game instead.
TEST_F(ShippedLevels, EveryBrickKindOfThePackHasASavedGameId) {
    const engine::Ref<BrickTypeDictionary> ids =
        db.Find<BrickTypeDictionary>("BrickTypeDictionary");
    ASSERT_TRUE(ids);
    const std::vector<engine::Ref<BrickType>> kinds = db.All<BrickType>();
    ASSERT_FALSE(kinds.empty());
    for (const auto& kind : kinds) {
        uint8_t id = 0;
        EXPECT_TRUE(ids->TryGetId(*kind, id)) << kind->Name();
    }
}

TEST_F(ShippedLevels, EveryLevelCanBeWonByAReasonablePlayer) {
    ASSERT_NE(settings, nullptr);
    std::map<const BrickType*, const GameplayRule*> goldenRuleOf;
    for (const auto& rule : db.All<AddRule_GoldenBrickDestruction>())
        goldenRuleOf[rule->goldenType.Get()] = rule.Get();

    for (int32_t index = 0; index <= settings->LevelCount(); ++index) {
        const LevelAsset* level = LevelOf(settings->GetLevel(index));
        ASSERT_NE(level, nullptr);
        SCOPED_TRACE(level->Name());
        const LevelFacts facts = FactsOf(*level);
        const TowerGrid& grid = level->Grid();

        // Brick meshes are made or packed for 6 to 20 columns.
        EXPECT_GE(grid.Subdivisions(), BrickMeshPack::minSubdivisions);
        EXPECT_LE(grid.Subdivisions(), BrickMeshPack::maxSubdivisions);
        EXPECT_GE(FreeRingsOnTop(grid), kFreeRingsOnTop);
        EXPECT_GT(EmptyCells(grid, 0), 0) << "a complete bottom ring at the start";
        // Only a press closes up a column under a brick.
        const bool dealsPress = std::any_of(
            facts.dealtKinds.begin(), facts.dealtKinds.end(),
            [](const BrickType* kind) { return dynamic_cast<const PressBrick*>(kind); });
        if (!dealsPress) {
            EXPECT_FALSE(HasCoveredCell(grid)) << "an empty cell no piece reaches";
        }

        ASSERT_TRUE(level->gameMode);
        ASSERT_FALSE(level->winConditions.empty());
        ASSERT_FALSE(level->loseConditions.empty());
        ASSERT_GT(facts.largestPiece, 0);
        for (const WinConditionWithAmount& entry : level->winConditions) {
            const WinCondition* condition = entry.condition.Get();
            SCOPED_TRACE(condition->Name());
            // Something to win: the condition's bricks are on the board.
            EXPECT_FALSE(TargetRings(grid, condition).empty());
            if (const auto* count =
                    dynamic_cast<const WinCondition_DestroyNBricksOfType*>(condition)) {
                EXPECT_GT(entry.amount, 0);
                if (!count->anyType && !facts.dealtKinds.count(count->type.Get())) {
                    EXPECT_LE(entry.amount,
                              static_cast<int32_t>(RingsHolding(grid, count->type.Get()).size() *
                                                   grid.Subdivisions()));
                }
            }
        }
        // Special kinds act through their rules: the pass must wait for
        // them, and golden bricks are only collected by a rule of the mode.
        std::set<const BrickType*> used = facts.gridKinds;
        used.insert(facts.dealtKinds.begin(), facts.dealtKinds.end());
        for (const BrickType* kind : used) {
            if (const AdditionalRule* rule = RuleOf(kind)) {
                EXPECT_TRUE(ModeAwaits(*level->gameMode, rule)) << kind->Name();
            }
            if (goldenRuleOf.count(kind)) {
                EXPECT_TRUE(ModeListsRule(*level->gameMode, goldenRuleOf[kind])) << kind->Name();
            }
        }

        const int32_t drops = EstimatedDrops(facts);
        EXPECT_LE(drops, level->targetMoves);
        if (facts.moveLimit > 0) {
            EXPECT_GE(facts.moveLimit, drops + kMoveRoom) << "estimated drops " << drops;
            EXPECT_LE(level->targetMoves, facts.moveLimit);
        }
    }
}

// The measure of difficulty: the levels grow (rings x columns never
// shrink from one level number to the next), each pack brings a brick kind
// the earlier ones did not use, and the move limits tighten: no pack gives
// more moves per estimated drop, on average over its levels, than the pack
// before it.
TEST_F(ShippedLevels, DifficultyRisesThroughThePacks) {
    ASSERT_NE(settings, nullptr);
    int32_t previousCells = 0;
    std::string previousName = "the tutorial";
    double previousMovesPerDrop = 1e9;
    std::set<const BrickType*> kindsSoFar;
    for (const auto& pack : Packs()) {
        double movesPerDrop = 0.0;
        int32_t limited = 0;
        bool newKind = false;
        for (const LevelAsset* level : pack) {
            ASSERT_NE(level, nullptr);
            const LevelFacts facts = FactsOf(*level);
            const int32_t cells = level->Grid().Rings() * level->Grid().Subdivisions();
            EXPECT_GE(cells, previousCells) << level->Name() << " is smaller than " << previousName;
            previousCells = cells;
            previousName = level->Name();
            if (facts.moveLimit > 0) {
                movesPerDrop += static_cast<double>(facts.moveLimit) / EstimatedDrops(facts);
                ++limited;
            }
            for (const auto* kinds : {&facts.gridKinds, &facts.dealtKinds})
                for (const BrickType* kind : *kinds)
                    newKind = kindsSoFar.insert(kind).second || newKind;
        }
        EXPECT_TRUE(newKind) << "the pack of " << previousName << " brings no new brick kind";
        ASSERT_GT(limited, 0) << "the pack of " << previousName << " has no move limit";
        movesPerDrop /= limited;
        EXPECT_LE(movesPerDrop, previousMovesPerDrop) << "the pack of " << previousName;
        previousMovesPerDrop = movesPerDrop;
    }
}

// A copy of the shipped pack with one file broken: the load fails as a
// whole, with a message naming the file and the field at fault.
TEST(ShippedContentCopy, AFileBrokenInEachWayIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* file;  // relative to the content folder
        const char* from;  // replaced at its first place in the file
        const char* to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"bad JSON",
         "puzzle/levels/pack01.json",
         "\"name\": \"Level03\"",
         "\"name\" \"Level03\"",
         {"puzzle/levels/pack01.json: malformed JSON at line"}},
        {"wrong field type",
         "puzzle/levels/pack02.json",
         "\"targetMoves\": 10,",
         "\"targetMoves\": \"ten\",",
         {"puzzle/levels/pack02.json: LevelAsset \"Level07\", field \"targetMoves\": expected an "
          "int32"}},
        {"missing asset",
         "puzzle/levels/pack03.json",
         "\"theme\": \"Glacier\"",
         "\"theme\": \"Glaciers\"",
         {"puzzle/levels/pack03.json: LevelAsset \"Level13\", field \"theme\"",
          "\"Glaciers\" (no asset has that name)"}},
        {"missing level of a pack",
         "gameflow/levels.json",
         "\"Level24\"",
         "\"Level25\"",
         {"gameflow/levels.json: KV_LevelPack \"Pack04Gold\", field \"levels[5]\""}},
        {"row of the wrong width",
         "puzzle/levels/pack04.json",
         "\"N.NN.N.NN..N.N\"",
         "\"N.NN.N.NN..N.\"",
         {"puzzle/levels/pack04.json: LevelAsset \"Level19\", field \"grid\": rows[9] has 13 "
          "cells, but rows[0] has 14"}},
        {"unknown code",
         "puzzle/levels.json",
         "\"NN.NNN\"",
         "\"NN.NZN\"",
         {"puzzle/levels.json: LevelAsset \"Tutorial\", field \"grid\": rows[3][4]: \"Z\" is not "
          "a code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDataDir folder;
        std::filesystem::copy(TOWER_CONTENT_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path file = folder.File(c.file);
        std::string text;
        {
            std::ifstream in(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

        testing_support::SceneRuntime rt;
        engine::LogCapture log;
        app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        const engine::LoadResult result = db.Load(folder.Path());
        ASSERT_FALSE(result.Ok());
        std::string errors;
        for (const std::string& line : result.errors) errors += line + "\n";
        for (const std::string& expected : c.expected)
            EXPECT_NE(errors.find(expected), std::string::npos) << errors;
        // Nothing of the refused load is used.
        EXPECT_FALSE(db.Find<LevelAsset>("Level01"));
        EXPECT_FALSE(db.Find<KV_LevelsSettings>("LevelsSettings"));
    }
}

}  // namespace
