#include "puzzle/pieces/PieceDropper.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/board/TowerGrid.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/save/GameLoader.h"
#include "puzzle/save/SaveData.h"

namespace {

// A piece that has something to drop. The empty value (absent lists) and a
// piece whose lists are empty (a saved game taken between a drop and the next
// spawn holds one as its active piece) have not.
bool HasEntries(const Piece& piece) { return piece.Count() != 0; }

}  // namespace

void PieceDropper::OnEnable() {
    tapListening_ = engine::ConnectIfPresent<&PieceDropper::DropPiece>(onInputTap, this);
}

void PieceDropper::OnDisable() { tapListening_.Reset(); }

void PieceDropper::Initialize() {
    if (const SaveData* saved = GameLoader::ValidData()) {
        InitializeFromSave(*saved);
        return;
    }
    ResetSupply();
    GenerateQueue();
    if (engine::IntVariable* moves = playerMoves.Get()) moves->SetValue(0);
    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    if (level == nullptr) return;
    // Last first, so the first start piece ends on top and is dealt first.
    for (std::size_t i = level->startPieces.size(); i-- > 0;) {
        const PieceAsset* shape = level->startPieces[i].Get();
        if (shape == nullptr) {
            engine::Log::Warning(Name() + ": the level's start pieces name no piece; skipped");
            continue;
        }
        pendingPieces_.push_back(shape->GetPiece());
    }
}

void PieceDropper::InitializeFromSave(const PieceDropperSaveData& saved) {
    ResetSupply();
    queue_.clear();
    // The saved active piece comes first, then the saved pending pieces, then
    // the saved queue. Entries without bricks stay; GetPiece skips them.
    for (const Piece& piece : saved.dropBag) queue_.push_back(Piece::Copy(piece));
    if (engine::IntVariable* moves = playerMoves.Get()) moves->SetValue(saved.moves);
}

void PieceDropper::ResetSupply() {
    StopAllCoroutines();
    activePiece_.Clear(true);
    dropped_ = true;
    ids_.clear();
    pendingPieces_.clear();

    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    if (level == nullptr) return;
    for (const auto& [asset, count] : level->pieceAssetsBag) {
        const PieceAsset* shape = asset.Get();
        if (shape == nullptr) {
            engine::Log::Warning(Name() + ": the level's piece bag names no piece; skipped");
            continue;
        }
        Piece piece = shape->GetPiece();
        // A shape without bricks would be dealt as nothing, and a bag of
        // nothing but such shapes would never yield a piece.
        if (!HasEntries(piece)) {
            engine::Log::Warning(Name() + ": the piece \"" + shape->Name() +
                                 "\" in the level's bag has no bricks; skipped");
            continue;
        }
        for (int32_t i = 0; i < count; ++i) ids_.push_back(Piece::Copy(piece));
    }
}

void PieceDropper::GenerateQueue() {
    queue_.clear();
    // The queue shares the bag's lists; GetPiece deals copies of them.
    std::vector<Piece> working = ids_;
    engine::Random& random = engine::Random::Shared();
    // Draw without replacement: each cycle deals every piece of the bag once.
    for (std::size_t n = working.size(); n > 0;) {
        const auto i = static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(n)));
        queue_.push_back(Piece::Share(working[i]));
        --n;
        working[i] = working[n];
    }
}

Piece PieceDropper::GetPiece() {
    while (!pendingPieces_.empty()) {
        Piece top = std::move(pendingPieces_.back());
        pendingPieces_.pop_back();
        // As it is: a bonus piece stays a bonus piece.
        if (HasEntries(top)) return top;
    }
    // Ends: the bag holds only pieces with entries, so after the restored
    // empty entries every piece taken is dealt.
    while (!queue_.empty()) {
        Piece copy = Piece::Copy(queue_.front());
        queue_.pop_front();
        if (queue_.empty()) GenerateQueue();
        if (HasEntries(copy)) return copy;
    }
    return Piece();
}

Piece PieceDropper::PeekNextPiece() const {
    for (std::size_t i = pendingPieces_.size(); i-- > 0;)
        if (HasEntries(pendingPieces_[i])) return Piece::Share(pendingPieces_[i]);
    for (const Piece& piece : queue_)
        if (HasEntries(piece)) return Piece::Copy(piece);
    return Piece();
}

void PieceDropper::SpawnPiece() {
    if (!dropped_) return;
    activePiece_ = GetPiece();
    if (!activePiece_.HasLists()) return;
    dropped_ = false;
    SpawnInstances();
    // A value sharing the lists: a handler that replaces the active piece
    // must not change what the remaining handlers hear.
    const Piece spawned = Piece::Share(activePiece_);
    if (BrickPieceDataEvent* spawnedEvent = onPieceSpawned.Get()) spawnedEvent->Raise(spawned);
}

void PieceDropper::SpawnInstances() {
    if (!activePiece_.HasLists()) return;
    // A list of its own: the piece this one came from keeps its bricks.
    activePiece_.NewInstances();
    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    // The shown piece stands on the level's grid geometry; without a level,
    // on a grid of no columns (every brick facing forward).
    const TowerGrid noGrid;
    const TowerGrid& grid = level != nullptr ? level->towerGrid : noGrid;
    const bool animate = static_cast<bool>(spawnAnimation);

    for (std::size_t i = 0; i < activePiece_.Count(); ++i) {
        BrickType* kind = activePiece_.TypeAt(i).Get();
        if (kind == nullptr) continue;
        engine::Vector3 position;
        engine::Quaternion rotation;
        grid.GetCellPositionAndRotation(activePiece_.LocalCoordsAt(i), position, rotation);
        BrickInstance* brick =
            kind->SpawnBrick(BrickRole::Drop, position, rotation, &GetTransform());
        if (brick != nullptr && animate) brick->GetTransform().SetLocalScale(engine::Vector3::zero);
        activePiece_.SetInstanceAt(i, brick);
    }
    if (PieceAnimation* animation = spawnAnimation.Get())
        StartCoroutine(animation->PlayAnimation(Piece::Copy(activePiece_), GridCoords::zero, false,
                                                nullptr, {}, {}));
}

void PieceDropper::DropPiece(const engine::Vector2&) {
    BrickPieceDataEvent* droppedEvent = onPieceDropped.Get();
    if (droppedEvent == nullptr) return;
    // A tap before the next spawn (or on a restored empty piece) has nothing
    // to drop: no move, no input request, no event.
    if (dropped_ || !HasEntries(activePiece_)) return;
    if (!activePiece_.BonusPiece())
        if (engine::IntVariable* moves = playerMoves.Get()) moves->SetValue(moves->Value() + 1);
    dropped_ = true;
    if (InputControllerModeEvent* request = setInputRequest.Get())
        request->Raise(InputControllerMode::DragOnly);
    // The tower starts its drop inside this raise; the bricks are its own now.
    droppedEvent->Raise(Piece::Copy(activePiece_));
    activePiece_.Clear(false);
}

void PieceDropper::InsertPiece(const Piece& piece, bool spawnInstances) {
    if (!dropped_) {
        // The routine's first step runs here and copies the active piece
        // before it is replaced below.
        StartCoroutine(DespawnInstances());
        pendingPieces_.push_back(Piece::Share(activePiece_));
    }
    activePiece_ = Piece::Share(piece);
    if (spawnInstances) SpawnInstances();
    dropped_ = false;
    const Piece spawned = Piece::Share(activePiece_);
    if (BrickPieceDataEvent* spawnedEvent = onPieceSpawned.Get()) spawnedEvent->Raise(spawned);
}

engine::Routine PieceDropper::DespawnInstances() {
    const Piece copy = Piece::Copy(activePiece_);
    if (PieceAnimation* animation = despawnAnimation.Get())
        co_await animation->PlayAnimation(copy, GridCoords::zero, false, nullptr, {}, {});
    for (std::size_t i = 0; i < copy.Count(); ++i)
        if (BrickInstance* present = copy.InstanceAt(i).Get()) present->Recycle();
}

void PieceDropper::DiscardPiece() {
    activePiece_.Clear(true);
    dropped_ = true;
    SpawnPiece();
}

void PieceDropper::Save(PieceDropperSaveData& data) const {
    data.dropBag.clear();
    data.dropBag.reserve(1 + pendingPieces_.size() + queue_.size());
    data.dropBag.push_back(dropped_ ? Piece(true) : Piece::Copy(activePiece_));
    for (std::size_t i = pendingPieces_.size(); i-- > 0;)
        data.dropBag.push_back(Piece::Copy(pendingPieces_[i]));
    for (const Piece& piece : queue_) data.dropBag.push_back(Piece::Copy(piece));
    data.moves = playerMoves ? playerMoves->Value() : 0;
}

void PieceDropper::Save(SaveData& data) { Save(static_cast<PieceDropperSaveData&>(data)); }
