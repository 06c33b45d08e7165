#include "puzzle/rules/Rule_Gravity.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/board/TowerGrid.h"

// How the groups of one scan fall
// -------------------------------
// All floating groups fall together, at the same speed, so a group stops
// either on a standing brick (or the ground) or on another group that has
// itself stopped. Its fall is therefore
//
//     fall(g) = min over g's bricks b of the first thing below b:
//               the ground or a standing brick: the empty cells in between
//               another floating group h:       the empty cells + fall(h)
//
// (a brick whose first cell below belongs to its own group adds nothing).
// Every gap is at least one cell - a group touching another one straight
// from above would be part of it - so this is a shortest-path problem over
// the groups with positive weights: SettleGroups solves it by taking the
// group with the smallest fall next, which also works for groups that hold
// each other (one hanging inside the other's hook).
//
// GravityLoop then lifts every group out of the grid and starts the falls in
// that order. Each fall's first step places its group through the tower's
// drop, which finds the landing from what the grid holds now: the standing
// bricks and the groups placed before it, which by then stand where they
// end. Groups still to come are out of the grid and cannot stop it early,
// and no group placed earlier can be in its way above where it should stop,
// so every group is placed once, in the cells it finally stands in: its
// drop animation runs once, and the kinds' dropped hooks, which the drop
// calls after the animation, hear those cells. The next GravityLoop call
// finds every group standing. inProgress still counts the falling groups,
// one drop and animation per group, and the execution waits for them.

namespace {

constexpr int32_t kStanding = -1;
constexpr int32_t kEmpty = -2;
constexpr int32_t kNoFall = std::numeric_limits<int32_t>::max();

std::size_t IndexOf(const TowerGrid& grid, GridCoords coords) {
    return static_cast<std::size_t>(coords.column) +
           static_cast<std::size_t>(coords.ring) * grid.Subdivisions();
}

// Counts one falling group for as long as its routine's frame lives: a fall
// stopped with its owner (the tower cleared or deactivated) counts as landed,
// so the execution waiting for the count never waits forever.
class FallCount {
  public:
    explicit FallCount(Rule_Gravity& rule) : rule_(&rule) { ++rule.inProgress; }
    FallCount(const FallCount&) = delete;
    FallCount& operator=(const FallCount&) = delete;
    ~FallCount() { Landed(); }

    void Landed() {
        if (Rule_Gravity* rule = rule_.Get()) --rule->inProgress;
        rule_.Reset();
    }

  private:
    engine::Ref<Rule_Gravity> rule_;
};

}  // namespace

engine::Routine Rule_Gravity::ExecuteRule(GameplayRulesManager*, Tower* tower, PieceDropper*) {
    SetPerformedChanges(false);
    inProgress = 0;
    if (tower == nullptr) co_return;
    while (GravityLoop(tower, tower->Grid())) {
    }
    co_await engine::WaitUntil([this] { return inProgress <= 0; });
}

bool Rule_Gravity::GravityLoop(Tower* tower, TowerGrid& grid) {
    if (tower == nullptr) return false;
    // The falls run on the tower; lifting groups it cannot drop would take
    // them off the board.
    if (!tower->GetGameObject().ActiveInHierarchy()) {
        engine::Log::Warning("Rule_Gravity " + Name() + ": the tower '" + tower->Name() +
                             "' is inactive; no brick falls");
        return false;
    }
    const int32_t count = grid.CellCount();
    viewed_.assign(static_cast<std::size_t>(count), 0);
    groups_.clear();
    minRings_.clear();
    for (int32_t index = 0; index < count; ++index) {
        if (viewed_[static_cast<std::size_t>(index)] != 0) continue;
        const GridCoords coords = grid.GetCoords(index);
        if (grid.GetCell(coords).IsEmpty()) continue;
        Piece& group = FreeGroupPiece();
        int32_t minRing = coords.ring;
        if (!CheckIfFloatingFrom(coords, grid, viewed_, group, minRing)) continue;
        groups_.push_back(Piece::Share(group));
        minRings_.push_back(minRing);
        SetPerformedChanges(true);
        tower->SetLastPlacedValid(false);
    }
    if (groups_.empty()) return false;

    groupOf_.assign(static_cast<std::size_t>(count), kEmpty);
    for (int32_t index = 0; index < count; ++index)
        if (!grid.Cells()[static_cast<std::size_t>(index)].IsEmpty())
            groupOf_[static_cast<std::size_t>(index)] = kStanding;
    for (std::size_t g = 0; g < groups_.size(); ++g)
        for (std::size_t i = 0; i < groups_[g].Count(); ++i)
            groupOf_[IndexOf(grid, groups_[g].LocalCoordsAt(i))] = static_cast<int32_t>(g);
    SettleGroups(grid);

    for (const Piece& group : groups_)
        for (std::size_t i = group.Count(); i-- > 0;) grid.ClearCell(group.LocalCoordsAt(i));
    for (const int32_t g : order_) {
        const std::size_t at = static_cast<std::size_t>(g);
        tower->StartCoroutine(MovePieceDown(groups_[at], minRings_[at], tower));
    }
    // The falls hold their pieces now; a working piece is refilled only
    // once its fall has let go of it (see Piece::ResetLists).
    groups_.clear();
    return true;
}

bool Rule_Gravity::CheckIfFloatingFrom(GridCoords coords, const TowerGrid& grid,
                                       ViewedCells& viewed, Piece& piece, int32_t& minRing) {
    const std::size_t count = static_cast<std::size_t>(grid.CellCount());
    if (viewed.size() < count) viewed.resize(count, 0);
    piece.ResetLists();
    minRing = coords.ring;
    GridCell cell;
    if (!grid.GetCell(coords, cell)) return false;

    viewed[IndexOf(grid, coords)] = 1;
    frontier_.clear();
    frontier_.push_back(coords);
    piece.Add(coords, cell.brickType, cell.brickInstance);
    bool floating = true;
    const int32_t step = diagonalHolds ? 1 : 2;
    while (!frontier_.empty()) {
        const GridCoords current = frontier_.front();
        for (int32_t direction = 0; direction < 8; direction += step) {
            const GridCoords next =
                grid.GetNeighborCoords(current, static_cast<GridDirection>(direction));
            if (next.ring >= grid.Rings()) continue;
            if (next.ring < 0) {
                // Standing on the ground; the fill goes on to view the
                // whole group.
                floating = false;
                continue;
            }
            if (!grid.GetOccupiedCell(next, cell)) continue;
            const std::size_t index = IndexOf(grid, next);
            if (viewed[index] != 0) continue;
            viewed[index] = 1;
            frontier_.push_back(next);
            piece.Add(next, cell.brickType, cell.brickInstance);
            minRing = std::min(minRing, next.ring);
        }
        frontier_.front() = frontier_.back();
        frontier_.pop_back();
    }
    return floating;
}

Piece& Rule_Gravity::FreeGroupPiece() {
    for (Piece& piece : groupPieces_)
        if (piece.localCoords.use_count() <= 1) return piece;
    return groupPieces_.emplace_back();
}

engine::Routine Rule_Gravity::MovePieceDown(Piece piece, int32_t minRing, Tower* tower) {
    FallCount falling(*this);
    if (piece.localCoords != nullptr)
        for (std::size_t i = piece.Count(); i-- > 0;) (*piece.localCoords)[i].ring -= minRing;
    co_await tower->DropPiece(piece, minRing, false, false, false);
    falling.Landed();
}

void Rule_Gravity::SettleGroups(const TowerGrid& grid) {
    const std::size_t groups = groups_.size();
    const int32_t columns = grid.Subdivisions();
    fall_.assign(groups, kNoFall);
    contacts_.clear();
    for (std::size_t g = 0; g < groups; ++g) {
        const int32_t self = static_cast<int32_t>(g);
        const Piece& group = groups_[g];
        for (std::size_t i = 0; i < group.Count(); ++i) {
            const GridCoords brick = group.LocalCoordsAt(i);
            int32_t ring = brick.ring - 1;
            int32_t owner = kEmpty;
            for (; ring >= 0; --ring) {
                owner = groupOf_[static_cast<std::size_t>(brick.column + ring * columns)];
                if (owner != kEmpty) break;
            }
            const int32_t gap = brick.ring - 1 - ring;
            if (ring < 0 || owner == kStanding) {
                fall_[g] = std::min(fall_[g], gap);
            } else if (owner != self) {
                contacts_.push_back(Contact{self, owner, gap});
            }
        }
    }

    order_.clear();
    settled_.assign(groups, 0);
    for (std::size_t placed = 0; placed < groups; ++placed) {
        // The group with the smallest fall, the first found among equals.
        std::size_t next = groups;
        for (std::size_t g = 0; g < groups; ++g)
            if (settled_[g] == 0 && (next == groups || fall_[g] < fall_[next])) next = g;
        settled_[next] = 1;
        order_.push_back(static_cast<int32_t>(next));
        if (fall_[next] == kNoFall) continue;
        for (const Contact& contact : contacts_) {
            if (contact.lower != static_cast<int32_t>(next)) continue;
            const std::size_t upper = static_cast<std::size_t>(contact.upper);
            if (settled_[upper] == 0)
                fall_[upper] = std::min(fall_[upper], contact.gap + fall_[next]);
        }
    }
}
