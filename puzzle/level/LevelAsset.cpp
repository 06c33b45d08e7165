/*
 * Turns a level written as rows of characters into a TowerGrid and copies the authored level into
 * a LevelData. LevelGrid::Problems and LevelGrid::Build read the rows through the same code table,
 * but Problems reports what is wrong while Build skips or clips it, so their rules have to change
 * together. OnLoad stores the grid and the brick flags derived from it, and FillLevelData copies
 * both, so it has to run after OnLoad.
 */
#include "puzzle/level/LevelAsset.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <limits>

#include "puzzle/bricks/HardBrick.h"
#include "puzzle/bricks/IndestructibleBrick.h"

namespace {

constexpr std::size_t kMaxCount = std::numeric_limits<uint16_t>::max();
constexpr int32_t kMaxPieceCount = 1000;
// A grid message names this many problems, then counts the rest.
constexpr std::size_t kShownProblems = 10;

// The code entry for each ASCII character, the level's own codes over the
// legend's; only well-formed codes are in it.
using CodeTable = std::array<const BrickCode*, 128>;

// The entries point into the vectors of the grid and its legend, so a table must not outlive them
// or any change to them. Both callers keep it local.
CodeTable MakeTable(const LevelGrid& grid) {
    CodeTable table{};
    auto enter = [&table](const std::vector<BrickCode>& codes) {
        // The array has 128 slots, so the index relies on BrickCode::Problem turning away
        // characters beyond ASCII.
        for (const BrickCode& entry : codes)
            if (BrickCode::Problem(entry).empty())
                table[static_cast<unsigned char>(entry.Character())] = &entry;
    };
    // The legend goes in first so that the level's own codes overwrite it: when both define "a",
    // the level's brick wins.
    if (const BrickLegend* legend = grid.legend.Get()) enter(legend->codes);
    enter(grid.codes);
    return table;
}

bool IsEmptyCell(char c) { return c == '.' || c == ' '; }

const BrickCode* Lookup(const CodeTable& table, char c) {
    // A plain char may be signed, so byte 0xC3 could read as -61. As unsigned it is 195, which is
    // past the table and gives null.
    const auto index = static_cast<unsigned char>(c);
    return index < table.size() ? table[index] : nullptr;
}

std::string Quoted(char c) { return std::string("\"") + c + "\""; }

std::string Shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Control and non-ASCII bytes would be invisible or garbled in a message, so a tab is shown as
    // "the byte 0x09".
    if (byte > ' ' && byte < 0x7f) return Quoted(c);
    char text[16];
    std::snprintf(text, sizeof text, "the byte 0x%02X", byte);
    return text;
}

// Joins problems with "; " and keeps the message bounded: 12 problems give ten texts followed by
// "; and 2 more".
class ProblemList {
  public:
    void Add(std::string problem) {
        if (shown_ < kShownProblems) {
            text_ += (text_.empty() ? "" : "; ") + problem;
            ++shown_;
        } else {
            ++more_;
        }
    }
    std::string Text() const {
        if (more_ == 0) return text_;
        return text_ + "; and " + std::to_string(more_) + " more";
    }

  private:
    std::string text_;
    std::size_t shown_ = 0;
    std::size_t more_ = 0;
};

// Repeated characters within one list of codes.
template <class Report>
void FindRepeats(const std::vector<BrickCode>& codes, Report report) {
    std::array<int64_t, 128> first;
    // -1 marks a character not seen yet, since 0 is a valid index.
    first.fill(-1);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // A malformed code has no usable character to index with; the check registered for
        // BrickCode reports it instead.
        if (!BrickCode::Problem(codes[i]).empty()) continue;
        int64_t& seen = first[static_cast<unsigned char>(codes[i].Character())];
        // The first index is kept, so the same code at 0, 2 and 5 is reported as (0, 2) and (0,
        // 5).
        if (seen >= 0)
            report(static_cast<std::size_t>(seen), i);
        else
            seen = static_cast<int64_t>(i);
    }
}

void FillBag(const std::vector<PieceCount>& entries, LevelData::PieceBag& bag) {
    // Without the clear, filling the same bag again would add to the old counts.
    bag.Clear();
    for (const PieceCount& entry : entries) {
        if (!entry.piece) continue;
        int32_t& count = bag[entry.piece];
        // Counts of 2 and 3 for one piece make 5. The sum is taken in 64 bits so that large counts
        // cap at the int32_t maximum instead of overflowing.
        count = static_cast<int32_t>(
            std::min<int64_t>(int64_t{count} + entry.count, std::numeric_limits<int32_t>::max()));
    }
}

}  // namespace

std::string LevelGrid::Problems() const {
    ProblemList problems;
    FindRepeats(codes, [&](std::size_t first, std::size_t again) {
        problems.Add("codes[" + std::to_string(again) + "] repeats the code " +
                     Quoted(codes[again].Character()) + " of codes[" + std::to_string(first) + "]");
    });
    if (const BrickLegend* shared = legend.Get()) {
        FindRepeats(shared->codes, [&](std::size_t first, std::size_t again) {
            problems.Add("the legend \"" + shared->Name() + "\" gives the code " +
                         Quoted(shared->codes[again].Character()) + " twice (codes[" +
                         std::to_string(first) + "] and codes[" + std::to_string(again) + "])");
        });
    }

    // Returns early because the width below comes from rows.front(), which needs at least one row.
    if (rows.empty()) {
        problems.Add("rows is empty; a grid needs at least one ring");
        return problems.Text();
    }
    if (rows.size() > kMaxCount)
        problems.Add("rows has " + std::to_string(rows.size()) +
                     " rows; a grid has at most 65535 rings");
    const std::size_t width = rows.front().size();
    if (width == 0) problems.Add("rows[0] is empty; a grid needs at least one column");
    if (width > kMaxCount)
        problems.Add("rows[0] has " + std::to_string(width) +
                     " cells; a grid has at most 65535 columns");

    const CodeTable table = MakeTable(*this);
    // Built once, in ASCII order, because every bad cell's message repeats the list.
    std::string known;
    for (std::size_t c = 0; c < table.size(); ++c)
        if (table[c] != nullptr)
            known += (known.empty() ? "" : ", ") + Quoted(static_cast<char>(c));
    if (known.empty()) known = "none";

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        const std::string name = "rows[" + std::to_string(r) + "]";
        if (row.size() != width)
            problems.Add(name + " has " + std::to_string(row.size()) + " cells, but rows[0] has " +
                         std::to_string(width) + "; every row needs as many");
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (IsEmptyCell(row[c]) || Lookup(table, row[c]) != nullptr) continue;
            problems.Add(name + "[" + std::to_string(c) + "]: " + Shown(row[c]) +
                         " is not a code; the codes are " + known +
                         ", and \".\" or \" \" for an "
                         "empty cell");
        }
    }
    return problems.Text();
}

void LevelGrid::Build(TowerGrid& grid) const {
    // Clipping before the casts matters: 65536 rows cast straight to uint16_t would wrap to 0
    // rings.
    const std::size_t rings = std::min(rows.size(), kMaxCount);
    const std::size_t columns = rows.empty() ? 0 : std::min(rows.front().size(), kMaxCount);
    grid.Init(static_cast<uint16_t>(rings), static_cast<uint16_t>(columns), false);
    const CodeTable table = MakeTable(*this);
    for (std::size_t r = 0; r < rings; ++r) {
        const std::string& row = rows[r];
        // Rows are written top first but ring 0 is the bottom: with 3 rings, rows[0] fills ring 2
        // and rows[2] fills ring 0.
        const auto ring = static_cast<int32_t>(rings - 1 - r);
        // Cells beyond the width of rows[0] are dropped, and a shorter row ends early.
        for (std::size_t c = 0; c < std::min(row.size(), columns); ++c) {
            if (IsEmptyCell(row[c])) continue;
            if (const BrickCode* code = Lookup(table, row[c]))
                grid.OccupyCell(ring, static_cast<int32_t>(c), code->brick, nullptr);
        }
    }
}

std::string PieceCount::Problem(const PieceCount& entry) {
    // Both ends are allowed, so a count of 0 passes and 1001 does not.
    if (entry.count >= 0 && entry.count <= kMaxPieceCount) return {};
    return "count must be 0 to " + std::to_string(kMaxPieceCount) + ", found " +
           std::to_string(entry.count);
}

// Each flag stays set once any cell has set it, and cells without a brick kind are skipped. An
// empty grid leaves all three false.
LevelAsset::BrickFlags LevelAsset::BrickFlagsOf(const TowerGrid& grid) {
    BrickFlags flags;
    for (const GridCell& cell : grid.Cells()) {
        const BrickType* kind = cell.brickType.Get();
        if (kind == nullptr) continue;
        flags.hardBricks = flags.hardBricks || dynamic_cast<const HardBrick*>(kind) != nullptr;
        flags.goldenBricks =
            flags.goldenBricks || dynamic_cast<const IndestructibleBrick*>(kind) != nullptr;
        flags.explosiveBricks = flags.explosiveBricks || kind->IsExplosiveBrickKind();
    }
    return flags;
}

void LevelAsset::OnLoad() {
    // Has to come before the flags, which are read from the built grid and not from the rows.
    grid.Build(towerGrid_);
    flags_ = BrickFlagsOf(towerGrid_);
}

void LevelAsset::FillLevelData(LevelData& level) const {
    level.towerGrid.CopyFrom(towerGrid_);
    level.theme = theme;
    level.singleColor = singleColor;
    level.startPieces = startPieces;
    // The bags cannot be assigned like the other fields: the asset holds a list that may repeat a
    // piece, while the level holds one total per piece.
    FillBag(pieceAssetsBag, level.pieceAssetsBag);
    level.startSpecialPieces = startSpecialPieces;
    FillBag(specialPieceAssetsBag, level.specialPieceAssetsBag);
    level.gameMode = gameMode;
    level.winConditionCombineMode = winConditionCombineMode;
    level.winConditions = winConditions;
    level.loseConditions = loseConditions;
    level.targetMoves = targetMoves;
    level.hardLevel = hardLevel;
    level.hasHardBricks = flags_.hardBricks;
    level.hasGoldenBricks = flags_.goldenBricks;
    level.hasExplosiveBricks = flags_.explosiveBricks;
}
