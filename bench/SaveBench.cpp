// The saved game's file of a full board, encoded and decoded: what the
// writer does on the main thread at every save, and the loader once per
// start.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/NormalBrick.h"
#include "puzzle/save/BrickTypeDictionary.h"
#include "puzzle/save/SaveCodec.h"
#include "puzzle/save/SaveData.h"
#include "tests/support/TestRuntime.h"

namespace {

constexpr int32_t kRings = 24;
constexpr int32_t kColumns = 16;

// A 24 x 16 board with every cell taken (normal and hard bricks, some hits),
// a last piece of four bricks and a bag of 40 pieces of four bricks.
struct FullBoard {
    testing_support::TestRuntime runtime;
    NormalBrick normal;
    HardBrick hard;
    BrickTypeDictionary ids;
    SaveData image;

    FullBoard() {
        ids.dictionary[&normal] = 0;
        ids.dictionary[&hard] = 1;
        image.valid = true;
        image.level = "Level24";
        image.tutorialCompleted = true;
        image.moves = 37;
        image.continueUsed = 1;
        for (int32_t cell = 0; cell < kRings * kColumns; ++cell) {
            const bool isHard = cell % 5 == 0;
            image.grid.emplace_back(isHard ? static_cast<BrickType*>(&hard) : &normal);
            image.roles.push_back(cell % 3 == 0 ? BrickRole::Goal : BrickRole::Drop);
            image.hits.push_back(isHard ? cell % 2 : 0);
        }
        image.lastPiece = Square();
        image.lastPieceCoords = GridCoords(kRings - 2, 3);
        for (int i = 0; i < 40; ++i) image.dropBag.push_back(Square());
        image.points = 1234;
        image.barPoints = 77;
        image.winRemaining = {12, 3};
        image.loseRemaining = {5};
    }

    Piece Square() {
        Piece piece(true);
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < 2; ++c) piece.Add(GridCoords(r, c), &normal, nullptr);
        return piece;
    }
};

void BM_SaveEncodeFullBoard(benchmark::State& state) {
    FullBoard board;
    const SaveCodec codec(&board.ids, "Loader");
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        if (!codec.Write(board.image, bytes)) state.SkipWithError("the board could not be written");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveEncodeFullBoard)->Unit(benchmark::kMicrosecond);

void BM_SaveDecodeFullBoard(benchmark::State& state) {
    FullBoard board;
    const SaveCodec codec(&board.ids, "Loader");
    std::vector<uint8_t> bytes;
    codec.Write(board.image, bytes);
    std::string error;
    for (auto _ : state) {
        SaveData read;
        if (!codec.Read(bytes, read, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read.grid.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecodeFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
