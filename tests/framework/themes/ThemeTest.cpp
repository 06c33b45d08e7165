// Themes: the choice by level, applying, the setters and the remote order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "framework/themes/KV_RemoteThemesSetter.h"
#include "framework/themes/KV_ThemeData.h"
#include "framework/themes/KV_ThemeManager.h"
#include "framework/themes/KV_ThemeProperty.h"
#include "framework/themes/KV_ThemeSetter.h"
#include "tests/support/SceneTestKit.h"

namespace {

using namespace Kelvane::Utility::Themes;
using Mode = AutoChangeThemeMode;

// Three themes "A", "B", "C" of one manager over two properties: a colour
// (red, green, blue by theme) and a number (1, 2, 3).
class Themes : public ::testing::Test {
  protected:
    Themes() {
        engine::AssetDatabase& db = engine::AssetDatabase::Current();
        color_ = db.Create<KV_ThemeProperty>("GoalColor");
        color_->propertyName = "goalColor";
        number_ = db.Create<KV_ThemeProperty>("Speed");
        number_->propertyName = "speed";
        number_->type = ThemePropertyType::Float;
        manager_ = db.Create<KV_ThemeManager>("BoardThemes");
        // Two properties here mean that each theme needs two values below; a theme with fewer is
        // refused when it is applied.
        manager_->properties = {color_, number_};
        const engine::Color colors[] = {engine::Color::red, engine::Color::green,
                                        engine::Color::blue};
        for (int i = 0; i < 3; ++i) {
            engine::Ref<KV_ThemeData> theme =
                db.Create<KV_ThemeData>(std::string(1, char('A' + i)));
            // Both links are needed: the manager ignores a theme that names another manager, and
            // it takes the theme's index from its own list.
            theme->manager = manager_;
            theme->values.resize(2);
            theme->values[0].property = color_;
            theme->values[0].SetColorValue(colors[i]);
            theme->values[1].property = number_;
            theme->values[1].SetFloatValue(float(i + 1));
            manager_->themes.push_back(theme);
        }
        // Counts announcements, so a test can tell a theme applied again from one that was not
        // applied at all.
        manager_->ThemeSet.Add(engine::Delegate<>::Lambda(this, [this] { ++themeSets_; }));
    }

    // Goes by the present position in the list, not by letter: once a test erases "A", Theme(0) is
    // "B". The index must lie within the list.
    KV_ThemeData& Theme(int i) { return *manager_->themes[static_cast<std::size_t>(i)]; }
    // Names of the manager's themes in order ("BAC").
    std::string Order() const {
        std::string names;
        for (const auto& theme : manager_->themes) names += theme ? theme->Name() : "?";
        return names;
    }
    // Turns the manager's choice into a list index, or -1 for no theme. The null check keeps an
    // empty entry in the list from matching a choice of none.
    int Chosen(int32_t level) {
        KV_ThemeData* theme = manager_->GetThemeFromlevelIndex(level);
        for (std::size_t i = 0; i < manager_->themes.size(); ++i)
            if (manager_->themes[i].Get() == theme && theme != nullptr) return static_cast<int>(i);
        return -1;
    }

    engine::LogCapture logs_;
    testing_support::SceneRuntime runtime_;
    engine::Ref<KV_ThemeProperty> color_;
    engine::Ref<KV_ThemeProperty> number_;
    engine::Ref<KV_ThemeManager> manager_;
    int themeSets_ = 0;
};

// One setup of the manager's choice fields with the answers expected from it. The name appears in
// failure messages; the band test leaves levels empty because it walks the levels itself.
struct ChoiceCase {
    const char* name;
    Mode mode;
    int32_t fixedLevelCount;
    std::vector<int32_t> upToLevels;
    bool loop;
    // {level, theme index or -1 for none}
    std::vector<std::pair<int32_t, int>> levels;
};

// With a fixed count the index is (level - 1) / count. Past the end it stays on the last theme, or
// wraps by the number of themes when looping: level 31 with five each gives 30 / 5 = 6, and 6 % 3
// = 0. The largest int32_t gives 429496729, which wraps to 1, so the arithmetic must not overflow
// there. Levels below 1 and a count of 0 give no theme.
TEST_F(Themes, EachModeChoosesTheThemeOfALevel) {
    // Variable counts 5, 3 and 2 make the bands 1-5, 6-8 and 9-10; looping repeats them every 10
    // levels, so 16 acts as 6. Defined levels are inclusive upper limits, and the smallest limit
    // not below the level wins, whatever its place: with 30, 10, 20, level 15 takes limit 20 and
    // so index 2. Past the largest limit its theme stays, or looping starts over, so 45 acts as 15
    // with limits up to 30.
    const ChoiceCase cases[] = {
        {"five levels each",
         Mode::FixedAmountOfLevels,
         5,
         {},
         false,
         {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {15, 2}, {16, 2}, {400, 2}, {0, -1}, {-3, -1}}},
        {"five levels each, looping",
         Mode::FixedAmountOfLevels,
         5,
         {},
         true,
         {{15, 2}, {16, 0}, {21, 1}, {31, 0}, {2147483647, 1}}},
        {"no levels per theme", Mode::FixedAmountOfLevels, 0, {}, true, {{1, -1}, {7, -1}}},
        {"5, 3 and 2 levels",
         Mode::VariableAmountOfLevels,
         0,
         {5, 3, 2},
         false,
         {{1, 0}, {5, 0}, {6, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 2}, {90, 2}}},
        {"5, 3 and 2 levels, looping",
         Mode::VariableAmountOfLevels,
         0,
         {5, 3, 2},
         true,
         {{10, 2}, {11, 0}, {16, 1}, {20, 2}, {21, 0}}},
        {"a short list is padded with zeros",
         Mode::VariableAmountOfLevels,
         0,
         {5},
         false,
         {{3, 0}, {5, 0}, {6, 2}}},
        {"a short list is padded with zeros, looping",
         Mode::VariableAmountOfLevels,
         0,
         {5},
         true,
         {{5, 0}, {6, 0}}},
        {"up to levels 10, 20 and 30",
         Mode::OnDefinedLevels,
         0,
         {10, 20, 30},
         false,
         {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {30, 2}, {31, 2}, {1000, 2}}},
        {"up to levels 10, 20 and 30, looping",
         Mode::OnDefinedLevels,
         0,
         {10, 20, 30},
         true,
         {{30, 2}, {31, 0}, {45, 1}, {60, 2}, {61, 0}}},
        {"up to levels out of order",
         Mode::OnDefinedLevels,
         0,
         {30, 10, 20},
         false,
         {{5, 1}, {15, 2}, {25, 0}, {99, 0}}},
        {"no defined level", Mode::OnDefinedLevels, 0, {0, 0, 0}, true, {{1, -1}}},
        {"disabled", Mode::Disabled, 5, {5, 3, 2}, true, {{1, -1}, {12, -1}}},
        {"on event call", Mode::OnEventCall, 5, {5, 3, 2}, true, {{1, -1}, {12, -1}}},
    };
    for (const ChoiceCase& c : cases) {
        // Each case sets all four fields, so nothing carries over from the case before.
        manager_->autoChangeMode = c.mode;
        manager_->fixedLevelCount = c.fixedLevelCount;
        manager_->upToLevels = c.upToLevels;
        manager_->loopThemes = c.loop;
        for (const auto& [level, theme] : c.levels)
            EXPECT_EQ(Chosen(level), theme) << c.name << ", level " << level;
    }
    // The last case left looping on and five levels per theme, so it is the empty list that must
    // give no theme here, without a wrap by zero themes.
    manager_->themes.clear();
    manager_->autoChangeMode = Mode::FixedAmountOfLevels;
    EXPECT_EQ(Chosen(1), -1) << "without themes";
}

TEST_F(Themes, TheLevelListIsMadeAsLongAsTheThemeList) {
    // A short list gains zeros at its end and a long one loses its tail; the entries that stay
    // keep their places, since each belongs to the theme at the same index.
    manager_->upToLevels = {4};
    manager_->CheckLevelList();
    EXPECT_EQ(manager_->upToLevels, (std::vector<int32_t>{4, 0, 0}));
    manager_->upToLevels = {1, 2, 3, 4, 5};
    manager_->CheckLevelList();
    EXPECT_EQ(manager_->upToLevels, (std::vector<int32_t>{1, 2, 3}));
}

// Checks GetThemeExtremes against the choice itself instead of a table. The band must contain the
// level, hold one theme throughout and be as wide as possible. With four levels each and no
// looping, level 6 gives 5 to 8, while level 9 gives 9 and -1, an end that stays open.
TEST_F(Themes, TheBandOfLevelsSharingAThemeMatchesTheChoice) {
    const ChoiceCase cases[] = {
        {"fixed", Mode::FixedAmountOfLevels, 4, {}, false, {}},
        {"fixed, looping", Mode::FixedAmountOfLevels, 4, {}, true, {}},
        {"variable", Mode::VariableAmountOfLevels, 0, {5, 0, 3}, false, {}},
        {"variable, looping", Mode::VariableAmountOfLevels, 0, {5, 3, 2}, true, {}},
        {"defined", Mode::OnDefinedLevels, 0, {30, 10, 20}, false, {}},
        {"defined, looping", Mode::OnDefinedLevels, 0, {10, 20, 30}, true, {}},
    };
    for (const ChoiceCase& c : cases) {
        manager_->autoChangeMode = c.mode;
        manager_->fixedLevelCount = c.fixedLevelCount;
        manager_->upToLevels = c.upToLevels;
        manager_->loopThemes = c.loop;
        // Seventy levels cover more than two rounds of the longest loop here, which is 30 levels.
        for (int32_t level = 1; level <= 70; ++level) {
            // Zero is not a valid answer for either end, so an output left unwritten fails the
            // checks below.
            int32_t first = 0, last = 0;
            manager_->GetThemeExtremes(level, first, last);
            const int theme = Chosen(level);
            ASSERT_GE(first, 1) << c.name << ", level " << level;
            ASSERT_LE(first, level) << c.name << ", level " << level;
            // -1 means that the theme holds for all later levels; the next 200 are tried in its
            // place.
            const int32_t end = last == -1 ? level + 200 : last;
            ASSERT_GE(end, level) << c.name << ", level " << level;
            for (int32_t l = first; l <= end; ++l)
                ASSERT_EQ(Chosen(l), theme) << c.name << ", level " << level << " vs " << l;
            // A band that starts at level 1 has no level before it to compare with.
            if (first > 1) {
                EXPECT_NE(Chosen(first - 1), theme) << c.name << ", level " << level;
            }
            // With an open end there is no next band; otherwise the level after the last must
            // bring another theme.
            if (last != -1) {
                EXPECT_NE(Chosen(last + 1), theme) << c.name << ", level " << level;
            }
        }
    }
    // A mode that does not choose by level has no bands, and both outputs are then set to -1.
    int32_t first = 0, last = 0;
    manager_->autoChangeMode = Mode::Disabled;
    manager_->GetThemeExtremes(3, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST_F(Themes, ApplyingAThemeCopiesItsValuesAndAnnouncesIt) {
    // The pointer form looks the theme up in the list to set currentThemeIndex; the index form
    // below ends in the same state.
    manager_->SetTheme(&Theme(1));
    EXPECT_EQ(color_->ColorValue(), engine::Color::green);
    EXPECT_EQ(number_->FloatValue(), 2.0f);
    EXPECT_EQ(manager_->currentThemeIndex, 1);
    EXPECT_EQ(themeSets_, 1);

    manager_->SetTheme(2);
    EXPECT_EQ(color_->ColorValue(), engine::Color::blue);
    EXPECT_EQ(themeSets_, 2);

    // Out of the list, missing, or of another manager: nothing at all.
    KV_ThemeData stranger;
    // The stranger gets the values of a valid theme, so the foreign manager is what makes it
    // refused.
    stranger.manager = engine::AssetDatabase::Current().Create<KV_ThemeManager>("OtherThemes");
    stranger.values = Theme(0).values;
    // The unary plus turns each lambda into a plain function pointer; without it the lambdas have
    // different types and cannot share one list.
    for (auto apply : {+[](KV_ThemeManager&m, KV_ThemeData&) { m.SetTheme(-1); },
                       +[](KV_ThemeManager&m, KV_ThemeData&) { m.SetTheme(3); },
                       +[](KV_ThemeManager&m, KV_ThemeData&) { m.SetTheme(nullptr); },
                       +[](KV_ThemeManager&m, KV_ThemeData&s) { m.SetTheme(&s); }})
        apply(*manager_, stranger);
    // Everything still stands as the call with index 2 left it.
    EXPECT_EQ(color_->ColorValue(), engine::Color::blue);
    EXPECT_EQ(manager_->currentThemeIndex, 2);
    EXPECT_EQ(themeSets_, 2);

    // A theme of this manager that the list no longer holds counts as the first.
    KV_ThemeData& a = Theme(0);
    // The reference to "A" is taken before the erase, because Theme(0) would give "B" afterwards.
    manager_->themes.erase(manager_->themes.begin());
    manager_->SetTheme(&a);
    EXPECT_EQ(color_->ColorValue(), engine::Color::red);
    // Index 0 now stands for "B" in the list although the values applied are those of "A".
    EXPECT_EQ(manager_->currentThemeIndex, 0);
}

TEST_F(Themes, AThemeWithTooFewValuesIsRefusedWhole) {
    // A literal 0 picks the index overload, since int matches exactly while a pointer would need a
    // conversion.
    manager_->SetTheme(0);
    // Removes the number and keeps the colour, so copying before counting would already have
    // turned the colour green.
    Theme(1).values.pop_back();
    manager_->SetTheme(1);
    EXPECT_EQ(color_->ColorValue(), engine::Color::red);  // not half of theme B
    EXPECT_EQ(manager_->currentThemeIndex, 0);
    EXPECT_EQ(themeSets_, 1);
    EXPECT_EQ(
        logs_.CountContaining(engine::LogType::Error, "'B' has 1 values for the 2 properties"), 1);
}

TEST_F(Themes, TheAutomaticChoiceFollowsTheLevelOrKeepsTheCurrentTheme) {
    manager_->SetThemeAuto();  // disabled: the current theme again
    EXPECT_EQ(color_->ColorValue(), engine::Color::red);
    EXPECT_EQ(themeSets_, 1);

    // This mode needs the level variable, and without one even the current theme is not applied
    // again.
    manager_->autoChangeMode = Mode::FixedAmountOfLevels;
    manager_->fixedLevelCount = 5;
    manager_->SetThemeAuto();  // no level variable: nothing
    EXPECT_EQ(themeSets_, 1);

    engine::Ref<engine::IntVariable> level =
        engine::AssetDatabase::Current().Create<engine::IntVariable>("Level");
    manager_->currentLevelIndex = level;
    // Level 7 with five levels per theme gives (7 - 1) / 5 = 1, theme "B".
    level->SetValue(7);
    manager_->SetThemeAuto();
    EXPECT_EQ(color_->ColorValue(), engine::Color::green);
    EXPECT_EQ(manager_->currentThemeIndex, 1);

    manager_->fixedLevelCount = 0;  // the mode gives none: nothing changes
    manager_->SetThemeAuto();
    EXPECT_EQ(manager_->currentThemeIndex, 1);
    // The two announcements are the first call, with the mode disabled, and the one for level 7.
    EXPECT_EQ(themeSets_, 2);
}

TEST_F(Themes, SelectingTheNextThemeWrapsOnlyWhenLooping) {
    // Looping is off at first, so index 2, the last of three, stays; with looping on it goes back
    // to 0.
    manager_->currentThemeIndex = 1;
    manager_->SelectNextTheme();
    EXPECT_EQ(manager_->currentThemeIndex, 2);
    manager_->SelectNextTheme();
    EXPECT_EQ(manager_->currentThemeIndex, 2);
    manager_->loopThemes = true;
    manager_->SelectNextTheme();
    EXPECT_EQ(manager_->currentThemeIndex, 0);
    EXPECT_EQ(themeSets_, 0);  // selecting applies nothing
}

TEST_F(Themes, TheTriggersApplyTheChoiceAndSelectTheNextTheme) {
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    engine::Ref<engine::VoidEvent> set = db.Create<engine::VoidEvent>("SetTheme");
    engine::Ref<engine::VoidEvent> change = db.Create<engine::VoidEvent>("ChangeTheme");
    // Built outside the database so that both triggers are in place before Add, where the manager
    // begins to listen.
    auto made = std::make_unique<KV_ThemeManager>();
    made->SetName("VillageThemes");
    made->setThemeTrigger = set;
    made->changeThemeTrigger = change;
    made->autoChangeMode = Mode::OnEventCall;
    // The themes carry two values each for this one property: a surplus is accepted, while too few
    // would be refused.
    made->properties = {color_};
    for (int i = 0; i < 2; ++i)
        made->themes.push_back(manager_->themes[static_cast<std::size_t>(i)]);
    engine::Ref<KV_ThemeManager> village = db.Add(std::move(made));  // starts hearing here
    // The themes still point to the fixture's manager, and this one would ignore them until they
    // are moved over.
    for (const auto& theme : village->themes) theme->manager = village;

    change->Raise();
    EXPECT_EQ(village->currentThemeIndex, 1);
    EXPECT_EQ(color_->ColorValue(), engine::Color());  // selected, not applied
    // In this mode no level is asked for; the trigger applies the theme that the other event
    // selected, index 1.
    set->Raise();
    EXPECT_EQ(color_->ColorValue(), engine::Color::green);
}

TEST_F(Themes, AThemeFindsItsValuesByPropertyOrName) {
    EXPECT_EQ(Theme(2).GetPropertyValue("speed").FloatValue(), 3.0f);
    EXPECT_EQ(Theme(2).GetPropertyValue(*color_).ColorValue(), engine::Color::blue);
    // A name that is not found gives an empty value with a null property, so a caller has to test
    // that and not expect an error.
    EXPECT_EQ(Theme(2).GetPropertyValue("nothing").property, nullptr);
    Theme(2).manager.Reset();
    // The lookup by name depends on the theme's manager; without one even a known name gives the
    // default value.
    EXPECT_EQ(Theme(2).GetPropertyValue("speed").FloatValue(), 0.0f);
    Theme(2).ApplyTheme();  // without a manager: nothing
    EXPECT_EQ(themeSets_, 0);
}

TEST_F(Themes, ValueAccessorsShareTheirStorage) {
    KV_ThemePropertyValue value;
    value.SetVector3Value({1.0f, 2.0f, 3.0f});
    // All numeric forms share the four floats of rawValue. A vector fills x, y and z, while a
    // float or a bool uses x, where any value but zero reads as true.
    EXPECT_EQ(value.rawValue, (KV_ThemeRawValue{1.0f, 2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(value.FloatValue(), 1.0f);
    EXPECT_TRUE(value.BoolValue());
    value.SetBoolValue(false);
    EXPECT_EQ(value.rawValue.x, 0.0f);
    // Setting the bool wrote x alone, so the rest of the vector is still there.
    EXPECT_EQ(value.rawValue.y, 2.0f);

    engine::GameObject& object = runtime_.MakeObject("Decor");
    value.SetSceneObjectReferenceValue(&object);
    EXPECT_EQ(value.SceneObjectReferenceValue(), &object);
    EXPECT_EQ(value.GetObjectReferenceValueAs<engine::GameObject>(), &object);
    // A reference of the wrong type comes back as null. The two failed requests here log one error
    // between them.
    EXPECT_EQ(value.ExactObjectReferenceValue<KV_ThemeProperty>(), nullptr);
    EXPECT_EQ(value.GetObjectReferenceValueAs<KV_ThemeProperty>(), nullptr);
    EXPECT_EQ(logs_.CountContaining(engine::LogType::Error, "'Decor' is not of the asked type"), 1);
    // There is one reference slot: storing an asset replaces the scene object.
    value.SetObjectReferenceValue(color_.Get());
    EXPECT_EQ(value.SceneObjectReferenceValue(), nullptr);
    // Asking for a base class is enough here, as a theme property is an engine::Asset.
    EXPECT_EQ(value.KindOfObjectReferenceValue<engine::Asset>(), color_.Get());
}

TEST_F(Themes, ASetterPassesItsPropertyOnInTheFormOfItsType) {
    // Declared before the setter is built because its listeners keep a reference to this list.
    std::vector<std::string> heard;
    auto& setter = [&]() -> KV_ThemeSetter& {
        engine::GameObject& object = runtime_.MakeObject("Setter");
        // The object stays inactive while the fields and listeners are filled in. Activating it
        // first would run the initial pass without a manager, a property or anyone listening.
        object.SetActive(false);
        KV_ThemeSetter& s = object.AddComponent<KV_ThemeSetter>();
        s.manager = manager_;
        s.property = color_;
        // Makes the setter pass on the property's present value when it becomes active. That is
        // still the default colour, hence "other" as the first entry.
        s.initialize = true;
        s.colorSet.AddListener([&](const engine::Color& c) {
            heard.push_back(c == engine::Color::red ? "red" : "other");
        });
        s.floatSet.AddListener(
            [&](const float& f) { heard.push_back("float " + std::to_string(int(f))); });
        s.stringSet.AddListener([&](const std::string& t) { heard.push_back("text " + t); });
        object.SetActive(true);
        return s;
    }();
    manager_->SetTheme(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"other", "red"}));  // at once, then on the theme

    // The setter reads its property and the type anew at each announcement, so both can be swapped
    // while it is active.
    setter.property = number_;
    manager_->SetTheme(2);
    EXPECT_EQ(heard.back(), "float 3");
    number_->type = ThemePropertyType::String;
    number_->SetStringValue("dusk");
    // Announces without applying a theme, so the text just stored is not replaced by a theme's
    // values.
    manager_->ThemeSet.Invoke();
    EXPECT_EQ(heard.back(), "text dusk");

    // A disabled setter no longer hears the manager, though the theme itself is still applied.
    setter.SetEnabled(false);
    const std::size_t before = heard.size();
    manager_->SetTheme(1);
    EXPECT_EQ(heard.size(), before);
    // The answer follows the type of the setter's present property, which was changed to String
    // above.
    EXPECT_TRUE(setter.ShowEventIf(ThemePropertyType::String));
    EXPECT_FALSE(setter.ShowEventIf(ThemePropertyType::Color));
}

TEST_F(Themes, ARemoteTextReordersOrCutsTheThemeList) {
    engine::GameObject& object = runtime_.MakeObject("Remote");
    KV_RemoteThemesSetter& remote = object.AddComponent<KV_RemoteThemesSetter>();
    remote.themeManager = manager_;
    // Each theme is paired with the code that stands for it in the remote text, one character per
    // theme. A character may take several bytes, so text and codes are compared by character and
    // not by byte.
    remote.themeCodes = {{manager_->themes[0], "a"},
                         {manager_->themes[1], "b"},
                         {manager_->themes[2], "\xC3\xA9xtra"}};  // "é", cut to its first character

    // The text is read as a row of codes and the list is rebuilt in that order. Blank or invalid
    // text leaves the list alone, while valid text without a known code empties it. Some literals
    // are split because an "a" or "b" straight after a hex escape would be read as part of it.
    const struct {
        const char* text;
        const char* order;
        bool warned;
    } cases[] = {
        {"ba", "BA", false},
        {" a \tb\n a", "ABA", false},  // white space goes, repeats stay
        {"b?a", "BA", false},          // unknown codes are skipped
        {"\xC3\xA9"
         "a",
         "CA", false},  // a two-byte code
        {"a\xE2\x80\x83"
         "b",
         "AB", false},  // an em space is white space too
        {"", "ABC", false},
        {"   \t", "ABC", false},
        {"a\xFF"
         "b",
         "ABC", true},              // not UTF-8
        {"\xC3", "ABC", true},      // cut short
        {"\xC0\xA1", "ABC", true},  // an overlong form
        {"xyz", "", false},         // nothing matches: the list empties
    };
    for (const auto& c : cases) {
        // Each call may rewrite the list, so it is restored from themeCodes, which the calls leave
        // as they are.
        manager_->themes = {remote.themeCodes[0].theme, remote.themeCodes[1].theme,
                            remote.themeCodes[2].theme};
        // Cleared so that the warning count below belongs to this case alone.
        logs_.Clear();
        remote.SetupThemeManager(c.text);
        EXPECT_EQ(Order(), c.order) << "text \"" << c.text << "\"";
        EXPECT_EQ(logs_.CountContaining(engine::LogType::Warning, "not valid UTF-8"),
                  c.warned ? 1 : 0)
            << "text \"" << c.text << "\"";
    }

    // With the list emptied the automatic choice applies nothing.
    manager_->autoChangeMode = Mode::FixedAmountOfLevels;
    // This part relies on "xyz" being the last case, as that is what left the list empty.
    manager_->fixedLevelCount = 1;
    manager_->currentLevelIndex =
        engine::AssetDatabase::Current().Create<engine::IntVariable>("Lvl");
    manager_->SetThemeAuto();
    EXPECT_EQ(themeSets_, 0);

    remote.themeManager.Reset();
    remote.SetupThemeManager("a");  // no manager: nothing
    EXPECT_EQ(Order(), "");
}

}  // namespace
