#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "gameflow/state/KV_GameState.h"
#include "puzzle/pieces/Piece.h"

namespace Kelvane::LevelManagement {
class KV_LevelsSettings;
}

class BrickType;
class BrickTypeDictionary;
class ContinuesManager;
class GameplayRulesManager;
class PieceDropper;
class PointsManager;
class SaveCodec;
class SaveReader;
class SaveWriter;
class Tower;
struct SaveData;

// The saved game in progress: the file "/currentgame.vqdata" in the data
// folder and the image of it (SaveData) that the level's parts restore from.
//
// The image and the file's place are shared by every loader of a runtime
// (there is one per runtime, kept for the whole run). A loader reads the
// file into the image once, in its first frame. The main scene's wiring
// calls SaveAsync and ClearSavesAsync at the level events at which the game
// is saved and cleared. The tower, the dropper, the rules,
// the points and the continues counter ask IsValidData (or take ValidData)
// at their own level start.
//
// Saving fills the image from the parts and encodes it on the main thread;
// a worker only writes the finished bytes (SaveFileWriter). Main thread only.
class GameLoader : public engine::Behaviour {
  public:
    // The format version written.
    static constexpr int32_t version = 2;
    static constexpr std::string_view kFileName = "/currentgame.vqdata";

    // Settings -------------------------------------------------------------------

    // A game saved in any other state than Playing or Idle is written as
    // not valid (a paused or ended game is never restored).
    engine::Ref<Kelvane::LevelManagement::KV_GameStateVariable> gameState;
    // The current level index.
    engine::Ref<engine::IntVariable> currentLevel;
    // Names the level object of each index.
    engine::Ref<Kelvane::LevelManagement::KV_LevelsSettings> levelsSettings;
    // The parts that travel in the saved game.
    engine::Ref<Tower> tower;
    engine::Ref<PieceDropper> dropper;
    engine::Ref<PointsManager> pointsManager;
    engine::Ref<GameplayRulesManager> ruleManager;
    engine::Ref<ContinuesManager> continueManager;
    // The id byte of every brick kind (content: "BrickTypeDictionary").
    engine::Ref<BrickTypeDictionary> typeDictionary;

    // Shared ---------------------------------------------------------------------

    // True when the image is valid and was taken on the level object that
    // the level settings give for the current level index.
    static bool IsValidData();
    // The image when IsValidData holds, else none: what the parts restore
    // from.
    static const SaveData* ValidData();
    // The runtime's image.
    static SaveData& Image();
    // The file: the data folder's "currentgame.vqdata".
    static const std::filesystem::path& Path();
    // A write or a clear runs or waits.
    static bool Saving();
    // Marks the image not valid at once and deletes the file (after any
    // write under way).
    static void ClearSaves();

    // Saving -----------------------------------------------------------------------

    // Fills the image on the main thread (the level, the tutorial's flag,
    // the tower, the dropper, the points, the rules, the continues used)
    // and writes it. The image counts as valid only when taken while the
    // game is Playing or Idle and past the tutorial.
    void SaveAsync();
    // ClearSaves, bound by the scene.
    void ClearSavesAsync();
    // Encodes the image and hands the bytes to the writer. A brick kind
    // without an id fails it (logged): the saved game is then cleared, so
    // no older file of the level comes back in its place.
    bool Save();

    // The format's pieces, with this loader's dictionary ---------------------------

    bool GetTypeDictionaryValue(const engine::Ref<BrickType>& kind, uint8_t& id) const;
    bool GetTypeFromDictionary(uint8_t id, engine::Ref<BrickType>& kind) const;
    bool SavePiece(SaveWriter& writer, const Piece& piece) const;
    Piece LoadPiece(SaveReader& reader) const;

    // Reads the file into the image. No file: no saved game. A damaged file
    // (or one of a version this game does not read): "Failed to load save
    // data.", no saved game; the file stays until the next save or clear.
    // While a write is under way the image is newer than the file and is
    // kept.
    void Load();

  protected:
    void Start() override;

  private:
    SaveCodec Codec() const;
};
