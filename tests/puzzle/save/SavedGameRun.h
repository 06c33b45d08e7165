#pragma once

// One run of the game for the saved-game tests: the board as the main scene
// wires it, playing a level of the ring rule and gravity that deals three
// shapes, with a move limit and a count of normal bricks to destroy; the
// level settings naming "LevelA" (index 1) and "LevelB" (index 2), the game
// state, the brick-kind ids, the continues counter and the saved-game
// loader. Runs share a data folder that outlives them, so a test ends one
// run and starts the next on the same folder.
#include <chrono>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Files.h"
#include "gameflow/levels/KV_LevelPack.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "gameflow/state/KV_GameState.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/conditions/LoseCondition_Moves.h"
#include "puzzle/conditions/WinCondition_DestroyNBricksOfType.h"
#include "puzzle/levelstate/ContinuesManager.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveCodec.h"
#include "puzzle/save/SaveData.h"
#include "puzzle/save/SaveFileWriter.h"
#include "puzzle/tutorial/Tutorial.h"
#include "tests/puzzle/rules/TurnOnBoard.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDataDir.h"

namespace puzzle_test {

class SavedGameRun : public TurnPlay {
  public:
    using KV_GameState = Kelvane::LevelManagement::KV_GameState;

    explicit SavedGameRun(const testing_support::TempDataDir& dir, int32_t levelIndex = 1) {
        dir.UseIn(game.rt.Runtime());
        pair = &game.Shape("Pair", {{0, 0}, {1, 0}});
        wide = &game.Shape("Wide", {{0, 0}, {0, 1}});
        game.Bag({{pair, 1}, {wide, 1}});

        pack.levels = {engine::Prefab("LevelA"), engine::Prefab("LevelB")};
        settings.levelPacks = {&pack};
        level.SetValue(levelIndex);
        state.SetValue(KV_GameState::Playing);
        ids.dictionary[&game.normal] = 0;
        ids.dictionary[&game.hard] = 1;
        ids.dictionary[&game.golden] = 2;

        outOfMoves.moves.mode = Kelvane::AtomReferenceMode::Variable;
        outOfMoves.moves.variable = &game.moves;
        normals.type = &game.normal;
        normals.onBrickDestroyed = &game.brickDestroyed;
        game.level.winConditions = {{&normals, 40}};
        game.level.loseConditions = {{&outOfMoves, 30}};

        engine::GameObject& object = game.rt.MakeObject("Continues");
        object.SetActive(false);
        continues = &object.AddComponent<ContinuesManager>();
        continues->onLevelLoaded = &game.levelLoaded;
        continues->onContinue = &onContinue;
        object.SetActive(true);

        engine::GameObject& loaderObject = game.rt.MakeObject("Loader");
        loaderObject.SetActive(false);
        loader = &loaderObject.AddComponent<GameLoader>();
        loader->gameState = &state;
        loader->currentLevel = &level;
        loader->levelsSettings = &settings;
        loader->tower = game.tower;
        loader->dropper = game.dropper;
        loader->pointsManager = game.points;
        loader->ruleManager = game.rules;
        loader->continueManager = continues;
        loader->typeDictionary = &ids;
        loaderObject.SetActive(true);
    }

    // The level both runs play: ring 0 full but for the facing column, with
    // a hard brick in column 4 and a column of two bricks on column 2.
    void AuthorLevel() {
        for (int32_t column = 1; column < kColumns; ++column)
            game.Author(0, column, column == 4 ? &game.hard : nullptr);
        game.Author(1, 2);
        game.Author(2, 2);
    }
    // The level's tutorial, without an overlay: one step that ends when
    // tutorialDone is raised. Made after the loader, so it starts after the
    // loader has read the file, as a level's does.
    Tutorial& AddTutorial(bool dontSave = false) {
        engine::GameObject& object = game.rt.MakeObject("Tutorial");
        object.SetActive(false);
        Tutorial& tutorial = object.AddComponent<Tutorial>();
        tutorial.dontSave = dontSave;
        Tutorial::Step step;
        step.continueMode = Tutorial::Step::ContinueMode::Event;
        step.continueTrigger = &tutorialDone;
        tutorial.steps = {step};
        object.SetActive(true);
        return tutorial;
    }
    // The loader's first frame (it reads the file), then the level start.
    void Begin() {
        game.rt.Step();
        StartLevel();
    }
    // Frames until the writer has carried out every request (at most five
    // seconds of real time: the worker runs at its own pace).
    bool WaitForWrites() {
        for (int i = 0; i < 5000 && GameLoader::Saving(); ++i) {
            game.rt.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !GameLoader::Saving();
    }
    SaveFileWriter& Writer() { return SaveFileWriter::Of(game.rt.Runtime()); }

    // The file as it is, decoded with this run's ids; none when there is no
    // file or it does not read.
    std::optional<SaveData> Stored() {
        const engine::FileReadResult file = engine::ReadFile(GameLoader::Path());
        if (!file) return std::nullopt;
        SaveData image;
        std::string error;
        if (!SaveCodec(&ids, "Test").Read(file.bytes, image, error)) return std::nullopt;
        return image;
    }

    // Everything the saved game carries, as text: each cell (kind, role,
    // hits), the last piece, the supply in dealing order, the counters and
    // the conditions' remaining counts.
    std::string Snapshot() const {
        std::ostringstream out;
        const TowerGrid& grid = game.tower->Grid();
        for (int32_t ring = grid.Rings() - 1; ring >= 0; --ring) {
            for (int32_t column = 0; column < grid.Subdivisions(); ++column) {
                GridCell cell;
                grid.GetCell(ring, column, cell);
                if (!cell.brickType) {
                    out << " .";
                    continue;
                }
                const BrickInstance* brick = cell.brickInstance.Get();
                out << ' ' << cell.brickType->Name()[0]
                    << (brick != nullptr && brick->role == BrickRole::Drop ? 'd' : 'g')
                    << (brick != nullptr ? brick->Hits() : -1);
            }
            out << '\n';
        }
        out << "last piece: " << (game.tower->LastPlacedValid() ? "valid at " : "none at ")
            << game.tower->LastPlacedCoords().ToString() << ' '
            << game.ShapeOf(game.tower->LastPlacedPiece()) << '\n';
        out << "supply:";
        const PieceDropper& supply = *game.dropper;
        if (!supply.Dropped()) out << ' ' << game.ShapeOf(supply.ActivePiece());
        for (std::size_t i = supply.PendingPieces().size(); i-- > 0;)
            out << ' ' << game.ShapeOf(supply.PendingPieces()[i]);
        for (const Piece& piece : supply.Queue()) out << ' ' << game.ShapeOf(piece);
        RulesSaveData conditions;
        game.rules->Save(conditions);
        out << "\nmoves " << game.moves.Value() << ", points " << game.points->Points() << ", bar "
            << game.points->BarPoints() << ", continues " << continues->Used() << ", to destroy "
            << conditions.winRemaining.at(0) << ", move limit " << conditions.loseRemaining.at(0)
            << '\n';
        return out.str();
    }

    engine::AssetDatabase& db = game.db;
    Kelvane::LevelManagement::KV_LevelPack& pack =
        *db.Create<Kelvane::LevelManagement::KV_LevelPack>("Levels");
    Kelvane::LevelManagement::KV_LevelsSettings& settings =
        *db.Create<Kelvane::LevelManagement::KV_LevelsSettings>("LevelsSettings");
    engine::IntVariable& level = *db.Create<engine::IntVariable>("CurrentLevel");
    Kelvane::LevelManagement::KV_GameStateVariable& state =
        *db.Create<Kelvane::LevelManagement::KV_GameStateVariable>("GameState");
    BrickTypeDictionary& ids = *db.Create<BrickTypeDictionary>("BrickTypeDictionary");
    engine::VoidEvent& onContinue = *db.Create<engine::VoidEvent>("OnContinue");
    engine::VoidEvent& tutorialDone = *db.Create<engine::VoidEvent>("TutorialDone");
    LoseCondition_Moves& outOfMoves = *db.Create<LoseCondition_Moves>("OutOfMoves");
    WinCondition_DestroyNBricksOfType& normals =
        *db.Create<WinCondition_DestroyNBricksOfType>("DestroyNormals");
    testing_support::EventRecorder<void> fromBeginning{game.startFromBeginning};
    PieceAsset* pair = nullptr;
    PieceAsset* wide = nullptr;
    ContinuesManager* continues = nullptr;
    GameLoader* loader = nullptr;
};

}  // namespace puzzle_test
