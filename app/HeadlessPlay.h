#pragma once

// Playing the main scene without a window: a script of touches fed to the
// engine's touch input frame by frame, and a report of every turn.
//
// The touch script, one command per line:
//
//     F tap X Y
//     F drag X1 Y1 X2 Y2 N
//
// F is the frame the touch begins in, counted from 0 (the first frame the
// player steps); X and Y are screen pixels (x to the right, y up, as the
// touch input reads them) and may have decimals.
//  - "tap": the finger goes down at (X, Y) in frame F and comes up there in
//    frame F + 1.
//  - "drag": the finger goes down at (X1, Y1) in frame F, moves along the
//    straight line to (X2, Y2) in N equal steps, one in each of frames F + 1
//    to F + N, and comes up at (X2, Y2) in frame F + N + 1. N is 1 or more.
// Blank lines and lines whose first non-blank character is "#" are ignored.
// Commands may come in any order; touches whose frames overlap are one
// finger's, so a later touch should begin after the earlier one ended.
//
// The turn report, one line per event, in this form:
//
//     level 1 start
//     level 1 move 1 piece PieceSingle ring 0 column 0 cleared 1 points 6
//     level 1 won moves 1 points 106
//     level 1 lost by OutOfMoves moves 3 points 12
//
// A turn line is written when the turn is over (the rules announce the next
// turn, or the level ends with it): the move count, the shape dealt (the
// name of the piece asset with the same bricks, "?" for none), the ring
// and grid column its origin brick landed in, the rings destroyed in the
// turn and the level's points then. A lost level names the lose condition
// that ended it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenes/MainScene.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"

class LoseConditionVariable;
class PieceAsset;
class PointsManager;
class Tower;
namespace engine {
class Runtime;
}
class PieceDropper;

namespace app {

// A parsed touch script: the touch events in frame order.
class TouchScript {
  public:
    struct Event {
        int64_t frame = 0;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        engine::Vector2 position;
    };

    // The script of `text`, or nothing with `error` naming the line and
    // what was wrong with it.
    static std::optional<TouchScript> Parse(const std::string& text, std::string* error);
    // The same for a file; a file that cannot be read is an error too.
    static std::optional<TouchScript> Load(const std::filesystem::path& file, std::string* error);

    const std::vector<Event>& Events() const { return events_; }
    // The frame after the last event; 0 for an empty script.
    int64_t EndFrame() const { return events_.empty() ? 0 : events_.back().frame + 1; }

    // Queues on the engine's touch input every event of `frame`: call it
    // once per frame, with the frame about to be stepped, frames in
    // increasing order. Allocates nothing.
    void Feed(int64_t frame);

    // The screen scripts are written for: the headless game's.
    static constexpr int32_t kScreenWidth = 1080;
    static constexpr int32_t kScreenHeight = 1920;
    // Positions are fed times `scale` (1 by default).
    void SetScale(const engine::Vector2& scale) { scale_ = scale; }
    // The scale that puts the script's touches on a screen of `width` x
    // `height` pixels (a window) at the same places relative to it.
    void FitTo(int32_t width, int32_t height) {
        SetScale(engine::Vector2(static_cast<float>(width) / static_cast<float>(kScreenWidth),
                                 static_cast<float>(height) / static_cast<float>(kScreenHeight)));
    }

  private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    engine::Vector2 scale_ = engine::Vector2::one;
};

// Writes the turn report (see the top of this file) for the main scene it
// listens to. The events are heard while the component is enabled; set the
// fields before it wakes. `write` gets each line without its line break.
class TurnReporter : public engine::Behaviour {
  public:
    std::function<void(const std::string&)> write;
    engine::Ref<engine::VoidEvent> onLevelStart;
    engine::Ref<BrickPieceDataEvent> onPieceDropped;
    engine::Ref<engine::VoidEvent> onRingDestroyed;
    engine::Ref<engine::VoidEvent> onStartNewTurn;
    engine::Ref<engine::VoidEvent> onLevelWin;
    engine::Ref<engine::VoidEvent> onLevelLose;
    engine::Ref<engine::IntVariable> playerMoves;
    // The lose condition that ended the level ("LastLoseCondition").
    engine::Ref<LoseConditionVariable> lastLoseCondition;
    engine::Ref<Tower> tower;
    engine::Ref<PointsManager> points;
    // The shapes a dealt piece is named after.
    std::vector<engine::Ref<PieceAsset>> shapes;

    // Levels that ended since the reporter woke, and how the last one did.
    int32_t LevelsEnded() const { return levelsEnded_; }
    bool LastLevelWon() const { return lastWon_; }

    // A reporter for the main scene now loaded, wired to `assets`.
    static TurnReporter& Attach(const MainSceneAssets& assets,
                                std::function<void(const std::string&)> write);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void LevelStarted();
    void PieceDropped(const Piece& piece);
    void RingDestroyed();
    void TurnEnded();
    void LevelWon();
    void LevelLost();
    void LevelEnded(const char* result);
    void WriteTurn();
    std::string ShapeName(const Piece& piece) const;

    bool turnPending_ = false;
    std::string pieceName_;
    int32_t cleared_ = 0;
    int32_t levelsEnded_ = 0;
    bool lastWon_ = false;
    engine::Connections listening_;
};

// What a headless run plays.
struct HeadlessOptions {
    // Loaded in order; a later folder may name assets of an earlier one.
    std::vector<std::filesystem::path> contentFolders;
    // The name of the level settings to play, when not the content's
    // "LevelsSettings".
    std::string levelsSettings;
    // The player's data folder (the saved game, the stored level index); the
    // platform's per-user folder when not given.
    std::optional<std::filesystem::path> dataFolder;
    // The touch script: the file when given, else `script`.
    std::optional<std::filesystem::path> inputFile;
    std::string script;
    // The run stops after this many level ends (0: never), or after
    // `maxFrames` frames, whichever comes first.
    int32_t levelEnds = 1;
    int64_t maxFrames = 60 * 60 * 10;
    // On a won level, ask for the next one (as the win screen's button
    // would) so the run goes on with it.
    bool nextLevelAfterWin = false;
    // On a lost level, ask for it again (as the lose screen's retry button
    // would).
    bool retryAfterLoss = false;
    double frameSeconds = 1.0 / 60.0;
    uint64_t randomSeed = 0x5eed;
    int32_t screenWidth = TouchScript::kScreenWidth;
    int32_t screenHeight = TouchScript::kScreenHeight;
    // Where the report goes; standard output when not set.
    std::ostream* report = nullptr;
};

// Sets the current runtime's screen size and loads the main scene, wired to
// the assets it gives back (the level settings of `options` among them), on
// content already loaded (LoadGameContent). Nothing when the level settings
// asked for are missing or the scene cannot load (logged).
std::optional<MainSceneAssets> LoadMainScene(const HeadlessOptions& options);

// LoadGameContent of the folders of `options`, then LoadMainScene. Tests and
// benchmarks start their game with it on runtimes of their own.
std::optional<MainSceneAssets> StartMainScene(const HeadlessOptions& options);

// One play of the main scene, a frame at a time, for a loop that steps the
// runtime itself: the headless loop steps fixed frames back to back, the
// window's paced frames with drawing between them.
class ScenePlay {
  public:
    // Loads the touch script and the main scene (LoadMainScene) on the
    // current runtime, its content loaded and its data folder set, and
    // attaches the turn reporter. Nothing when the script or the scene
    // cannot be used (logged).
    static std::unique_ptr<ScenePlay> Start(const HeadlessOptions& options);
    ~ScenePlay();
    ScenePlay(const ScenePlay&) = delete;
    ScenePlay& operator=(const ScenePlay&) = delete;

    // Call before stepping frame `frame` (from 0): queues the script's
    // touches of that frame.
    void BeforeFrame(int64_t frame) { script_.Feed(frame); }
    // Call after the frame: answers a level's end as the options ask (the
    // next level after a win, the same again after a loss). False once the
    // play is over: the level ends asked for were reached, or the scene is
    // gone.
    bool AfterFrame();

    TouchScript& Script() { return script_; }
    const MainSceneAssets& Assets() const { return assets_; }

  private:
    ScenePlay(const HeadlessOptions& options, TouchScript script, MainSceneAssets assets,
              std::ostream& out);

    int32_t levelEnds_;
    bool nextLevelAfterWin_;
    bool retryAfterLoss_;
    TouchScript script_;
    MainSceneAssets assets_;
    std::ostream& out_;
    engine::Ref<TurnReporter> reporter_;
    int32_t endsSeen_ = 0;
};

// What a finished play says.
enum class PlayResult {
    Played,      // played to its end: the level ends asked for, or the frame limit
    Unplayable,  // the content or the touch script cannot be used (logged)
};

// Plays the main scene on `runtime` (current, its content loaded and its
// data folder set): loads the touch script and the scene, steps fixed frames
// feeding the touches and writes the turn report. The executable calls it
// once its set-up checks have passed.
PlayResult PlayMainScene(engine::Runtime& runtime, const HeadlessOptions& options);

// The whole headless game on a runtime of its own: the data folder of
// `options`, its content, then PlayMainScene. Gives 0 when the run played
// to its end, 1 when the content or the script cannot be used.
int RunHeadless(const HeadlessOptions& options);

}  // namespace app
