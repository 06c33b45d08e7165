#include "puzzle/animation/PieceAnimation.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

PieceAnimation::~PieceAnimation() = default;

engine::Routine PieceAnimation::PlayAnimation(Piece piece, GridCoords targetCoords,
                                              bool convertColumn, Tower* tower,
                                              CompletionCallback onComplete,
                                              BrickCallback onBrick) {
    InitData();
    std::unique_ptr<Data> ownData;
    Data* data = TakeData(ownData);
    co_await PlayAnimation(*data, std::move(piece), targetCoords, convertColumn, tower,
                           std::move(onBrick));
    GiveBack(data, ownData);
    if (onComplete) onComplete();
}

void PieceAnimation::InitData() {
    if (pool_) return;
    pool_ = std::make_unique<DataPool>(
        kPoolCapacity, 0,
        [this]() -> Data* {
            dataObjects_.push_back(CreateNewData());
            return dataObjects_.back().get();
        },
        [this](Data* const& data) {
            std::erase_if(dataObjects_, [data](const std::unique_ptr<Data>& owned) {
                return owned.get() == data;
            });
        },
        nullptr, [this](Data* const& data) { RecycleData(*data); });
    // A run's data must never be taken from a run that is still playing
    // (two runs would share one set of buffers and one job): a full pool
    // gives nothing, and the run uses a data object of its own instead.
    pool_->SetAllowRecyclingActiveObjectsWhenFull(false);
}

void PieceAnimation::DisposeData() {
    if (pool_) pool_->RecycleAll();
}

PieceAnimation::Data* PieceAnimation::TakeData(std::unique_ptr<Data>& ownData) {
    if (Data* pooled = pool_->Get()) return pooled;
    engine::Log::Warning("PieceAnimation " + Name() + ": all " + std::to_string(kPoolCapacity) +
                         " pooled data objects are in use; this run uses one of its own");
    ownData = CreateNewData();
    return ownData.get();
}

void PieceAnimation::GiveBack(Data* data, std::unique_ptr<Data>& ownData) {
    if (ownData) {
        RecycleData(*ownData);
        ownData.reset();
        return;
    }
    // Ignored when DisposeData already took it back.
    if (pool_) pool_->Recycle(data);
}

std::unique_ptr<PieceAnimation::Data> PieceAnimation::CreateNewData() {
    return std::make_unique<Data>();
}

void PieceAnimation::RecycleData(Data&) {}

engine::Routine PieceAnimation::PlayAnimation(Data&, Piece, GridCoords, bool, Tower*,
                                              BrickCallback) {
    co_return;
}
