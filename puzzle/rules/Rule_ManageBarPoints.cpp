/*
 * Pays out one bonus piece each time the bar is found full. LevelInit loads the queue and clears
 * the list, so nothing carries over from an earlier level; the list is filled only when a payout
 * finds it empty. ExecuteRule then waits out the gift animation, takes a piece, hands it to the
 * dropper, raises the event and empties the bar last.
 */
#include "puzzle/rules/Rule_ManageBarPoints.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelDataVariable.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/pieces/PieceDropper.h"
#include "puzzle/points/PointsManager.h"
#include "puzzle/points/PointsSettings.h"

template <class Pieces>
void Rule_ManageBarPoints::AddBonusPiece(const PieceAsset* asset, Pieces& out) const {
    if (asset == nullptr) {
        engine::Log::Warning(Name() + ": the level's special pieces name no piece; skipped");
        return;
    }
    Piece piece = asset->GetPiece();
    // Given as the active piece, a piece without bricks would leave the
    // player nothing to drop.
    if (piece.Count() == 0) {
        engine::Log::Warning(Name() + ": the special piece \"" + asset->Name() +
                             "\" has no bricks; skipped");
        return;
    }
    piece.SetBonusPiece(true);
    out.push_back(std::move(piece));
}

void Rule_ManageBarPoints::LevelInit(Tower*, PieceDropper*) {
    if (!manager) manager = engine::FindObjectOfType<PointsManager>(true);
    queue.clear();
    list.clear();
    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    if (level == nullptr) return;
    for (const engine::Ref<PieceAsset>& asset : level->startSpecialPieces)
        AddBonusPiece(asset.Get(), queue);
}

void Rule_ManageBarPoints::RefillList() {
    const LevelData* level = levelData ? levelData->Value().Get() : nullptr;
    if (level == nullptr) return;
    // An asset is added once per count, so it weighs in the draw by its number of entries: counts
    // of 3 and 1 make a list of four with three entries of the first. A count of zero or less adds
    // none.
    for (const auto& [asset, count] : level->specialPieceAssetsBag)
        for (int32_t i = 0; i < count; ++i) AddBonusPiece(asset.Get(), list);
}

Piece Rule_ManageBarPoints::TakePiece() {
    if (!queue.empty()) {
        Piece first = std::move(queue.front());
        queue.pop_front();
        return first;
    }
    if (list.empty()) return Piece();
    const auto index = static_cast<std::size_t>(
        engine::Random::Shared().Range(0, static_cast<int32_t>(list.size())));
    Piece drawn = std::move(list[index]);
    // Drawn entries leave the list, so the whole bag is dealt out before any entry comes round
    // again.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return drawn;
}

engine::Routine Rule_ManageBarPoints::ExecuteRule(GameplayRulesManager*, Tower*,
                                                  PieceDropper* dropper) {
    // Checked references: the level may be unloaded while the gift flies.
    const engine::Ref<PointsManager> points = manager;
    const engine::Ref<PieceDropper> supply(dropper);
    const PointsSettings* counts = settings.Get();
    if (!points || counts == nullptr || points->BarPoints() < counts->barCapacity) co_return;

    // This happens even while the queue still has pieces; the refilled list then stays untouched
    // until the queue runs out.
    if (list.empty()) RefillList();
    points->PlayGiftAnimation();
    co_await engine::WaitForSeconds(points->GiftExplosionTime());
    if (!points) co_return;

    const Piece piece = TakePiece();
    // The empty piece TakePiece gives when nothing is left has no lists, so the insert is skipped.
    if (piece.HasLists())
        if (PieceDropper* target = supply.Get()) target->InsertPiece(piece, true);
    if (engine::VoidEvent* spawned = onSpecialSpawned.Get()) spawned->Raise();
    points->ResetBarPoints();
}
