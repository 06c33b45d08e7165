// Daily and weekly missions over days of the game's clock and across runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/atoms/Atoms.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"
#include "framework/managed/KV_ManagedAssetRunner.h"
#include "framework/time/KV_InternetTime.h"
#include "framework/time/KV_TimeChecker.h"
#include "gameflow/missions/KV_TimedMissions.h"
#include "tests/gameflow/missions/MissionRig.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SceneTestKit.h"
#include "tests/support/TempDataDir.h"

namespace {

using namespace missions_test;
using engine::PersistentPrefs;
using Kelvane::Quests::KV_TimedMissions;
using Kelvane::Utility::KV_ManagedAsset;
using Kelvane::Utility::KV_ManagedAssetRunner;
using Kelvane::Utility::KV_TimeChecker;

constexpr double kDay = 24.0 * 60.0 * 60.0;

// One run of the game: a runtime on the shared data folder, a daily pack of
// four missions (two drawn a day) and a weekly pack of three (two drawn a
// week), all counting level wins towards amounts never reached, from level 1.
struct TimedRun {
    explicit TimedRun(const testing_support::TempDataDir& dir) {
        dir.UseIn(rt.Runtime());
        assets = std::make_unique<MissionAssets>();
        daily.SetName("Daily");
        weekly.SetName("Weekly");
        for (int i = 0; i < 4; ++i) daily.missions.push_back(assets->Make({100}));
        for (int i = 0; i < 3; ++i) weekly.missions.push_back(assets->Make({1000}));
        timed.SetName("Timed");
        timed.dailyMissions = engine::Ref<KV_MissionPack>(daily);
        timed.weeklyMissions = engine::Ref<KV_MissionPack>(weekly);
        timed.dailyMissionsCount.value = 2;
        timed.weeklyMissionsCount.value = 2;
        timed.startFromLevel.value = 1;
        timed.levelIndex = engine::Ref<engine::IntVariable>(level);
        level.SetValue(1);
        timed.OnDailyReset = [this] { ++dailyResets; };
        timed.OnWeeklyReset = [this] { ++weeklyResets; };
    }
    // Play ends (the runner goes) while the assets are still there.
    ~TimedRun() {
        if (runner != nullptr) rt.Scenes().DestroyImmediate(runner);
    }

    testing_support::SceneRuntime rt;
    std::unique_ptr<MissionAssets> assets;
    KV_MissionPack daily;
    KV_MissionPack weekly;
    engine::IntVariable level;
    KV_TimedMissions timed;
    engine::GameObject* runner = nullptr;
    KV_TimeChecker* clock = nullptr;
    int dailyResets = 0;
    int weeklyResets = 0;
};

// The timed missions started by the managed-asset runner as play starts,
// with the game's clock beside it asking a loopback server for the time of
// the fake wall clock.
class TimedMissions : public ::testing::Test {
  protected:
    TimedMissions() : run_(std::make_unique<TimedRun>(dir_)) {
        now_ = run_->rt.Clock().UtcNowTicks();
    }

    struct PlayDay {
        int fakeDay;
        int32_t startFromLevel;
        // Wins that day, in two halves; between them the game may be closed
        // and opened again.
        int wins;
        bool restartMidDay;
        bool dailyDrawn;
        bool weeklyDrawn;
        // The clock's day counter that day, and the weekly cycle after it.
        int32_t clockDay;
        int32_t weeklyStartDay;
        int32_t week;
    };

    void StartPlay() {
        TimedRun& r = *run_;
        r.rt.Clock().SetUtcTicks(now_);
        auto& settings = r.rt.Runtime().Service<Kelvane::Utility::KV_InternetTimeSettings>();
        settings.address = server_.Url("/");
        settings.timeoutSeconds = 2.0;
        engine::GameObject& object = r.rt.MakeObject("Runner");
        r.runner = &object;
        object.SetActive(false);
        object.AddComponent<KV_ManagedAssetRunner>().objects = {
            engine::Ref<KV_ManagedAsset>(r.timed)};
        object.SetActive(true);
        ServeNow();
        r.clock = &r.rt.Spawn<KV_TimeChecker>("Clock");
        r.rt.Step();  // the clock's Start: its first check
    }
    void ServeNow() {
        const engine::DateTime now(run_->rt.Clock().UtcNowTicks(), engine::DateTimeKind::Utc);
        server_.Route("/",
                      testing_support::HttpReply::Status(200, "", {{"Date", now.ToHttpDate()}}));
    }
    void OpenAfter(double days) {
        run_->rt.Clock().AdvanceSeconds(days * kDay);
        now_ = run_->rt.Clock().UtcNowTicks();
        ServeNow();
        run_->clock->CheckNotAsync();
    }
    void Restart() {
        now_ = run_->rt.Clock().UtcNowTicks();
        const int32_t startFrom = run_->timed.startFromLevel.value;
        run_.reset();
        run_ = std::make_unique<TimedRun>(dir_);
        run_->timed.startFromLevel.value = startFrom;
        StartPlay();
    }
    void Win(int times) {
        for (int i = 0; i < times; ++i) run_->assets->won.Raise();
    }

    static std::set<int32_t> AsSet(const std::vector<int32_t>& selection) {
        return {selection.begin(), selection.end()};
    }
    static std::string SelectionText(const std::vector<int32_t>& selection) {
        std::string text;
        for (int32_t index : selection) text += std::to_string(index) + "_";
        return text;
    }
    // The selected missions of `pack` show `progress`; the others none.
    static void ExpectProgress(const KV_MissionPack& pack, const std::vector<int32_t>& selection,
                               int32_t progress) {
        for (int32_t i = 0; i < pack.Length(); ++i) {
            const bool selected =
                std::find(selection.begin(), selection.end(), i) != selection.end();
            EXPECT_EQ(pack[i].CompletedAmount(), selected ? progress : 0)
                << pack.Name() << " mission " << i;
        }
    }

    // Opens the game on each day listed (the first must be day 1, a fresh
    // install) and plays that day's wins.
    void Play(const std::vector<PlayDay>& days) {
        run_->timed.startFromLevel.value = days.front().startFromLevel;
        StartPlay();
        int lastDay = 1;
        int weeklyWins = 0;
        for (const PlayDay& d : days) {
            SCOPED_TRACE("day " + std::to_string(d.fakeDay));
            TimedRun* r = run_.get();
            r->timed.startFromLevel.value = d.startFromLevel;
            const int dailyBefore = d.fakeDay == 1 ? 0 : r->dailyResets;
            const int weeklyBefore = d.fakeDay == 1 ? 0 : r->weeklyResets;
            const std::vector<int32_t> dailyBeforeDay = r->timed.SelectedDailyMissions();
            if (d.fakeDay > 1) OpenAfter(d.fakeDay - lastDay);
            lastDay = d.fakeDay;
            EXPECT_EQ(KV_TimeChecker::Day(), d.clockDay);
            EXPECT_EQ(r->dailyResets - dailyBefore, d.dailyDrawn ? 1 : 0);
            EXPECT_EQ(r->weeklyResets - weeklyBefore, d.weeklyDrawn ? 1 : 0);
            EXPECT_EQ(r->timed.WeeklyStartDay(), d.weeklyStartDay);
            EXPECT_EQ(r->timed.Week(), d.week);
            if (d.weeklyDrawn) weeklyWins = 0;

            const std::vector<int32_t>& selectedDaily = r->timed.SelectedDailyMissions();
            if (d.dailyDrawn) {
                EXPECT_EQ(selectedDaily.size(), 2u);
                EXPECT_EQ(AsSet(selectedDaily).size(), 2u);
                EXPECT_LT(*std::max_element(selectedDaily.begin(), selectedDaily.end()), 4);
                EXPECT_EQ(PersistentPrefs::GetString("selectedDailyMissions"),
                          SelectionText(selectedDaily));
                EXPECT_EQ(PersistentPrefs::GetInt("timedMissionsLastDay"), d.clockDay);
                // A new day starts from nothing.
                ExpectProgress(r->daily, selectedDaily, 0);
            } else {
                EXPECT_EQ(selectedDaily, dailyBeforeDay);
            }
            if (!d.dailyDrawn && d.weeklyStartDay == 0) {
                EXPECT_TRUE(r->timed.GetWeeklyMissions().size() == 3u);
                continue;
            }

            const int dayWinsBefore =
                d.dailyDrawn ? 0 : r->daily[selectedDaily[0]].CompletedAmount();
            Win(d.wins / 2);
            if (d.restartMidDay) {
                // Closed in the frame of the wins: nothing of them is lost.
                Restart();
                r = run_.get();
                EXPECT_EQ(r->dailyResets + r->weeklyResets, 0);
            } else {
                r->rt.Step();
            }
            Win(d.wins - d.wins / 2);
            weeklyWins += d.wins;
            ExpectProgress(r->daily, r->timed.SelectedDailyMissions(), dayWinsBefore + d.wins);
            ExpectProgress(r->weekly, r->timed.SelectedWeeklyMissions(), weeklyWins);
            std::vector<KV_Mission*> shown = r->timed.GetDailyMissions();
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[0], &r->daily[r->timed.SelectedDailyMissions()[0]]);
            r->rt.Step();
            EXPECT_EQ(PersistentPrefs::GetString("dailyMissionsData"), r->daily.GetSaveString());
            EXPECT_EQ(PersistentPrefs::GetString("weeklyMissionsData"), r->weekly.GetSaveString());
            EXPECT_EQ(PersistentPrefs::GetString("selectedWeeklyMissions"),
                      SelectionText(r->timed.SelectedWeeklyMissions()));
        }
    }

    testing_support::TempDataDir dir_;
    testing_support::LoopbackHttpServer server_;
    std::unique_ptr<TimedRun> run_;
    int64_t now_ = 0;
};

TEST_F(TimedMissions, FourteenDaysRenewDailyEachDayAndWeeklyAfterSevenKeepingProgressInBetween) {
    // A fresh install past the start level: the first day is drawn once and
    // the weekly cycle begins on it. The game is not opened on days 10 and
    // 11; the clock's counter grows by one per opening.
    Play({
        {1, 1, 4, false, true, true, 1, 1, 0},
        {2, 1, 2, false, true, false, 2, 1, 0},
        {3, 1, 6, true, true, false, 3, 1, 0},
        {4, 1, 0, false, true, false, 4, 1, 0},
        {5, 1, 3, false, true, false, 5, 1, 0},
        {6, 1, 1, true, true, false, 6, 1, 0},
        {7, 1, 2, false, true, false, 7, 1, 0},
        {8, 1, 5, false, true, true, 8, 1, 1},
        {9, 1, 2, false, true, false, 9, 1, 1},
        {12, 1, 4, true, true, false, 10, 1, 1},
        {13, 1, 2, false, true, false, 11, 1, 1},
        {14, 1, 3, false, true, false, 12, 1, 1},
    });
    EXPECT_EQ(PersistentPrefs::GetInt("timedMissionsDay"), 1);
    EXPECT_EQ(PersistentPrefs::GetInt("timedMissionsWeek"), 1);
}

TEST_F(TimedMissions, AWeeklyCycleBegunByANewDayCountsFromThatDaysNumber) {
    // Idle below the start level for two days; the start level is lowered
    // (a remote setting) and day 3 is the first eligible one.
    Play({
        {1, 5, 0, false, false, false, 1, 0, 0},
        {2, 5, 0, false, false, false, 2, 0, 0},
        {3, 1, 2, false, true, true, 3, 3, 0},
        {4, 1, 1, false, true, false, 4, 3, 0},
        {9, 1, 1, false, true, false, 5, 3, 0},
        {10, 1, 1, false, true, false, 6, 3, 0},
        {11, 1, 1, false, true, false, 7, 3, 0},
        {12, 1, 1, false, true, false, 8, 3, 0},
        {13, 1, 1, false, true, false, 9, 3, 0},
        {14, 1, 1, false, true, true, 10, 3, 1},
    });
}

TEST_F(TimedMissions, ACountOfNoneCountsTheWholePackAndNeverDraws) {
    run_->timed.dailyMissionsCount.value = 0;
    run_->weekly.missions.resize(2);
    run_->timed.weeklyMissionsCount.value = 3;
    StartPlay();
    EXPECT_EQ(run_->dailyResets, 1);
    EXPECT_TRUE(run_->timed.SelectedDailyMissions().empty());
    EXPECT_FALSE(PersistentPrefs::HasKey("selectedDailyMissions"));
    EXPECT_EQ(run_->timed.GetDailyMissions().size(), 4u);
    // Three asked of a pack of two: both, in some order.
    EXPECT_EQ(AsSet(run_->timed.SelectedWeeklyMissions()), (std::set<int32_t>{0, 1}));
    Win(2);
    ExpectProgress(run_->daily, {0, 1, 2, 3}, 2);
    ExpectProgress(run_->weekly, {0, 1}, 2);
}

}  // namespace
