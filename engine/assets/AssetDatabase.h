#pragma once

#include <cassert>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"

namespace engine {

class AssetRegistry;

// One content file given as text: `path` names it in messages.
struct ContentFile {
    std::string path;
    std::string text;
};

struct LoadOptions {
    // The types content may name; nullptr uses AssetRegistry::Current().
    const AssetRegistry* types = nullptr;
    // The folder that files named by content (a sound's WAV file) are read
    // from. Load uses the folder it reads when this is empty; for LoadFiles
    // it is as given (empty: names are relative to the working directory).
    std::filesystem::path folder;
};

// What a load did. On failure `errors` lists the problems found (each names
// the file, the asset, the field and what was expected), the first 100 of
// them and then a line that says how many were left off; `problems` counts
// them all. Nothing was added to the database.
struct LoadResult {
    std::vector<std::string> errors;
    int problems = 0;
    int files = 0;
    int assets = 0;

    bool Ok() const { return errors.empty(); }
};

// Owns the assets of one runtime (Current) or of whoever made it. Content
// loads add assets all-or-nothing; code may add assets of its own. Everyone
// else holds Refs, which read null once the assets are unloaded.
//
// Asset names are unique across all types: references name an asset, and
// the referencing field's type decides whether it is acceptable.
class AssetDatabase {
  public:
    AssetDatabase();
    // Unloads everything.
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The current runtime's database.
    static AssetDatabase& Current();

    // Reads every *.json file under `folder` (recursively, in sorted path
    // order; paths in messages are relative to `folder`), then resolves
    // references (to assets of this load or already in the database), then
    // reads the files that assets name (AssetType::ReadFiles), then runs
    // OnLoad on the new assets in file order and, within a file, in array
    // order. Any problem: nothing is added, every problem is logged
    // with Log::Error and returned.
    LoadResult Load(const std::filesystem::path& folder, const LoadOptions& options = {});
    // The same for files already in memory, read in the given order.
    LoadResult LoadFiles(const std::vector<ContentFile>& files, const LoadOptions& options = {});

    // Adds an asset made by code and runs its OnLoad at once. Its name must be
    // non-empty and not yet used (asserts; in release the asset is dropped and
    // a null Ref returned).
    template <class T>
    Ref<T> Add(std::unique_ptr<T> asset) {
        static_assert(std::is_base_of_v<Asset, T>);
        T* raw = asset.get();
        if (!AddAsset(std::unique_ptr<Asset>(std::move(asset)))) return {};
        return Ref<T>(raw);
    }
    template <class T>
    Ref<T> Create(std::string name) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        return Add(std::move(asset));
    }

    // The asset with this name when it is a T, else null.
    template <class T = Asset>
    Ref<T> Find(std::string_view name) const {
        return Ref<T>(dynamic_cast<T*>(FindAsset(name)));
    }
    // Points `field`, when it is unset, at the T named `name` (leaving it
    // unset when there is none): how scene builders bind their assets by
    // the names the content gives them.
    template <class T>
    void BindIfUnset(Ref<T>& field, std::string_view name) const {
        if (!field) field = Find<T>(name);
    }
    // Every asset that is a T, in the order they were added.
    template <class T = Asset>
    std::vector<Ref<T>> All() const {
        std::vector<Ref<T>> found;
        for (const auto& asset : assets_)
            if (T* t = dynamic_cast<T*>(asset.get())) found.emplace_back(t);
        return found;
    }
    int Count() const { return static_cast<int>(assets_.size()); }

    // Runs OnUnload on every asset (newest first, all before any is
    // destroyed), then destroys them all.
    void UnloadAll();

  private:
    bool AddAsset(std::unique_ptr<Asset> asset);
    Asset* FindAsset(std::string_view name) const;

    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*, std::less<>> byName_;
    bool busy_ = false;
};

}  // namespace engine
