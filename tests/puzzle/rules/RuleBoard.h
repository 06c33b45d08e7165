#pragma once

// A tower built by the board builder with a rule manager beside it, for
// running one rule's execution on real bricks and reading the board back as
// a picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "puzzle/board/GridCell.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/rules/GameplayRule.h"
#include "puzzle/rules/GameplayRulesManager.h"
#include "tests/puzzle/BoardFixture.h"

namespace puzzle_test {

class RuleBoard : public BoardFixture {
  public:
    // With `dropAnimation` the tower plays the fixture's fall on every drop
    // (gravity's groups included); without, drops land within their frame.
    explicit RuleBoard(BoardSize boardSize, bool dropAnimation = false)
        : BoardFixture(boardSize),
          tower(BuildTowerWith(dropAnimation)),
          manager(rt.Spawn<GameplayRulesManager>("GameplayRulesManager")) {
        normal.log = &hooks;
    }

    // Authors the level from a picture, top ring first, one character per
    // column: '.' empty, 'N' normal, 'H' hard, 'G' indestructible; the
    // lowest row is ring 0 and rings above the picture stay empty. Then
    // builds the tower from it.
    void Build(const std::vector<std::string>& rows) {
        SetLevel(size.rings, size.columns);
        int32_t ring = static_cast<int32_t>(rows.size());
        for (const std::string& row : rows) {
            --ring;
            EXPECT_EQ(static_cast<int32_t>(row.size()), size.columns) << row;
            for (int32_t column = 0; column < static_cast<int32_t>(row.size()); ++column)
                if (BrickType* kind = KindOf(row[static_cast<std::size_t>(column)]))
                    Author(ring, column, kind);
        }
        tower.Initialize();
        hooks.clear();
    }

    // The lowest `rings` rings of the tower in the same form, top first; a
    // cell naming a kind without a brick object shows in lower case.
    std::vector<std::string> Picture(int32_t rings) const {
        std::vector<std::string> rows;
        for (int32_t ring = rings - 1; ring >= 0; --ring) {
            std::string row;
            for (int32_t column = 0; column < tower.Grid().Subdivisions(); ++column)
                row += CharOf(tower.Grid().GetCell(ring, column));
            rows.push_back(row);
        }
        return rows;
    }

    // Starts the rule's execution on the manager, as the pass does.
    engine::RoutineHandle Start(GameplayRule& rule) {
        return manager.StartCoroutine(rule.ExecuteRule(&manager, &tower, nullptr));
    }
    // Steps frames while `running` runs and gives the frames it took. Fails
    // the test past `maxFrames`.
    int StepWhileRunning(const engine::RoutineHandle& running, int maxFrames = 600) {
        int frames = 0;
        while (running.IsRunning() && frames < maxFrames) {
            rt.Step();
            ++frames;
        }
        EXPECT_FALSE(running.IsRunning()) << "still running after " << maxFrames << " frames";
        return frames;
    }
    // Runs the rule's execution to its end and gives the frames it took (0:
    // it ended within its start).
    int Run(GameplayRule& rule, int maxFrames = 600) {
        return StepWhileRunning(Start(rule), maxFrames);
    }

    // The lines of the normal kind's hook log for one hook ("Dropped",
    // "Destroy", ...), in order.
    std::vector<std::string> Hooks(const std::string& hook) const {
        std::vector<std::string> lines;
        for (const std::string& line : hooks)
            if (line.rfind(hook + " ", 0) == 0) lines.push_back(line);
        return lines;
    }

    Tower& tower;
    GameplayRulesManager& manager;
    HookLog hooks;

  private:
    Tower& BuildTowerWith(bool dropAnimation) {
        if (dropAnimation) assets.pieceDropAnimation = &fall;
        return BuildTower();
    }
    BrickType* KindOf(char c) {
        switch (c) {
            case 'N':
                return &normal;
            case 'H':
                return &hard;
            case 'G':
                return &golden;
            default:
                return nullptr;
        }
    }
    char CharOf(const GridCell& cell) const {
        const BrickType* kind = cell.brickType.Get();
        if (kind == nullptr) return '.';
        char c = '?';
        if (kind == &normal) c = 'N';
        if (kind == &hard) c = 'H';
        if (kind == &golden) c = 'G';
        if (c == '?' || cell.brickInstance) return c;
        return static_cast<char>(c - 'A' + 'a');
    }
};

}  // namespace puzzle_test
