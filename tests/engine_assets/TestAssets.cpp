/*
 * Supplies the content tests with shared lists, the registration of their asset types, and folders
 * on disk to load from. Registration ties each JSON field name to a C++ member, and the prefab
 * rule looks in PrefabNames() whenever it is asked, so names may be set after registering. Tracked
 * assets append to Events() at each stage of their life, and the tests read the order of the
 * stages from it.
 */
#include "tests/engine_assets/TestAssets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace assets_test {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

std::set<std::string, std::less<>>& PrefabNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// Pairs the two lists by position and stops at the shorter one. Keys {Bomb, null, Bomb} with
// values {1, 2, 3} give Bomb = 3 and none = 2, since a later duplicate overwrites an earlier one.
// Clearing first lets it run again without leftovers.
void KindBag::Rebuild() {
    counts.clear();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        counts[keys[i] ? keys[i]->Name() : std::string("none")] = values[i];
}

// Name() can still be called here because the Asset base is destroyed after this body.
Tracked::~Tracked() { Events().push_back("destroy " + Name()); }

void Tracked::OnLoad() {
    Events().push_back("load " + Name() + " sees " +
                       (other ? other->Name() : std::string("nothing")));
}

void Tracked::OnUnload() { Events().push_back("unload " + Name()); }

void RegisterTestAssets(engine::AssetRegistry& r) {
    // A second call on the same registry stops here, so no type is registered twice.
    if (!r.BeginModule("assets_test")) return;

    engine::RegisterEnum<BrickRole>(r, "BrickRole",
                                    {{"Goal", BrickRole::Goal}, {"Drop", BrickRole::Drop}});
    // The three values are separate bits (1, 2, 4), so each combination has a number of its own.
    engine::RegisterFlags<ConditionOrder>(r, "ConditionOrder",
                                          {{"BeforeLoop", ConditionOrder::BeforeLoop},
                                           {"OnLoop", ConditionOrder::OnLoop},
                                           {"AfterLoop", ConditionOrder::AfterLoop}});
    engine::RegisterValue<Point2>(r, "Point2", "an array of 2 numbers [x, y]",
                                  [](const nlohmann::json& json, Point2& out) {
                                      // The size is tested before the elements, because indexing a
                                      // const JSON array past its end is undefined. Everything is
                                      // checked before `out` is written, so a rejected value
                                      // leaves it untouched.
                                      if (!json.is_array() || json.size() != 2 ||
                                          !json[0].is_number() || !json[1].is_number())
                                          return false;
                                      out.x = json[0].get<float>();
                                      out.y = json[1].get<float>();
                                      return true;
                                  });

    // The first function says whether a name is known and the second stores it. The set's
    // transparent comparison lets it look up a string_view without building a string.
    engine::RegisterNamedValue<TestPrefab>(
        r, "TestPrefab", "prefab",
        [](std::string_view name) { return PrefabNames().find(name) != PrefabNames().end(); },
        [](TestPrefab& prefab, std::string name) { prefab.name = std::move(name); });

    // Required() applies to the field named just before it: here radius, while sparks may be left
    // out and keeps its 12.
    engine::AssetType<Explosion>(r, "Explosion")
        .Field("radius", &Explosion::radius)
        .Required()
        .Field("sparks", &Explosion::sparks);
    engine::AssetType<BrickKind>(r, "BrickKind")
        .Field("pointsValue", &BrickKind::pointsValue)
        .Field("explosion", &BrickKind::explosion)
        .Field("brickPrefab", &BrickKind::brickPrefab);
    engine::AssetType<NormalBrick>(r, "NormalBrick")
        .Base<BrickKind>()
        .Field("materialName", &NormalBrick::materialName);
    engine::AssetType<BombBrick>(r, "BombBrick")
        .Base<BrickKind>()
        .Field("ringRadius", &BombBrick::ringRadius)
        .Field("bigExplosion", &BombBrick::bigExplosion)
        .Required();
    engine::AssetType<Condition>(r, "Condition").Field("order", &Condition::order);

    engine::RecordType<ConditionAmount>(r, "ConditionAmount")
        .Field("condition", &ConditionAmount::condition)
        .Field("amount", &ConditionAmount::amount);
    // The `counts` map is not registered, so content cannot set it; AfterLoad fills it from the
    // two lists.
    engine::RecordType<KindBag>(r, "KindBag")
        .Field("keys", &KindBag::keys)
        .Field("values", &KindBag::values)
        .AfterLoad(&KindBag::Rebuild);

    engine::AssetType<Level>(r, "Level")
        .Field("hardLevel", &Level::hardLevel)
        .Field("targetMoves", &Level::targetMoves)
        .Field("seed", &Level::seed)
        .Field("speed", &Level::speed)
        .Field("weight", &Level::weight)
        .Field("title", &Level::title)
        .Field("role", &Level::role)
        .Field("phases", &Level::phases)
        .Field("offset", &Level::offset)
        .Field("counts", &Level::counts)
        .Field("tags", &Level::tags)
        .Field("grid", &Level::grid)
        .Field("bricks", &Level::bricks)
        .Field("win", &Level::win)
        .Field("loseConditions", &Level::loseConditions)
        .Field("bag", &Level::bag)
        .Field("levelPrefab", &Level::levelPrefab)
        .Field("anchor", &Level::anchor)
        .Field("cameraOffset", &Level::cameraOffset)
        .Field("tint", &Level::tint)
        .Field("palette", &Level::palette);

    engine::AssetType<Tracked>(r, "Tracked").Field("other", &Tracked::other);
    // Provides lets an asset of this type be named where a TestPrefab is expected.
    // TutorialTemplate gets the same through its Base.
    engine::AssetType<LevelTemplate>(r, "LevelTemplate").Provides<TestPrefab>();
    engine::AssetType<TutorialTemplate>(r, "TutorialTemplate").Base<LevelTemplate>();
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tower-assets-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and `pattern`
    // holds the real path afterwards.
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code reports failure without throwing, and an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode writes the text byte for byte. The stream closes when the function returns, so a
    // load that follows sees the whole file.
    std::ofstream out(file, std::ios::binary);
    out << text;
}

}  // namespace assets_test
