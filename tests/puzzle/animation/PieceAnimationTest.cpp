/*
 * Plays the drop, ring explosion and scale animations frame by frame on a small tower and checks
 * where bricks end up, when, and what is reported on the way. Board builds the scene, its Play
 * starts a run as a coroutine on the tower, and RunUntil steps frames until the run has marked its
 * Done. A run keeps the address of that Done and of any callback object, so both must still be
 * alive when it reports. Final poses are compared exactly with the grid's own cell poses, while
 * times are read from the scaled clock and get about a frame of slack. The content tests at the
 * end load JSON instead of building a tower.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "puzzle/PuzzleAssetTypes.h"
#include "puzzle/animation/PieceAnimation.h"
#include "puzzle/animation/PieceAnimation_Drop.h"
#include "puzzle/animation/PieceAnimation_RingExplosion.h"
#include "puzzle/animation/PieceAnimation_Scale.h"
#include "puzzle/board/Tower.h"
#include "puzzle/bricks/BrickInstance.h"
#include "puzzle/bricks/BrickType.h"
#include "puzzle/pieces/Piece.h"
#include "tests/puzzle/PuzzleTestKit.h"
#include "tests/support/SceneTestKit.h"

namespace {

// Frame length in seconds for nearly all stepping here. Frame counts in the tests are written for
// this value: 0.2 s is 10 frames, and the 5 to 7 frames allowed for a scale run of 0.1 s would no
// longer fit another step.
constexpr double kDt = 0.02;

// Built from __FILE__: three steps up from tests/puzzle/animation lead to the folder that holds
// content. Moving this source to another depth breaks the path.
const std::filesystem::path kPuzzleContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "puzzle";

// A kind that records what the ring explosion asks of it.
class RecordingKind : public BrickType {
  public:
    // Returned by CanBeDestroyed. A test sets it to false to get a brick that the ring explosion
    // has to pass over.
    bool destroyable = true;
    // Both lists get one entry per call, in call order and with repeats kept. Their sizes
    // therefore count the calls, and the back of lightUps is the latest light value. The brick
    // pointers serve as identities and are not followed.
    std::vector<const BrickInstance*> bursts;
    std::vector<std::pair<const BrickInstance*, float>> lightUps;

    bool CanBeDestroyed() const override { return destroyable; }
    void LightUpAnimation(float t, BrickInstance* brick) override {
        lightUps.emplace_back(brick, t);
    }
    void ExplosionAnimation(BrickInstance* brick) override { bursts.push_back(brick); }
    // Bricks in these tests come from MakeBrickObject, so this kind has nothing to spawn.
    BrickInstance* SpawnBrick(BrickRole, const engine::Vector3&, const engine::Quaternion&,
                              engine::Transform*) override {
        return nullptr;
    }
    engine::Material* MaterialForEditor() const override { return nullptr; }
};

// Records how often and when a run reported its end. Tests check calls for exactly 1, so a run
// that reports twice fails as well as one that never does.
struct Done {
    int calls = 0;
    // Scaled time of the latest report, or -1 before any. The tests take their start times from
    // the same clock, so a difference of the two is the run's length.
    double at = -1.0;
    void Mark() {
        ++calls;
        at = engine::Time::ScaledTime();
    }
    // The callback holds this object's address, so a Done must not be moved or destroyed while a
    // run may still report to it.
    PieceAnimation::CompletionCallback Callback() {
        return PieceAnimation::CompletionCallback::Member<&Done::Mark>(this);
    }
};

// A tower in a scene with its rotating root, an empty grid and the brick
// geometry a level build publishes. Bricks are plain brick objects under the
// root; animations run on the tower, as the tower runs its own.
class Board {
  public:
    Board(int rings, int columns, float brickHeight = 1.5f)
        : db(engine::AssetDatabase::Current()),
          kind(*db.Create<RecordingKind>("Kind")),
          towerObject(rt.MakeObject("Tower")),
          tower(towerObject.AddComponent<Tower>()),
          root(rt.MakeObject("Root", &towerObject.GetTransform()).GetTransform()) {
        // The geometry and the grid get the same column count from the one parameter, so a brick's
        // shape and the cell it stands in belong to the same division of the ring.
        puzzle_test::SetBrickGeometry(columns, brickHeight);
        tower.root = &root;
        tower.Grid().Init(static_cast<uint16_t>(rings), static_cast<uint16_t>(columns), false);
    }

    // A brick object under the root at a local position.
    BrickInstance& LooseBrick(
        const engine::Vector3& localPosition,
        const engine::Quaternion& localRotation = engine::Quaternion::identity) {
        BrickInstance& brick = puzzle_test::MakeBrickObject("Brick");
        // The parent is set first and the pose is then given in the root's frame. ExpectInCell
        // compares in that frame too, so turning the tower beforehand does not change any expected
        // value.
        brick.GetTransform().SetParent(&root, false);
        brick.GetTransform().SetLocalPosition(localPosition);
        brick.GetTransform().SetLocalRotation(localRotation);
        return brick;
    }

    // A brick standing in a grid cell, recorded in the grid.
    BrickInstance& CellBrick(GridCoords cell, BrickType* cellKind = nullptr) {
        // The pose is asked from the grid and the same cell is then marked as occupied, which
        // keeps the object and the grid entry in agreement. The cell must lie inside the grid.
        engine::Vector3 position;
        engine::Quaternion rotation;
        tower.Grid().GetCellPositionAndRotation(cell, position, rotation);
        BrickInstance& brick = LooseBrick(position, rotation);
        // Without a kind of its own the brick uses the board's recording kind, so its light-ups
        // and bursts show up in board.kind.
        BrickType* type = cellKind != nullptr ? cellKind : &kind;
        tower.Grid().OccupyCell(cell, engine::Ref<BrickType>(type),
                                engine::Ref<BrickInstance>(&brick));
        return brick;
    }

    // Turns the tower by whole columns to the right (the facing column goes
    // up by one per step), one drag per frame.
    void FaceColumn(int steps) {
        for (int i = 0; i < steps; ++i) {
            tower.AddRotation(engine::Vector2(1.0f, 0.0f));
            rt.Step(kDt);
        }
        // The result is compared with steps unwrapped, so the method suits a fresh tower that
        // faces column 0 and fewer steps than columns, for example 3 of 10. A failed ASSERT leaves
        // just this method; the calling test goes on.
        ASSERT_EQ(tower.CenterColumn(), steps);
    }

    template <class A>
    A& Animation(const std::string& name) {
        return *db.Create<A>(name);
    }

    // The run begins inside this call, up to its first wait. A run with nothing to play has
    // therefore already marked done when Play returns, without a single frame stepped.
    void Play(PieceAnimation& animation, const Piece& piece, GridCoords target, bool convertColumn,
              Done& done, PieceAnimation::BrickCallback onBrick = {}) {
        tower.StartCoroutine(animation.PlayAnimation(piece, target, convertColumn, &tower,
                                                     done.Callback(), std::move(onBrick)));
    }

    // Steps frames until `done` reports, at most `maxFrames`.
    bool RunUntil(const Done& done, int maxFrames = 400) {
        // The limit turns a run that never ends into a failed check instead of an endless loop:
        // 400 frames are 8 s of scaled time, far beyond the lengths used here. If done has
        // reported already, no frame is stepped.
        for (int i = 0; i < maxFrames && done.calls == 0; ++i) rt.Step(kDt);
        return done.calls > 0;
    }

    void ExpectInCell(const BrickInstance& brick, GridCoords cell) const {
        engine::Vector3 position;
        engine::Quaternion rotation;
        tower.Grid().GetCellPositionAndRotation(cell, position, rotation);
        const engine::Transform& t = brick.GetTransform();
        // Exactly: the landed pose is the cell's, not a blend next to it.
        EXPECT_EQ(t.LocalPosition().x, position.x) << cell.ToString();
        EXPECT_EQ(t.LocalPosition().y, position.y) << cell.ToString();
        EXPECT_EQ(t.LocalPosition().z, position.z) << cell.ToString();
        EXPECT_EQ(t.LocalRotation(), rotation) << cell.ToString();
        // Scale must be exactly one as well, so a squash that leaves a trace of itself fails here.
        // Bricks meant to end at another size cannot be checked with this method.
        EXPECT_EQ(t.LocalScale(), engine::Vector3::one) << cell.ToString();
    }

    // Members are initialised in this order, whatever the constructor's list says. The runtime has
    // to come before the objects it makes, the database before the kind created in it, and
    // towerObject before the tower and root that hang on it.
    testing_support::SceneRuntime rt;
    engine::LogCapture log;
    engine::AssetDatabase& db;
    RecordingKind& kind;
    engine::GameObject& towerObject;
    Tower& tower;
    engine::Transform& root;
};

// Coordinates are local to the piece; the animation adds the target to them. The order of the list
// is kept as the order of the piece's bricks.
Piece PieceOf(const std::vector<std::pair<GridCoords, BrickInstance*>>& bricks, BrickType& kind) {
    Piece piece(true);
    for (const auto& [coords, brick] : bricks)
        piece.Add(coords, engine::Ref<BrickType>(&kind), engine::Ref<BrickInstance>(brick));
    return piece;
}

}  // namespace

// Drop ------------------------------------------------------------------------------------

struct LandingCase {
    // Also used as the test's name suffix, so labels must be unique within a suite and consist of
    // letters and digits.
    const char* label;
    // Chooses how target column plus local column becomes a tower column: true goes through the
    // tower's ConvertColumn, which depends on the facing column, false just normalizes the sum to
    // the grid.
    bool convertColumn;
    GridCoords target;
    int facingSteps;
    // GoogleTest finds this through the argument's type and prints the label instead of the raw
    // bytes of the struct.
    friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.label; }
};

class DropLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(DropLanding, EndsWithEveryBrickExactlyInItsCell) {
    const LandingCase& c = GetParam();
    Board board(10, 8);
    board.FaceColumn(c.facingSteps);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    drop.spawnOffset = 2.0f;
    drop.spawnSpread = 0.5f;
    drop.squishDuration = 0.15f;
    drop.squishIntensity = 0.3f;
    drop.ringOrder = RingOrder::Clockwise;

    // Bricks start above the tower, turned every which way, as a dropped
    // piece arrives from the dropper.
    const std::vector<GridCoords> locals{{0, 0}, {0, 1}, {1, 1}};
    std::vector<BrickInstance*> bricks;
    // The angles are 10, 80 and 150 about a tilted axis, and the positions differ as well. Any
    // part of the starting pose that survives the landing then fails the exact comparison.
    for (std::size_t i = 0; i < locals.size(); ++i)
        bricks.push_back(
            &board.LooseBrick(engine::Vector3(0.3f * static_cast<float>(i), 18.0f, -1.0f),
                              engine::Quaternion::AngleAxis(70.0f * static_cast<float>(i) + 10.0f,
                                                            engine::Vector3(0.2f, 1.0f, 0.1f))));
    const Piece piece = PieceOf(
        {{locals[0], bricks[0]}, {locals[1], bricks[1]}, {locals[2], bricks[2]}}, board.kind);

    Done done;
    board.Play(drop, piece, c.target, c.convertColumn, done);
    ASSERT_TRUE(board.RunUntil(done));
    EXPECT_EQ(done.calls, 1);

    for (std::size_t i = 0; i < locals.size(); ++i) {
        // The columns are added first and converted afterwards, since converting the target alone
        // would leave a sum that can run past the last column.
        const int32_t sum = c.target.column + locals[i].column;
        const int32_t column = c.convertColumn ? board.tower.ConvertColumn(sum)
                                               : board.tower.Grid().NormalizeColumn(sum);
        board.ExpectInCell(*bricks[i], GridCoords(c.target.ring + locals[i].ring, column));
    }
    // The run's data went back to the pool.
    ASSERT_NE(drop.Pool(), nullptr);
    EXPECT_EQ(drop.Pool()->ActivesCount(), 0);
    EXPECT_EQ(drop.Pool()->InactivesCount(), 1);
}

// The second case crosses the end of the ring: with 8 columns, target column 7 plus local column 1
// is 8, which normalizes to 0. The three bricks land in (2,7), (2,0) and (3,0). The tower is
// turned by one column there too, to show that the facing column has no effect without conversion.
INSTANTIATE_TEST_SUITE_P(
    PieceAnimationDrop, DropLanding,
    ::testing::Values(LandingCase{"ConvertedFromTheFacingColumn", true, {3, 0}, 2},
                      LandingCase{"NormalizedAcrossTheSeam", false, {2, 7}, 1}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return info.param.label; });

TEST(PieceAnimationDrop, ADroppedPieceThroughTheTowerLandsInItsCells) {
    Board board(10, 8);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    drop.squishDuration = 0.1f;
    drop.squishIntensity = 0.2f;
    board.tower.pieceDropAnimation = &drop;
    // Column 0 is filled up to ring 1, so brick a can come to rest no lower than ring 2. Brick b
    // shares its ring in the piece and has to stop there too, although column 1 is empty.
    board.CellBrick({0, 0});
    board.CellBrick({1, 0});

    BrickInstance& a = board.LooseBrick({0.0f, 20.0f, 0.0f});
    BrickInstance& b = board.LooseBrick({0.0f, 20.0f, 0.0f});
    const Piece piece = PieceOf({{{0, 0}, &a}, {{0, 1}, &b}}, board.kind);
    board.tower.StartCoroutine(board.tower.DropPiece(piece, 10, true, false, false));
    // The bricks stay above the tower until the animation moves them.
    EXPECT_GT(a.GetTransform().LocalPosition().y, 15.0f);

    // The tower starts this animation itself, so there is no Done to wait for; the pool's active
    // count dropping to 0 marks the end. The pool is made on first use, so reading it here relies
    // on the animation having begun during StartCoroutine.
    for (int i = 0; i < 200 && drop.Pool()->ActivesCount() > 0; ++i) board.rt.Step(kDt);
    EXPECT_EQ(drop.Pool()->ActivesCount(), 0);
    board.ExpectInCell(a, {2, 0});
    board.ExpectInCell(b, {2, 1});
}

struct StartTimeCase {
    RingOrder order;
    int ring;
    int column;
    // Where the brick's own clock starts, in seconds: 0 falls at once, while -0.2 means that it
    // first waits 0.2 s.
    float expected;
};

// The expected value is -(ring * 0.2 + steps * 0.2 / 8), with steps equal to the column for
// clockwise, 7 - column for counterclockwise and 0 for no order. Ring 1, column 4 clockwise gives
// -(0.2 + 0.1) = -0.3, and column 0 counterclockwise gives -(7 * 0.025) = -0.175.
TEST(PieceAnimationDrop, StartTimesFollowRingsThenTheRingOrder) {
    testing_support::SceneRuntime rt;
    PieceAnimation_Drop drop;
    // The random share has to be off before exact values can be compared.
    drop.randomness = 0.0f;
    // Eight columns, ring delay 0.2: rings 0.2 s apart; around a ring 0.025 s
    // per column, clockwise from column 0 or counterclockwise from the last.
    const StartTimeCase cases[] = {
        {RingOrder::None, 0, 5, 0.0f},
        {RingOrder::None, 1, 5, -0.2f},
        {RingOrder::Clockwise, 0, 0, 0.0f},
        {RingOrder::Clockwise, 0, 1, -0.025f},
        {RingOrder::Clockwise, 0, 4, -0.1f},
        {RingOrder::Clockwise, 1, 4, -0.3f},
        {RingOrder::Counterclockwise, 0, 7, 0.0f},
        {RingOrder::Counterclockwise, 0, 6, -0.025f},
        {RingOrder::Counterclockwise, 0, 0, -0.175f},
    };
    for (const StartTimeCase& c : cases) {
        drop.ringOrder = c.order;
        EXPECT_NEAR(drop.GetStartTime(c.ring, c.column, 8), c.expected, 1e-6f)
            << "order " << static_cast<int>(c.order) << " ring " << c.ring << " column "
            << c.column;
    }

    // The random share stays within one step of the ring's delay.
    drop.ringOrder = RingOrder::None;
    drop.randomness = 0.2f;
    // A single draw could fall inside the range by luck, so fifty are taken. With a share of 0.2
    // the start lies between -0.2 and -0.2 * 1.2 = -0.24: randomness may lengthen the wait but
    // never shorten it.
    for (int i = 0; i < 50; ++i) {
        const float t = drop.GetStartTime(1, 0, 8);
        EXPECT_LE(t, -0.2f);
        EXPECT_GE(t, -0.2f * 1.2f - 1e-6f);
    }
}

struct SquashCase {
    const char* label;
    float squishDuration;
    // Expected length in seconds before the frame slack is added. The negative squash has the same
    // value as no squash, 0.5.
    double endsAfter;
    friend void PrintTo(const SquashCase& c, std::ostream* os) { *os << c.label; }
};

class DropLength : public ::testing::TestWithParam<SquashCase> {};

// One job per frame, a frame per job: the run lasts the fall time plus the
// squash, counted in frames of scaled time. A negative squash length counts
// as none, so the bricks still reach their cells.
TEST_P(DropLength, LastsTheFallTimePlusTheSquash) {
    const SquashCase& c = GetParam();
    Board board(4, 8);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    drop.randomness = 0.0f;
    drop.fallDuration = 0.5f;
    drop.squishDuration = c.squishDuration;
    drop.squishIntensity = 0.5f;
    BrickInstance& brick = board.LooseBrick({0.0f, 10.0f, 0.0f});

    board.rt.Step(kDt);
    const double start = engine::Time::ScaledTime();
    Done done;
    // The one brick is in ring 0 of the piece, so no ring delay lengthens the run even though it
    // lands in ring 1 of the tower.
    board.Play(drop, PieceOf({{{0, 0}, &brick}}, board.kind), {1, 3}, false, done);
    ASSERT_TRUE(board.RunUntil(done));
    const double elapsed = done.at - start;
    // The last job runs with the clock at the end time; it shows a frame
    // later. Frame times summed in float may cost one more frame.
    EXPECT_GE(elapsed, c.endsAfter + kDt - 1e-4);
    // For the case with a squash this allows 0.72 to 0.74 s: 0.5 s of fall, 0.2 s of squash and
    // one or two frames.
    EXPECT_LE(elapsed, c.endsAfter + 2 * kDt + 1e-4);
    board.ExpectInCell(brick, {1, 3});
}

INSTANTIATE_TEST_SUITE_P(PieceAnimationDrop, DropLength,
                         ::testing::Values(SquashCase{"NoSquash", 0.0f, 0.5},
                                           SquashCase{"Squash", 0.2f, 0.7},
                                           SquashCase{"NegativeSquash", -0.3f, 0.5}),
                         [](const ::testing::TestParamInfo<SquashCase>& info) {
                             return info.param.label;
                         });

TEST(PieceAnimationDrop, UpperRingStartsARingDelayAfterTheLowerOne) {
    Board board(6, 8, 1.0f);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    drop.randomness = 0.0f;
    drop.ringOrder = RingOrder::None;
    drop.fallDuration = 0.5f;
    BrickInstance& low = board.LooseBrick({0.0f, 10.0f, 0.0f});
    BrickInstance& lowNext = board.LooseBrick({0.0f, 10.0f, 0.0f});
    BrickInstance& high = board.LooseBrick({0.0f, 10.0f, 0.0f});
    Done done;
    board.Play(drop, PieceOf({{{0, 0}, &low}, {{0, 1}, &lowNext}, {{1, 0}, &high}}, board.kind),
               {0, 0}, false, done);

    // Bricks of a ring move together; the ring above waits 0.2 s (10 frames)
    // before it leaves its start.
    double lowLeft = -1.0, highLeft = -1.0;
    const double start = engine::Time::ScaledTime();
    for (int i = 0; i < 100 && done.calls == 0; ++i) {
        board.rt.Step(kDt);
        // The positions stay equal to the very end although the bricks go to different columns:
        // cells of one ring share their local position and differ in rotation.
        EXPECT_EQ(low.GetTransform().LocalPosition(), lowNext.GetTransform().LocalPosition());
        const double now = engine::Time::ScaledTime() - start;
        // The first frame on which a brick is below its start height is kept; -1 means that it has
        // not moved yet. The test then compares the difference of the two times, so frames spent
        // on getting the run going cancel out.
        if (lowLeft < 0 && low.GetTransform().LocalPosition().y < 10.0f) lowLeft = now;
        if (highLeft < 0 && high.GetTransform().LocalPosition().y < 10.0f) highLeft = now;
    }
    ASSERT_EQ(done.calls, 1);
    EXPECT_NEAR(highLeft - lowLeft, 0.2, kDt + 1e-4);
    board.ExpectInCell(high, {1, 0});
}

TEST(PieceAnimationDrop, FirstTouchFiresOncePerRunAfterTheFirstLanding) {
    Board board(6, 8);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    drop.randomness = 0.0f;
    drop.fallDuration = 0.3f;
    int touches = 0;
    double touchedAt = -1.0;
    // Added once, outside the loop, so touches counts across both runs. With two bricks landing
    // per run, a signal per brick would give 2 after the first run and fail the check against run.
    drop.onFirstTouch.AddListener([&] {
        ++touches;
        touchedAt = engine::Time::ScaledTime();
    });

    for (int run = 1; run <= 2; ++run) {
        BrickInstance& a = board.LooseBrick({0.0f, 12.0f, 0.0f});
        BrickInstance& b = board.LooseBrick({0.0f, 12.0f, 0.0f});
        const double start = engine::Time::ScaledTime();
        Done done;
        board.Play(drop, PieceOf({{{0, 0}, &a}, {{1, 0}, &b}}, board.kind), {0, run}, false, done);
        ASSERT_TRUE(board.RunUntil(done));
        EXPECT_EQ(touches, run);
        // The lower brick's clock passed the fall time; the upper one's had
        // 0.2 s to go.
        EXPECT_GT(touchedAt - start, 0.3);
        // The upper bound is 0.36 s, well before the upper brick's landing at 0.3 + 0.2 = 0.5 s,
        // so a signal raised by the wrong brick cannot pass.
        EXPECT_LT(touchedAt - start, 0.3 + 3 * kDt);
    }
}

// Two runs work on the same transform at once. The drop starts three frames into a growth of 0.3 s
// and ends long after it, so had it kept restoring the small size it found at its start, the brick
// would not end at scale one as ExpectInCell demands.
TEST(PieceAnimationDrop, ASpawnScaleStillPlayingIsNotUndone) {
    Board board(6, 8);
    auto& grow = board.Animation<PieceAnimation_Scale>("Grow");
    grow.duration = 0.3f;
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    drop.fallDuration = 0.6f;
    drop.squishDuration = 0.0f;
    BrickInstance& brick = board.LooseBrick({0.0f, 12.0f, 0.0f});
    brick.GetTransform().SetLocalScale(engine::Vector3::zero);
    const Piece piece = PieceOf({{{0, 0}, &brick}}, board.kind);

    // The player drops the piece while it is still growing in.
    Done grown, dropped;
    board.Play(grow, piece, GridCoords::zero, false, grown);
    board.rt.StepFrames(3, kDt);
    board.Play(drop, piece, {0, 0}, false, dropped);
    // Waiting for the drop alone is enough: it needs 0.6 s, and the growth has less than 0.3 s
    // left when it begins.
    ASSERT_TRUE(board.RunUntil(dropped));
    EXPECT_EQ(grown.calls, 1);
    board.ExpectInCell(brick, {0, 0});
}

TEST(PieceAnimationDrop, PooledDataIsReusedAndStoppedRunsAreReturnedByDisposeData) {
    Board board(6, 8);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    EXPECT_EQ(drop.Pool(), nullptr) << "made on first use";

    // The runs follow one another, so the data given back by one is there for the next. The two
    // started further down overlap, which forces a second data object.
    for (int run = 0; run < 3; ++run) {
        BrickInstance& brick = board.LooseBrick({0.0f, 9.0f, 0.0f});
        Done done;
        board.Play(drop, PieceOf({{{0, 0}, &brick}}, board.kind), {0, run}, false, done);
        ASSERT_TRUE(board.RunUntil(done));
    }
    EXPECT_EQ(drop.Pool()->Count(), 1) << "one data object served every run";

    // Two runs at once, then the tower stops both (as its Clear does).
    for (int run = 0; run < 2; ++run) {
        BrickInstance& brick = board.LooseBrick({0.0f, 9.0f, 0.0f});
        Done done;
        board.Play(drop, PieceOf({{{0, 0}, &brick}}, board.kind), {1, run}, false, done);
    }
    board.rt.Step(kDt);
    EXPECT_EQ(drop.Pool()->ActivesCount(), 2);
    // Stopping ends the coroutines where they wait, so the step at which a run gives back its data
    // is not reached. DisposeData has to collect it, or the pool would lose one object for every
    // stopped run.
    board.tower.StopAllCoroutines();
    board.rt.Step(kDt);
    EXPECT_EQ(drop.Pool()->ActivesCount(), 2) << "a stopped run keeps its data until disposed";
    drop.DisposeData();
    EXPECT_EQ(drop.Pool()->ActivesCount(), 0);
    // One object dates from the three runs in sequence, the other was added for the overlapping
    // run.
    EXPECT_EQ(drop.Pool()->InactivesCount(), 2);
}

TEST(PieceAnimationDrop, PlayedWithoutATowerWarnsAndEnds) {
    Board board(4, 8);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    BrickInstance& brick = board.LooseBrick({0.0f, 9.0f, 0.0f});
    Done done;
    // Started directly because Play would pass the board's tower. The run must still report its
    // end, and within this same call, so that a caller waiting for the callback is not left
    // hanging; the brick stays where it was.
    board.tower.StartCoroutine(drop.PlayAnimation(PieceOf({{{0, 0}, &brick}}, board.kind),
                                                  GridCoords::zero, false, nullptr, done.Callback(),
                                                  {}));
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(board.log.CountContaining(engine::LogType::Warning, "without a tower"), 1);
    EXPECT_EQ(brick.GetTransform().LocalPosition(), engine::Vector3(0.0f, 9.0f, 0.0f));
}

// Ring explosion ----------------------------------------------------------------------------

struct Burst {
    int column;
    // Seconds since the run was started, not the clock's absolute time.
    double at;
};

class RingOrderTest : public ::testing::TestWithParam<bool> {};

TEST_P(RingOrderTest, BurstsTheRingsBricksOneAfterAnotherFromTheFacingColumn) {
    const bool counterclockwise = GetParam();
    constexpr int kColumns = 10;
    constexpr int kRing = 2;
    Board board(5, kColumns);
    // The tower is turned so that the first burst is due in column 3. Facing column 0 would not
    // tell an order from the facing column apart from one that starts at 0.
    board.FaceColumn(3);
    auto& explosion = board.Animation<PieceAnimation_RingExplosion>("RingExplosion");
    explosion.counterclockwise = counterclockwise;
    Piece ring(true);
    // Piece column and tower column are the same number here, which is why the callback below can
    // use local.column directly as the cell to hit.
    for (int column = 0; column < kColumns; ++column) {
        BrickInstance& brick = board.CellBrick({kRing, column});
        ring.Add({0, column}, engine::Ref<BrickType>(&board.kind),
                 engine::Ref<BrickInstance>(&brick));
    }

    // The callers hit the brick when its turn comes, as the ring rule does.
    std::vector<Burst> bursts;
    // The delegate binds a member function to an object, so the callback's state sits in this
    // struct. It has to stay alive until the run is over.
    struct Hitter {
        Tower* tower;
        std::vector<Burst>* bursts;
        double start;
        void OnBrick(GridCoords local, BrickInstance*) {
            bursts->push_back({local.column, engine::Time::ScaledTime() - start});
            // Hitting the brick is what empties its cell and sets off the kind's explosion, as the
            // checks at the end confirm; the animation itself just says whose turn it is.
            tower->HitBrick(GridCoords(kRing, local.column), true);
        }
    } hitter{&board.tower, &bursts, engine::Time::ScaledTime()};
    Done done;
    board.Play(explosion, ring, {kRing, 0}, true, done,
               PieceAnimation::BrickCallback::Member<&Hitter::OnBrick>(&hitter));
    ASSERT_TRUE(board.RunUntil(done));

    ASSERT_EQ(bursts.size(), static_cast<std::size_t>(kColumns));
    // Of the run's 1 s, each brick takes 0.4 s, and the ten starts are spread over the remaining
    // 0.6 s in nine gaps of about 0.067 s. The bursts are therefore due from 0.4 s to 1.0 s.
    const double step = (1.0 - 0.4) / 9.0;
    for (int k = 0; k < kColumns; ++k) {
        // Adding kColumns keeps the left side of % from going negative: counterclockwise, k = 4
        // gives (3 - 4 + 10) % 10 = 9. Clockwise, k = 8 gives 11 % 10 = 1.
        const int expectedColumn =
            counterclockwise ? (3 - k + kColumns) % kColumns : (3 + k) % kColumns;
        EXPECT_EQ(bursts[static_cast<std::size_t>(k)].column, expectedColumn) << "burst " << k;
        // On the first frame at or after its time.
        const double due = 0.4 + k * step;
        EXPECT_GE(bursts[static_cast<std::size_t>(k)].at, due - 1e-4) << "burst " << k;
        EXPECT_LT(bursts[static_cast<std::size_t>(k)].at, due + kDt + 1e-4) << "burst " << k;
    }
    EXPECT_EQ(board.kind.bursts.size(), static_cast<std::size_t>(kColumns));
    for (int column = 0; column < kColumns; ++column)
        EXPECT_TRUE(board.tower.Grid().GetCell(kRing, column).IsEmpty());
    EXPECT_LT(done.at - hitter.start, 1.0 + 2 * kDt);
}

INSTANTIATE_TEST_SUITE_P(PieceAnimationRingExplosion, RingOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Counterclockwise" : "Clockwise";
                         });

TEST(PieceAnimationRingExplosion, LightUpRisesAndFallsBackBeforeTheBurst) {
    Board board(3, 10);
    auto& explosion = board.Animation<PieceAnimation_RingExplosion>("RingExplosion");
    BrickInstance& facing = board.CellBrick({0, 0});
    Piece ring = PieceOf({{{0, 0}, &facing}}, board.kind);
    float maxScale = 0.0f;
    Done done;
    board.Play(explosion, ring, {0, 0}, true, done);
    // Stepped by hand rather than with RunUntil, because the scale has to be sampled on every
    // frame to catch its peak.
    for (int i = 0; i < 100 && done.calls == 0; ++i) {
        board.rt.Step(kDt);
        maxScale = std::max(maxScale, facing.GetTransform().LocalScale().y);
    }
    ASSERT_EQ(done.calls, 1);
    ASSERT_EQ(board.kind.bursts.size(), 1u);
    float maxLight = 0.0f;
    for (const auto& [brick, t] : board.kind.lightUps) maxLight = std::max(maxLight, t);
    // One pulse up to full over L = 0.16 s and back; the bump follows it.
    EXPECT_GT(maxLight, 0.95f);
    // Frames may miss the exact top of the pulse, so the highest scale is compared with the
    // highest light value seen instead of a fixed 1.1. This also shows that both follow the same
    // curve.
    EXPECT_NEAR(maxScale, 1.0f + 0.1f * maxLight, 1e-5f);
    EXPECT_NEAR(board.kind.lightUps.back().second, 0.0f, 1e-6f) << "back at 0 on the burst";
    EXPECT_EQ(facing.GetTransform().LocalScale(), engine::Vector3::one);
}

TEST(PieceAnimationRingExplosion, IndestructibleAndEmptyCellsAreSkipped) {
    Board board(3, 6);
    auto& explosion = board.Animation<PieceAnimation_RingExplosion>("RingExplosion");
    auto& hard = *board.db.Create<RecordingKind>("Indestructible");
    hard.destroyable = false;
    Piece ring(true);
    for (int column = 0; column < 6; ++column) {
        if (column == 4) {
            // The entry keeps its place in the piece but has no brick object, so the animation
            // must test for null before touching it.
            ring.Add({0, column}, engine::Ref<BrickType>(&board.kind), nullptr);  // empty cell
            continue;
        }
        BrickType* cellKind = column == 2 ? static_cast<BrickType*>(&hard) : &board.kind;
        BrickInstance& brick = board.CellBrick({1, column}, cellKind);
        ring.Add({0, column}, engine::Ref<BrickType>(cellKind), engine::Ref<BrickInstance>(&brick));
    }
    std::vector<int> burst;
    struct Recorder {
        std::vector<int>* burst;
        void OnBrick(GridCoords local, BrickInstance*) { burst->push_back(local.column); }
    } recorder{&burst};
    Done done;
    board.Play(explosion, ring, {1, 0}, true, done,
               PieceAnimation::BrickCallback::Member<&Recorder::OnBrick>(&recorder));
    ASSERT_TRUE(board.RunUntil(done));
    // The tower faces column 0, so the order is 0 to 5 without column 2, which is indestructible,
    // and column 4, which is empty. Comparing whole lists checks both the order and the gaps.
    EXPECT_EQ(burst, (std::vector<int>{0, 1, 3, 5}));
    // The callback alone would not prove the skip: the indestructible kind must also have received
    // no burst and no light-up.
    EXPECT_TRUE(hard.bursts.empty());
    EXPECT_TRUE(hard.lightUps.empty());
}

// With one column there are no gaps between bursts, so dividing the spread by columns - 1 would
// divide by zero. The brick simply bursts at the end of its own 0.4 s.
TEST(PieceAnimationRingExplosion, OneColumnTowerBurstsWithoutDividingByZero) {
    Board board(2, 1);
    auto& explosion = board.Animation<PieceAnimation_RingExplosion>("RingExplosion");
    BrickInstance& only = board.CellBrick({0, 0});
    std::vector<double> at;
    struct Recorder {
        std::vector<double>* at;
        double start;
        void OnBrick(GridCoords, BrickInstance*) {
            at->push_back(engine::Time::ScaledTime() - start);
        }
    } recorder{&at, engine::Time::ScaledTime()};
    Done done;
    board.Play(explosion, PieceOf({{{0, 0}, &only}}, board.kind), {0, 0}, true, done,
               PieceAnimation::BrickCallback::Member<&Recorder::OnBrick>(&recorder));
    ASSERT_TRUE(board.RunUntil(done));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GE(at[0], 0.4 - 1e-4);
    EXPECT_LT(at[0], 0.4 + kDt + 1e-4);
    // A division of 0 by 0 would surface here as NaN, which ordinary range comparisons handle
    // badly.
    for (const auto& [brick, t] : board.kind.lightUps) EXPECT_TRUE(std::isfinite(t));
    EXPECT_EQ(only.GetTransform().LocalScale(), engine::Vector3::one);
}

TEST(PieceAnimationRingExplosion, ALightUpAuthoredZeroLongLeavesScalesFinite) {
    // Frames of 0.25 s on three columns with bursts 0.25 s apart: the second
    // brick's light-up starts exactly on a frame, the 0/0 case.
    Board board(2, 3);
    auto& explosion = board.Animation<PieceAnimation_RingExplosion>("RingExplosion");
    // The gap between bursts is (1.0 - 0.5) / 2 = 0.25 s for three columns. That number has an
    // exact binary form, so the summed frame times hit the start precisely; steps of 0.02 s would
    // round past it.
    explosion.duration = 1.0f;
    explosion.brickDuration = 0.5f;
    explosion.lightUpDuration = 0.0f;
    BrickInstance& a = board.CellBrick({0, 0});
    BrickInstance& b = board.CellBrick({0, 1});
    Done done;
    board.Play(explosion, PieceOf({{{0, 0}, &a}, {{0, 1}, &b}}, board.kind), {0, 0}, true, done);
    for (int i = 0; i < 20 && done.calls == 0; ++i) {
        board.rt.Step(0.25);
        for (BrickInstance* brick : {&a, &b}) {
            const engine::Vector3 scale = brick->GetTransform().LocalScale();
            ASSERT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z))
                << "frame " << i;
        }
    }
    EXPECT_EQ(done.calls, 1);
    for (const auto& [brick, t] : board.kind.lightUps) EXPECT_TRUE(std::isfinite(t));
}

// Scale ----------------------------------------------------------------------------------------

TEST(PieceAnimationScale, GrowsBricksFromTheirSizeToTheTarget) {
    Board board(2, 8);
    auto& scale = board.Animation<PieceAnimation_Scale>("Grow");
    BrickInstance& a = board.LooseBrick({0.0f, 5.0f, 0.0f});
    BrickInstance& b = board.LooseBrick({0.0f, 5.0f, 0.0f});
    a.GetTransform().SetLocalScale(engine::Vector3::zero);
    b.GetTransform().SetLocalScale(engine::Vector3::zero);
    board.rt.Step(kDt);

    Done done;
    // No frame is stepped between this call and the next check, so starting a run must not yet
    // change the size.
    board.Play(scale, PieceOf({{{0, 0}, &a}, {{0, 1}, &b}}, board.kind), GridCoords::zero, false,
               done);
    EXPECT_EQ(a.GetTransform().LocalScale(), engine::Vector3::zero)
        << "the first frame shows the start";
    // Gets one size per frame, so its length also serves as the number of frames the run took.
    std::vector<float> sizes;
    for (int i = 0; i < 20 && done.calls == 0; ++i) {
        board.rt.Step(kDt);
        sizes.push_back(a.GetTransform().LocalScale().x);
        EXPECT_EQ(a.GetTransform().LocalScale(), b.GetTransform().LocalScale());
    }
    ASSERT_EQ(done.calls, 1);
    // Neighbouring sizes may be equal but never smaller, so growth that overshoots and falls back
    // would fail.
    for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_GE(sizes[i], sizes[i - 1]);
    EXPECT_EQ(a.GetTransform().LocalScale(), engine::Vector3::one)
        << "the last frame shows the target";
    // 0.1 s at 0.02 s a frame: five frames of growth, then the end.
    EXPECT_LE(sizes.size(), 7u);
    EXPECT_GE(sizes.size(), 5u);
}

TEST(PieceAnimationScale, APieceWithoutBricksEndsAtOnce) {
    Board board(2, 8);
    auto& scale = board.Animation<PieceAnimation_Scale>("Grow");
    Done done;
    board.Play(scale, Piece(), GridCoords::zero, false, done);
    EXPECT_EQ(done.calls, 1);
    // A default piece and an empty Piece(true) must both end at once. They share one Done, so the
    // second call raises its count to 2.
    board.Play(scale, Piece(true), GridCoords::zero, false, done);
    EXPECT_EQ(done.calls, 2);
}

TEST(PieceAnimationScale, RunsBeyondThePoolCapacityUseDataOfTheirOwn) {
    Board board(2, 8);
    auto& scale = board.Animation<PieceAnimation_Scale>("Grow");
    scale.duration = 0.1f;
    scale.targetScale = 2.0f;
    const int runs = PieceAnimation::kPoolCapacity + 2;
    std::vector<BrickInstance*> bricks;
    // Sized before the first run starts: the callbacks hold the addresses of these elements, and a
    // vector that grew later would move them.
    std::vector<Done> done(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        bricks.push_back(&board.LooseBrick({0.0f, 5.0f, 0.0f}));
        board.Play(scale, PieceOf({{{0, 0}, bricks.back()}}, board.kind), GridCoords::zero, false,
                   done[static_cast<std::size_t>(i)]);
    }
    // All runs are still active, since no frame has passed. The pool stops at its capacity and the
    // two extra runs warn once each, yet they play like the rest.
    EXPECT_EQ(scale.Pool()->ActivesCount(), PieceAnimation::kPoolCapacity);
    EXPECT_EQ(board.log.CountContaining(engine::LogType::Warning, "pooled data objects are in use"),
              2);
    board.rt.StepFrames(20, kDt);
    for (int i = 0; i < runs; ++i) {
        EXPECT_EQ(done[static_cast<std::size_t>(i)].calls, 1);
        EXPECT_EQ(bricks[static_cast<std::size_t>(i)]->GetTransform().LocalScale(),
                  engine::Vector3(2.0f, 2.0f, 2.0f));
    }
    EXPECT_EQ(scale.Pool()->ActivesCount(), 0);
    // The count is still the capacity, so the extra runs' data did not enter the pool when they
    // ended.
    EXPECT_EQ(scale.Pool()->Count(), PieceAnimation::kPoolCapacity);
}

// All kinds ---------------------------------------------------------------------------------------

TEST(PieceAnimation, ScaledTimeAnimationsFreezeAtTimeScaleZero) {
    Board board(4, 8);
    auto& drop = board.Animation<PieceAnimation_Drop>("Drop");
    drop.randomness = 0.0f;
    auto& explosion = board.Animation<PieceAnimation_RingExplosion>("RingExplosion");
    auto& scale = board.Animation<PieceAnimation_Scale>("Grow");
    scale.duration = 0.5f;

    BrickInstance& falling = board.LooseBrick({0.0f, 12.0f, 0.0f});
    BrickInstance& bursting = board.CellBrick({0, 0});
    BrickInstance& growing = board.LooseBrick({0.0f, 12.0f, 0.0f});
    growing.GetTransform().SetLocalScale(engine::Vector3::zero);
    Done dropped, exploded, grown;
    board.Play(drop, PieceOf({{{0, 0}, &falling}}, board.kind), {1, 1}, false, dropped);
    board.Play(explosion, PieceOf({{{0, 0}, &bursting}}, board.kind), {0, 0}, true, exploded);
    board.Play(scale, PieceOf({{{0, 0}, &growing}}, board.kind), GridCoords::zero, false, grown);
    // Eight frames are 0.16 s, so all three are under way and none is near its end; the earliest
    // would be the burst at 0.4 s.
    board.rt.StepFrames(8, kDt);

    board.rt.Runtime().SetTimeScale(0.0f);
    // A drop job's result shows a frame after the job was started. This frame lets the last one
    // from running time arrive, so the pose sampled next is really at rest.
    board.rt.Step(kDt);
    const engine::Vector3 fallingAt = falling.GetTransform().LocalPosition();
    const engine::Vector3 growingAt = growing.GetTransform().LocalScale();
    const std::size_t lightUps = board.kind.lightUps.size();
    // Needs at least one light-up recorded in the frames before, as back() on an empty vector is
    // undefined.
    const float lastLight = board.kind.lightUps.back().second;
    // The workers finish every job long before each check: the drop still
    // waits a frame per job instead of spinning inside one.
    board.rt.StepFrames(60, kDt);
    EXPECT_EQ(falling.GetTransform().LocalPosition(), fallingAt);
    EXPECT_EQ(growing.GetTransform().LocalScale(), growingAt);
    // More calls with an unchanged value show that the explosion keeps running every frame while
    // its clock stands still, rather than having been stopped.
    EXPECT_GT(board.kind.lightUps.size(), lightUps);
    EXPECT_EQ(board.kind.lightUps.back().second, lastLight);
    EXPECT_TRUE(board.kind.bursts.empty());
    EXPECT_EQ(dropped.calls + exploded.calls + grown.calls, 0);

    board.rt.Runtime().SetTimeScale(1.0f);
    // Counts may not have been lost in the pause: the runs carry on from where they froze, and the
    // loop ends once three reports are in or after 4 s.
    for (int i = 0; i < 200 && dropped.calls + exploded.calls + grown.calls < 3; ++i)
        board.rt.Step(kDt);
    EXPECT_EQ(dropped.calls + exploded.calls + grown.calls, 3);
    board.ExpectInCell(falling, {1, 1});
    EXPECT_EQ(board.kind.bursts.size(), 1u);
    EXPECT_EQ(growing.GetTransform().LocalScale(), engine::Vector3::one);
}

TEST(PieceAnimation, ContentAuthorsTheThreeKinds) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    // The types are registered before loading, because the files name them as text and the loader
    // has to find a type for each name.
    RegisterPuzzleAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase db;
    const engine::LoadResult result = db.LoadFiles({{"animations.json", R"([
        { "type": "PieceAnimation_Drop", "name": "Drop", "durationOverDistance": true,
          "fallDuration": 0.3, "ringDelay": 0.1, "spawnOffset": 4, "spawnSpread": 0.5,
          "squishDuration": 0.2, "squishIntensity": 0.25, "ringOrder": "Counterclockwise",
          "randomness": 0 },
        { "type": "PieceAnimation_RingExplosion", "name": "Burst", "duration": 2,
          "brickDuration": 0.5, "lightUpDuration": 0.3, "scaleBump": 0.2,
          "counterclockwise": true, "lightUpPulses": 2 },
        { "type": "PieceAnimation_Scale", "name": "Shrink", "duration": 0.2, "targetScale": 0 }
    ])"}});
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    auto drop = db.Find<PieceAnimation_Drop>("Drop");
    auto burst = db.Find<PieceAnimation_RingExplosion>("Burst");
    auto shrink = db.Find<PieceAnimation_Scale>("Shrink");
    // All three are checked before any is used, since the lines below dereference them. A lookup
    // comes back empty when no asset of that type has the name.
    ASSERT_TRUE(drop && burst && shrink);
    EXPECT_TRUE(drop->durationOverDistance);
    EXPECT_EQ(drop->ringOrder, RingOrder::Counterclockwise);
    EXPECT_FLOAT_EQ(drop->spawnOffset, 4.0f);
    EXPECT_FLOAT_EQ(drop->randomness, 0.0f);
    EXPECT_EQ(burst->lightUpPulses, 2);
    EXPECT_TRUE(burst->counterclockwise);
    // The growth test above shows a default target of 1, so a 0 here must have come from the file
    // and is not treated as unset.
    EXPECT_FLOAT_EQ(shrink->targetScale, 0.0f);

    // The base is abstract: content can refer to it but not author it.
    engine::AssetDatabase other;
    EXPECT_FALSE(
        other.LoadFiles({{"bad.json", R"([{ "type": "PieceAnimation", "name": "X" }])"}}).Ok());
}

TEST(PieceAnimation, ShippedAnimationsLoad) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    RegisterPuzzleAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase db;
    // Loads the real content folder as a whole, so a mistake in any puzzle asset fails this test,
    // not just one in an animation.
    const engine::LoadResult result = db.Load(kPuzzleContent);
    ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
    // These names and kinds have to match the content: renaming an asset or changing its type
    // there must be followed here.
    EXPECT_TRUE(db.Find<PieceAnimation_Drop>("StartDropAnimation"));
    EXPECT_TRUE(db.Find<PieceAnimation_Drop>("PieceDropAnimation"));
    EXPECT_TRUE(db.Find<PieceAnimation_RingExplosion>("RingExplosionAnimation"));
    EXPECT_TRUE(db.Find<PieceAnimation_Scale>("PieceSpawnAnimation"));
    EXPECT_TRUE(db.Find<PieceAnimation_Scale>("PieceDespawnAnimation"));
}
