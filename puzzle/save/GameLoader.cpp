/*
 * Keeps the saved game in progress as one image per runtime and moves it to and from the file.
 * SaveAsync collects the state of the level's parts into the image, decides whether it counts as
 * valid, and Save encodes it and queues the bytes with the writer. Start sets up the shared
 * settings and path, then Load fills the image from the file. The parts later restore from it
 * through ValidData, which also checks that the level still matches.
 */
#include "puzzle/save/GameLoader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "puzzle/board/Tower.h"
#include "puzzle/levelstate/ContinuesManager.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/points/PointsManager.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "puzzle/save/SaveCodec.h"
#include "puzzle/save/SaveData.h"
#include "puzzle/save/SaveFileWriter.h"
#include "puzzle/tutorial/Tutorial.h"

namespace {

using Kelvane::LevelManagement::KV_GameState;
using Kelvane::LevelManagement::KV_LevelsSettings;

// Breaks the build when only one of the two version numbers is raised.
static_assert(GameLoader::version == SaveCodec::kVersion);

// What every loader of a runtime shares.
struct SharedSave {
    SaveData saveData;
    std::filesystem::path path;
    engine::Ref<KV_LevelsSettings> settings;
    engine::Ref<engine::IntVariable> levelIndex;
};

// The state lives in the runtime's service rather than in a loader, which is what lets the static
// methods work without an instance.
SharedSave& Shared() { return engine::Runtime::Current().Service<SharedSave>(); }

// The name of the level object of the current level index; none when the
// settings or the index are missing or the index has no level.
std::optional<std::string> CurrentLevelName(const SharedSave& shared) {
    const KV_LevelsSettings* settings = shared.settings.Get();
    const engine::IntVariable* index = shared.levelIndex.Get();
    if (settings == nullptr || index == nullptr) return std::nullopt;
    const engine::Prefab level = settings->GetLevel(index->Value());
    if (!level.IsSet()) return std::nullopt;
    return level.Name();
}

// The current tutorial tells whether it is complete; without one the game
// is past it.
void SaveCurrentTutorial(SaveData& image) {
    if (Tutorial* tutorial = Tutorial::Current())
        tutorial->Save(image);
    else
        image.tutorialCompleted = true;
}

}  // namespace

// Shared ---------------------------------------------------------------------------

SaveData& GameLoader::Image() { return Shared().saveData; }

const std::filesystem::path& GameLoader::Path() {
    SharedSave& shared = Shared();
    // Resolved on first use and then kept. If the data folder gives no path, the stored one stays
    // empty and the next call tries again.
    if (shared.path.empty()) {
        if (std::optional<std::filesystem::path> file =
                engine::DataFolder::Current().FilePath(kFileName))
            shared.path = std::move(*file);
    }
    return shared.path;
}

bool GameLoader::IsValidData() {
    const SharedSave& shared = Shared();
    if (!shared.saveData.valid) return false;
    const std::optional<std::string> level = CurrentLevelName(shared);
    // The level name is compared on every call, so an image taken on one level is refused while
    // the index points to another, and accepted again once the index returns.
    return level.has_value() && *level == shared.saveData.level;
}

const SaveData* GameLoader::ValidData() { return IsValidData() ? &Image() : nullptr; }

bool GameLoader::Saving() {
    // Uses Find, so a runtime that has no writer simply counts as not saving.
    const SaveFileWriter* writer = SaveFileWriter::Find(engine::Runtime::Current());
    return writer != nullptr && writer->Busy();
}

void GameLoader::ClearSaves() {
    // Cleared before the delete is queued, so the parts stop restoring from the image even while
    // the file still exists.
    Image().valid = false;
    SaveFileWriter::Of(engine::Runtime::Current()).Delete(Path());
}

// Saving ---------------------------------------------------------------------------------

void GameLoader::SaveAsync() {
    SharedSave& shared = Shared();
    SaveData& image = shared.saveData;
    const std::optional<std::string> level = CurrentLevelName(shared);
    image.level = level.value_or(std::string());
    // Has to run before validity is settled below, which reads `tutorialCompleted`.
    SaveCurrentTutorial(image);

    // Starts as true and is only narrowed: a missing board or supply clears it, and the final test
    // keeps it cleared.
    image.valid = true;
    // The board and the supply are the saved game; without either there is
    // nothing to restore. The points and the rules start from nothing when
    // missing, so no share of another level travels along.
    Tower* board = tower.Get();
    PieceDropper* supply = dropper.Get();
    if (board == nullptr || supply == nullptr) image.valid = false;
    if (board != nullptr) board->Save(image);
    if (supply != nullptr) supply->Save(image);
    // The cast in the other branch picks out the points part of the image, so the assignment
    // resets that part alone; the rules below are handled the same way.
    if (PointsManager* points = pointsManager.Get())
        points->Save(image);
    else
        static_cast<PointsSaveData&>(image) = PointsSaveData();
    if (GameplayRulesManager* rules = ruleManager.Get())
        rules->Save(image);
    else
        static_cast<RulesSaveData&>(image) = RulesSaveData();
    image.continueUsed = continueManager ? continueManager->Used() : 0;

    // Without a state variable the game counts as Unloaded, so the image ends up not valid.
    const KV_GameState state = gameState ? gameState->Value() : KV_GameState::Unloaded;
    const bool inPlay = state == KV_GameState::Playing || state == KV_GameState::Idle;
    image.valid = image.valid && level.has_value() && inPlay && image.tutorialCompleted;
    // Called for an image that is not valid too, so that it replaces the file of an earlier save.
    Save();
}

void GameLoader::ClearSavesAsync() { ClearSaves(); }

bool GameLoader::Save() {
    SaveData& image = Image();
    std::vector<uint8_t> bytes;
    if (!Codec().Write(image, bytes)) {
        ClearSaves();
        return false;
    }
    // The writer takes over the encoded bytes, so later changes to the image cannot reach a write
    // still under way.
    SaveFileWriter::Of(engine::Runtime::Current()).Write(Path(), std::move(bytes));
    return true;
}

// The format's pieces ---------------------------------------------------------------------

SaveCodec GameLoader::Codec() const { return SaveCodec(typeDictionary.Get(), Name()); }

bool GameLoader::GetTypeDictionaryValue(const engine::Ref<BrickType>& kind, uint8_t& id) const {
    return Codec().GetTypeDictionaryValue(kind, id);
}

bool GameLoader::GetTypeFromDictionary(uint8_t id, engine::Ref<BrickType>& kind) const {
    return Codec().GetTypeFromDictionary(id, kind);
}

bool GameLoader::SavePiece(SaveWriter& writer, const Piece& piece) const {
    return Codec().SavePiece(writer, piece);
}

Piece GameLoader::LoadPiece(SaveReader& reader) const { return Codec().LoadPiece(reader); }

// Loading ------------------------------------------------------------------------------------

void GameLoader::Start() {
    SharedSave& shared = Shared();
    shared.settings = levelsSettings;
    shared.levelIndex = currentLevel;
    // Forgets any path found earlier, so the call below resolves it against the current data
    // folder.
    shared.path.clear();
    Path();
    Load();
}

void GameLoader::Load() {
    SaveData& image = Image();
    if (Saving()) return;
    const engine::FileReadResult file = engine::ReadFile(Path());
    // A missing file is the normal case of no game in progress, so nothing is logged.
    if (file.status == engine::FileReadStatus::NotFound) {
        image.valid = false;
        return;
    }
    std::string error = file.error;
    // Read runs only when the file was loaded, and `error` then carries its message instead of the
    // file's. The flag is cleared after a failure whatever Read has already put into the image.
    if (file.status != engine::FileReadStatus::Ok || !Codec().Read(file.bytes, image, error)) {
        image.valid = false;
        engine::Log::Warning(Name() + ": the saved game cannot be read: " + error);
        engine::Log::Error("Failed to load save data.");
    }
}
