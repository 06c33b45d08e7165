// The flags the win and lose screens set for their content when they open.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/scene/GameObject.h"
#include "gameflow/panels/KV_LosePanel.h"
#include "gameflow/panels/KV_UISettings.h"
#include "gameflow/panels/KV_WinPanel.h"
#include "tests/support/CaseName.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::UI::KV_LosePanel;
using Kelvane::UI::KV_UISettings;
using Kelvane::UI::KV_WinPanel;

// -1: no settings asset; 0 and 1: one whose value is false or true.
constexpr int kNoSettings = -1;

struct StarCase {
    const char* name;
    // Tri-state so that a row can leave the panel without a settings asset. When the asset is
    // there, its value decides and ownUseStars is ignored.
    int settingsUseStars;
    bool ownUseStars;
    int32_t acquired;
    // The flags as the scene left them before the open.
    bool retryBefore;
    // The length sets how many star flags the test creates. The check reads `stars` by the same
    // index, so that list must be at least as long.
    std::vector<int> starsBefore;
    bool retry;
    std::vector<int> stars;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

// In the first row 2 of 3 stars are won and the flags start as {0, 0, 1}. They must end as {1, 1,
// 0}, so the third flag has to be cleared as well as the first two set, and retry shows because 2
// is less than 3.
const StarCase kStarCases[] = {
    {"TwoOfThreeShowRetry", kNoSettings, true, 2, false, {0, 0, 1}, true, {1, 1, 0}},
    {"AllThreeHideRetry", kNoSettings, true, 3, true, {0, 0, 0}, false, {1, 1, 1}},
    {"NoneWon", kNoSettings, true, 0, false, {1, 1, 1}, true, {0, 0, 0}},
    {"MoreThanThereAre", kNoSettings, true, 7, true, {0, 0, 0}, false, {1, 1, 1}},
    {"NegativeCount", kNoSettings, true, -1, false, {1, 0, 1}, true, {0, 0, 0}},
    {"WithoutStarsTheFlagsStay", kNoSettings, false, 2, true, {0, 1, 0}, false, {0, 1, 0}},
    // The settings' value holds whatever the panel's own says.
    {"SettingsTurnStarsOn", 1, false, 1, false, {0, 0, 0}, true, {1, 0, 0}},
    {"SettingsTurnStarsOff", 0, true, 1, true, {1, 1, 1}, false, {1, 1, 1}},
};

class WinPanelFlags : public ::testing::TestWithParam<StarCase> {};

TEST_P(WinPanelFlags, OpeningFillsTheStarAndRetryFlags) {
    const StarCase& c = GetParam();
    testing_support::SceneRuntime rt;
    engine::GameObject& object = rt.MakeObject("WinScreen");
    auto& panel = object.AddComponent<KV_WinPanel>();
    if (c.settingsUseStars != kNoSettings) {
        panel.settings = engine::AssetDatabase::Current().Create<KV_UISettings>("UISettings");
        panel.settings->useStars = c.settingsUseStars == 1;
    }
    panel.useStars.value = c.ownUseStars;
    panel.starsAcquired.value = c.acquired;
    auto& useStars = object.AddComponent<engine::BoolVariableInstancer>();
    auto& retry = object.AddComponent<engine::BoolVariableInstancer>();
    panel.useStarsVI = &useStars;
    panel.showRetryButtonVI = &retry;
    // Each row starts the retry flag at the opposite of what it expects, so a panel that never
    // wrote the flag would fail. That includes the rows with stars off, where it must turn false
    // however few stars were won.
    retry.SetValue(c.retryBefore);
    std::vector<engine::BoolVariableInstancer*> stars;
    for (int before : c.starsBefore) {
        stars.push_back(&object.AddComponent<engine::BoolVariableInstancer>());
        stars.back()->SetValue(before != 0);
        panel.stars.emplace_back(stars.back());
    }

    panel.Open();
    EXPECT_EQ(c.settingsUseStars == kNoSettings ? c.ownUseStars : c.settingsUseStars == 1,
              useStars.Value());
    EXPECT_EQ(c.retry, retry.Value());
    for (std::size_t i = 0; i < stars.size(); ++i)
        EXPECT_EQ(c.stars[i] != 0, stars[i]->Value()) << "star " << i;
}

INSTANTIATE_TEST_SUITE_P(KV_WinPanel, WinPanelFlags, ::testing::ValuesIn(kStarCases),
                         testing_support::CaseName());

// One panel is opened three times, so each open must work out the flag afresh.
TEST(KV_LosePanel, OpeningSetsTheSkipFlagFromTheSettingsWhenSet) {
    testing_support::SceneRuntime rt;
    auto& panel = rt.Spawn<KV_LosePanel>("LoseScreen");
    auto& skip = panel.GetGameObject().AddComponent<engine::BoolVariableInstancer>();
    panel.showSkipButtonVI = &skip;

    panel.showSkipButton.value = true;
    panel.Open();
    EXPECT_TRUE(skip.Value());

    // The panel's own value is still true here, so the flag can only turn false because the
    // settings win over it.
    panel.settings = engine::AssetDatabase::Current().Create<KV_UISettings>("UISettings");
    panel.Open();
    EXPECT_FALSE(skip.Value()) << "the settings do not show it by default";
    // Both values are swapped, which shows that the settings win in this direction too.
    panel.settings->showSkipButton = true;
    panel.showSkipButton.value = false;
    panel.Open();
    EXPECT_TRUE(skip.Value());
}

}  // namespace
