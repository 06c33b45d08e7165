#pragma once

// Asset types shaped like the game's (brick kinds, levels with nested
// records) for the content tests, and a temporary content folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace assets_test {

// What the tracked assets saw, in order ("load A", "unload A", ...).
std::vector<std::string>& Events();

enum class BrickRole : int32_t { Goal = 0, Drop = 1 };
enum class ConditionOrder : int32_t { BeforeLoop = 1, OnLoop = 2, AfterLoop = 4 };

// A scene-object template by name, as the scene layer's prefab is; its
// names come from PrefabNames().
struct TestPrefab {
    std::string name;
};
std::set<std::string, std::less<>>& PrefabNames();

// A value with a JSON form of its own.
struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

class Explosion : public engine::Asset {
  public:
    float radius = 1.5f;  // required in content
    int32_t sparks = 12;
};

class BrickKind : public engine::Asset {
  public:
    virtual bool CanBeDestroyed() const = 0;

    int32_t pointsValue = 1;
    engine::Ref<Explosion> explosion;
    TestPrefab brickPrefab;
};

class NormalBrick : public BrickKind {
  public:
    bool CanBeDestroyed() const override { return true; }
    std::string materialName = "white";
};

class BombBrick : public BrickKind {
  public:
    bool CanBeDestroyed() const override { return true; }
    int32_t ringRadius = 1;
    engine::Ref<Explosion> bigExplosion;  // required (and not null) in content
};

class Condition : public engine::Asset {
  public:
    ConditionOrder order = ConditionOrder::OnLoop;
};

struct ConditionAmount {
    engine::Ref<Condition> condition;
    int32_t amount = 1;
};

// A bag of brick kinds with counts, authored as two parallel lists and
// rebuilt into a map once its references are resolved.
struct KindBag {
    std::vector<engine::Ref<BrickKind>> keys;
    std::vector<int32_t> values;
    std::map<std::string, int32_t> counts;  // not authored

    void Rebuild();
};

class Level : public engine::Asset {
  public:
    bool hardLevel = false;
    int32_t targetMoves = 10;
    int64_t seed = 7;
    float speed = 0.5f;
    double weight = 0.25;
    std::string title = "Untitled";
    BrickRole role = BrickRole::Goal;
    ConditionOrder phases = ConditionOrder::AfterLoop;
    Point2 offset{1.0f, 2.0f};
    std::vector<int32_t> counts{9, 9};
    std::vector<std::string> tags;
    std::vector<std::vector<int32_t>> grid;
    std::vector<engine::Ref<BrickKind>> bricks;
    ConditionAmount win;
    std::vector<ConditionAmount> loseConditions;
    KindBag bag;
    TestPrefab levelPrefab;
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector3 cameraOffset;
    engine::Color tint = engine::Color::white;
    std::vector<engine::Color> palette;
};

// An asset that content may also name as a prefab (AssetType::Provides),
// as a level asset is named by level packs; the derived kind inherits that.
class LevelTemplate : public engine::Asset {};
class TutorialTemplate : public LevelTemplate {};

// Records its lifecycle and what its reference showed at OnLoad.
class Tracked : public engine::Asset {
  public:
    ~Tracked() override;
    void OnLoad() override;
    void OnUnload() override;

    engine::Ref<engine::Asset> other;
};

// Registers every test type once per registry.
void RegisterTestAssets(engine::AssetRegistry& registry);

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `text` to the relative path, making folders as needed.
    void Write(const std::string& relative, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

}  // namespace assets_test
