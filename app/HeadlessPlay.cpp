/*
 * Plays the main scene from scripted touches and reports its turns and level results as text
 * lines. The script becomes a list of events sorted by frame, which is handed bit by bit to the
 * engine's touch input; the scene's own events then drive the reporter, which gathers a turn's
 * facts from the drop until the turn or the level ends. The loop keeps a fixed order: feed the
 * frame's touches, step the runtime, then check whether the reporter counted another level end.
 * Content has to be loaded before the scene, and the scene before the reporter is attached, since
 * each looks up what the earlier step made.
 */
#include "app/HeadlessPlay.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/scenes/MainScene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "gameflow/levels/KV_LevelManager.h"
#include "gameflow/levels/KV_LevelsSettings.h"
#include "puzzle/board/Tower.h"
#include "puzzle/conditions/LoseCondition.h"
#include "puzzle/conditions/LoseConditionVariable.h"
#include "puzzle/pieces/Piece.h"
#include "puzzle/pieces/PieceAsset.h"
#include "puzzle/points/PointsManager.h"

namespace app {

// TouchScript ---------------------------------------------------------------------

namespace {

// Reads one number token; false when the token is missing or not wholly a
// finite number.
bool ReadNumber(std::istringstream& line, double& value) {
    std::string token;
    if (!(line >> token)) return false;
    std::size_t used = 0;
    try {
        // stod stops at the first character it cannot use and throws when there is no number or it
        // is out of range. The count in `used` exposes trailing text: "12abc" stores 12 but uses 2
        // of 5 characters, so the result is false. `value` may therefore have changed even on
        // failure.
        value = std::stod(token, &used);
    } catch (...) {
        return false;
    }
    // stod also accepts "inf" and "nan", so finiteness needs its own test.
    return used == token.size() && std::isfinite(value);
}

// Reads through a double, so "12", "12.0" and "1.2e1" all give 12 while "12.5" is refused. `value`
// is written only on success; `lowest` is inclusive.
bool ReadWhole(std::istringstream& line, int64_t& value, int64_t lowest) {
    double number = 0.0;
    if (!ReadNumber(line, number)) return false;
    // Whole numbers a script could mean: far below the range where doubles
    // stop being exact.
    if (number != static_cast<double>(static_cast<int64_t>(number))) return false;
    if (number < static_cast<double>(lowest) || number > 1e12) return false;
    value = static_cast<int64_t>(number);
    return true;
}

}  // namespace

// One bad line rejects the whole script: the events gathered so far are dropped and only the error
// comes back. Text with no commands is valid and gives a script without events.
std::optional<TouchScript> TouchScript::Parse(const std::string& text, std::string* error) {
    TouchScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    // Captures by reference, so the message shows the line number and text current at the moment
    // of failure. Callers may pass a null `error` when they only need to know that parsing failed.
    auto fail = [&](const std::string& why) -> std::optional<TouchScript> {
        if (error != nullptr)
            *error = "touch script line " + std::to_string(lineNumber) + ": " + why + " (\"" + raw +
                     "\")";
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // getline removes only the line feed, so a script saved with CRLF line ends would
        // otherwise carry a stray carriage return into the messages.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;

        std::istringstream line(raw);
        int64_t frame = 0;
        if (!ReadWhole(line, frame, 0)) return fail("expected a frame number of 0 or more first");
        std::string command;
        line >> command;
        if (command == "tap") {
            double x = 0.0, y = 0.0;
            if (!ReadNumber(line, x) || !ReadNumber(line, y)) return fail("expected \"F tap X Y\"");
            const engine::Vector2 at(static_cast<float>(x), static_cast<float>(y));
            // A tap spans two frames so that the press and the release are fed before different
            // steps: "10 tap 5 5" gives Began in frame 10 and Ended in frame 11.
            script.events_.push_back({frame, engine::TouchPhase::Began, at});
            script.events_.push_back({frame + 1, engine::TouchPhase::Ended, at});
        } else if (command == "drag") {
            double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
            int64_t steps = 0;
            if (!ReadNumber(line, x1) || !ReadNumber(line, y1) || !ReadNumber(line, x2) ||
                !ReadNumber(line, y2) || !ReadWhole(line, steps, 1))
                return fail("expected \"F drag X1 Y1 X2 Y2 N\" with N of 1 or more");
            // Each step is one event, so a script cannot ask for more than
            // a long run's worth of frames.
            if (steps > 100000) return fail("a drag of more than 100000 frames");
            const engine::Vector2 from(static_cast<float>(x1), static_cast<float>(y1));
            const engine::Vector2 to(static_cast<float>(x2), static_cast<float>(y2));
            script.events_.push_back({frame, engine::TouchPhase::Began, from});
            // Starting at 1 skips the start point, which Began already holds, and ending at
            // `steps` makes the last move land on the target. "10 drag 0 0 100 0 4" gives Began in
            // frame 10 at x 0, Moved in frames 11 to 14 at x 25, 50, 75 and 100, and Ended in
            // frame 15 at x 100.
            for (int64_t k = 1; k <= steps; ++k)
                script.events_.push_back(
                    {frame + k, engine::TouchPhase::Moved,
                     engine::Vector2::Lerp(from, to,
                                           static_cast<float>(k) / static_cast<float>(steps))});
            script.events_.push_back({frame + steps + 1, engine::TouchPhase::Ended, to});
        } else {
            return fail("expected \"tap\" or \"drag\" after the frame number");
        }
        std::string rest;
        // Leftover words are an error rather than ignored, so "5 tap 1 2 3" fails; a "#" note
        // behind a command counts as leftover too.
        if (line >> rest) return fail("unexpected \"" + rest + "\" at the end");
    }
    // Stable: a touch's own events keep their order within a frame.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<TouchScript> TouchScript::Load(const std::filesystem::path& file,
                                             std::string* error) {
    const engine::FileReadResult read = engine::ReadFile(file);
    if (!read) {
        if (error != nullptr)
            *error = "touch script " + file.string() + ": " +
                     (read.status == engine::FileReadStatus::NotFound ? std::string("not found")
                                                                      : read.error);
        return std::nullopt;
    }
    // Parse errors name only the line, not the file; the file name appears only when reading
    // itself fails.
    return Parse(std::string(read.bytes.begin(), read.bytes.end()), error);
}

// `next_` only moves forward, so each event is queued once and a script cannot be replayed without
// resetting it. The test is "at or before" the frame: if a caller skips from frame 3 to 6, the
// events of 4 and 5 are queued together with those of 6 instead of being lost.
void TouchScript::Feed(int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& event = events_[next_++];
        // Every event uses the same finger id, which is why a script describes one finger. Scaling
        // happens here and not in Parse, so a scale set later affects the events still to be fed.
        engine::Input::InjectTouch(engine::Input::kMouseFingerId, event.phase,
                                   engine::Vector2::Scale(event.position, scale_));
    }
}

// TurnReporter --------------------------------------------------------------------

TurnReporter& TurnReporter::Attach(const MainSceneAssets& assets,
                                   std::function<void(const std::string&)> write) {
    // Finds the tower and points objects of the scene, so the scene has to be loaded by now.
    const MainScene scene = MainScene::Find();
    engine::GameObject& object = engine::GameObject::Create("TurnReporter");
    // Inactive while it is being wired: OnEnable connects to whatever the event fields hold at
    // that moment, so waking the object before they are set would leave it deaf.
    object.SetActive(false);
    auto& reporter = object.AddComponent<TurnReporter>();
    reporter.write = std::move(write);
    reporter.onLevelStart = assets.onLevelStart;
    reporter.onPieceDropped = assets.board.onPieceDropped;
    reporter.onRingDestroyed = assets.board.onRingDestroyed;
    reporter.onStartNewTurn = assets.board.onStartNewTurn;
    reporter.onLevelWin = assets.onLevelWin;
    reporter.onLevelLose = assets.onLevelLose;
    reporter.playerMoves = assets.board.playerMoves;
    reporter.lastLoseCondition =
        engine::AssetDatabase::Current().Find<LoseConditionVariable>("LastLoseCondition");
    reporter.tower = scene.board.tower;
    reporter.points = scene.board.points;
    for (const engine::Ref<PieceAsset>& shape : engine::AssetDatabase::Current().All<PieceAsset>())
        reporter.shapes.push_back(shape);
    // Wakes the component with all its fields in place, which connects the events.
    object.SetActive(true);
    return reporter;
}

// Collects the connections in `listening_`, which OnDisable clears. An event added to the report
// needs its line here, or its handler is never called.
void TurnReporter::OnEnable() {
    listening_ += engine::ConnectIfPresent<&TurnReporter::LevelStarted>(onLevelStart, this);
    listening_ += engine::ConnectIfPresent<&TurnReporter::PieceDropped>(onPieceDropped, this);
    listening_ += engine::ConnectIfPresent<&TurnReporter::RingDestroyed>(onRingDestroyed, this);
    listening_ += engine::ConnectIfPresent<&TurnReporter::TurnEnded>(onStartNewTurn, this);
    listening_ += engine::ConnectIfPresent<&TurnReporter::LevelWon>(onLevelWin, this);
    listening_ += engine::ConnectIfPresent<&TurnReporter::LevelLost>(onLevelLose, this);
}

void TurnReporter::OnDisable() { listening_.Clear(); }

// Drops a turn left unfinished, such as one cut off by a restart, so it is not reported under the
// new level.
void TurnReporter::LevelStarted() {
    turnPending_ = false;
    cleared_ = 0;
    if (write)
        write("level " +
              std::to_string(Kelvane::LevelManagement::KV_LevelManager::LevelIndexSecured()) +
              " start");
}

// Opens a turn. The name is worked out now, from the piece as it was dropped, because the line is
// written only later, when the piece is no longer at hand. Resetting the count keeps rings
// destroyed before this drop out of the turn.
void TurnReporter::PieceDropped(const Piece& piece) {
    turnPending_ = true;
    pieceName_ = ShapeName(piece);
    cleared_ = 0;
}

void TurnReporter::RingDestroyed() { ++cleared_; }

// The next turn can be announced when no piece has been dropped, and then there is nothing to
// report.
void TurnReporter::TurnEnded() {
    if (turnPending_) WriteTurn();
}

void TurnReporter::LevelWon() { LevelEnded("won"); }

void TurnReporter::LevelLost() { LevelEnded("lost"); }

// Writes the last turn first, so its line precedes the level's result. The count and the result
// are updated even without a `write` function, because ScenePlay::AfterFrame decides from them.
void TurnReporter::LevelEnded(const char* result) {
    // The pass that ended the level announces no next turn.
    if (turnPending_) WriteTurn();
    ++levelsEnded_;
    lastWon_ = std::string_view(result) == "won";
    if (!write) return;
    const int32_t moves = playerMoves ? playerMoves->Value() : 0;
    const int32_t total = points ? points->Points() : 0;
    std::string cause;
    if (!lastWon_) {
        const LoseConditionVariable* last = lastLoseCondition.Get();
        // Both the variable and the condition it holds may be absent; the line then reads "lost by
        // ?" instead of failing.
        const LoseCondition* condition = last != nullptr ? last->Value().Get() : nullptr;
        cause = std::string(" by ") + (condition != nullptr ? condition->Name() : "?");
    }
    write("level " +
          std::to_string(Kelvane::LevelManagement::KV_LevelManager::LevelIndexSecured()) + " " +
          result + cause + " moves " + std::to_string(moves) + " points " + std::to_string(total));
}

void TurnReporter::WriteTurn() {
    // Cleared before anything else, so a turn is reported once even if both a turn end and a level
    // end follow the same drop.
    turnPending_ = false;
    if (!write) return;
    int32_t ring = 0;
    int32_t column = 0;
    if (const Tower* board = tower.Get()) {
        const GridCoords landed = board->LastPlacedCoords();
        ring = landed.ring;
        const int32_t columns = board->Grid().Subdivisions();
        // Wraps the column into 0 to columns - 1. C++ keeps the sign of the dividend in %, hence
        // the added `columns`: with 12 columns, -1 gives -1, then 11, then 11, while 13 gives 1,
        // then 13, then 1. Without subdivisions the column is left as it is, which avoids dividing
        // by zero.
        column = columns > 0 ? ((landed.column % columns) + columns) % columns : landed.column;
    }
    const int32_t moves = playerMoves ? playerMoves->Value() : 0;
    const int32_t total = points ? points->Points() : 0;
    write("level " +
          std::to_string(Kelvane::LevelManagement::KV_LevelManager::LevelIndexSecured()) +
          " move " + std::to_string(moves) + " piece " + pieceName_ + " ring " +
          std::to_string(ring) + " column " + std::to_string(column) + " cleared " +
          std::to_string(cleared_) + " points " + std::to_string(total));
}

// Compares brick by brick in order, both place and type, so the same bricks listed in another
// order do not match. When two assets hold equal shapes, the first in `shapes` gives the name.
std::string TurnReporter::ShapeName(const Piece& piece) const {
    for (const engine::Ref<PieceAsset>& entry : shapes) {
        const PieceAsset* shape = entry.Get();
        if (shape == nullptr) continue;
        const Piece own = shape->GetPiece();
        if (own.Count() != piece.Count()) continue;
        bool same = true;
        for (std::size_t i = 0; i < own.Count() && same; ++i)
            same =
                own.LocalCoordsAt(i) == piece.LocalCoordsAt(i) && own.TypeAt(i) == piece.TypeAt(i);
        if (same) return shape->Name();
    }
    return "?";
}

// RunHeadless ---------------------------------------------------------------------

std::optional<MainSceneAssets> LoadMainScene(const HeadlessOptions& options) {
    engine::Screen::SetResolution(options.screenWidth, options.screenHeight);
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    MainSceneAssets assets;
    // Put in place before BindByName runs; with an empty name the field is still unset at that
    // point. A name that finds nothing ends the load instead of falling back to other settings.
    if (!options.levelsSettings.empty()) {
        assets.levelsSettings =
            db.Find<Kelvane::LevelManagement::KV_LevelsSettings>(options.levelsSettings);
        if (!assets.levelsSettings) {
            engine::Log::Error("No level settings named \"" + options.levelsSettings + "\"");
            return std::nullopt;
        }
    }
    assets.BindByName(db);
    RegisterMainScene(assets);
    if (!engine::SceneManager::Current().LoadScene(kMainSceneName)) return std::nullopt;
    return assets;
}

std::optional<MainSceneAssets> StartMainScene(const HeadlessOptions& options) {
    if (!LoadGameContent(options.contentFolders)) return std::nullopt;
    return LoadMainScene(options);
}

// Reads the script before loading the scene, so a bad script fails without touching the scene. An
// input file takes precedence over the script text.
std::unique_ptr<ScenePlay> ScenePlay::Start(const HeadlessOptions& options) {
    std::string error;
    std::optional<TouchScript> script = options.inputFile
                                            ? TouchScript::Load(*options.inputFile, &error)
                                            : TouchScript::Parse(options.script, &error);
    if (!script) {
        engine::Log::Error(error);
        return nullptr;
    }
    std::optional<MainSceneAssets> assets = LoadMainScene(options);
    if (!assets) return nullptr;
    std::ostream& out = options.report != nullptr ? *options.report : std::cout;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<ScenePlay>(
        new ScenePlay(options, std::move(*script), std::move(*assets), out));
}

ScenePlay::ScenePlay(const HeadlessOptions& options, TouchScript script, MainSceneAssets assets,
                     std::ostream& out)
    : levelEnds_(options.levelEnds),
      nextLevelAfterWin_(options.nextLevelAfterWin),
      retryAfterLoss_(options.retryAfterLoss),
      script_(std::move(script)),
      assets_(std::move(assets)),
      out_(out) {
    // Uses the member `assets_`, as the parameter has been moved from. The lambda keeps a
    // reference to the stream, so the stream given in the options must outlive the reporter.
    reporter_ =
        &TurnReporter::Attach(assets_, [&out](const std::string& line) { out << line << '\n'; });
}

// Lines end in '\n' without a flush, so the remaining output is pushed out here.
ScenePlay::~ScenePlay() { out_.flush(); }

// Notices a level end by comparing the reporter's count with the one seen last, so each end is
// answered once and frames without one return early.
bool ScenePlay::AfterFrame() {
    const TurnReporter* report = reporter_.Get();
    if (report == nullptr) return false;
    if (report->LevelsEnded() == endsSeen_) return true;
    endsSeen_ = report->LevelsEnded();
    // Tested before any request, so the last level asked for is not followed by a new one. With
    // `levelEnds_` 1 the first end stops the play; with 0 this never does.
    if (levelEnds_ > 0 && endsSeen_ >= levelEnds_) return false;
    // Between frames, as the end screens' buttons would ask.
    const bool won = report->LastLevelWon();
    // Stays null when the matching option is off; the play then goes on stepping without asking
    // for another level.
    engine::VoidEvent* request = nullptr;
    if (won && nextLevelAfterWin_) request = assets_.requestNextLevel.Get();
    if (!won && retryAfterLoss_) request = assets_.requestRestartLevel.Get();
    if (request != nullptr) request->Raise();
    return true;
}

PlayResult PlayMainScene(engine::Runtime& runtime, const HeadlessOptions& options) {
    const std::unique_ptr<ScenePlay> play = ScenePlay::Start(options);
    if (!play) return PlayResult::Unplayable;
    // Reaching the frame limit counts as Played just like reaching the level ends; a limit of 0
    // loads the scene and steps nothing.
    for (int64_t frame = 0; frame < options.maxFrames; ++frame) {
        play->BeforeFrame(frame);
        runtime.Step(options.frameSeconds);
        if (!play->AfterFrame()) break;
    }
    return PlayResult::Played;
}

int RunHeadless(const HeadlessOptions& options) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.randomSeed = options.randomSeed;
    // Created before the steps below, which work on the current runtime; the seed has to be in its
    // options by then.
    engine::Runtime runtime(runtimeOptions);
    if (options.dataFolder) engine::DataFolder::Current().SetPath(*options.dataFolder);
    if (!LoadGameContent(options.contentFolders)) return 1;
    return PlayMainScene(runtime, options) == PlayResult::Played ? 0 : 1;
}

}  // namespace app
