/*
 * Turns JSON content files into live assets, all of a load or none of it. Load gathers the .json
 * files under a folder and hands their text to LoadFiles, where a Reader builds staged objects and
 * queues what has to wait for the whole set: references, named values and record hooks. The queues
 * are worked off in that order while an Errors list gathers the problems. Only if that list stays
 * empty do the staged assets move into the database and get OnLoad. The busy_ flag marks the
 * stretches in which callbacks must not add or unload assets.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

using detail::FieldInfo;
using detail::TypeCategory;
using detail::TypeInfo;
using detail::ValueKind;
using detail::ValueShape;
using nlohmann::json;

// A load stops recording after this many problems; the rest are counted.
constexpr std::size_t kMaxErrors = 100;

// Gathers the problems of one load so that the reader can carry on after the first one and report
// many at once. Whether the load failed is decided by Any, not by return values from the reading
// code.
class Errors {
  public:
    void Add(std::string message) {
        if (messages_.size() < kMaxErrors) {
            messages_.push_back(std::move(message));
        } else {
            // With 130 problems the list holds the first 100 and this count reaches 30.
            ++dropped_;
        }
    }
    // Looking at the list alone is enough, because nothing is dropped before the list is full.
    bool Any() const { return !messages_.empty(); }
    // Moves the listed problems into `result`, closed by a line that gives
    // the count in all when some were left off, and logs each of them.
    void MoveInto(LoadResult& result) {
        // The total is taken before the closing line is added, so that line is not counted as a
        // problem: 100 listed and 30 dropped give 130 problems and 101 lines.
        result.problems = static_cast<int>(messages_.size() + dropped_);
        if (dropped_ > 0)
            messages_.push_back("... and " + std::to_string(dropped_) + " more errors (" +
                                std::to_string(result.problems) + " in all)");
        result.errors = std::move(messages_);
        // A moved-from vector has no specified content, so it is cleared to leave this object
        // empty and ready for use again.
        messages_.clear();
        dropped_ = 0;
        for (const std::string& error : result.errors) Log::Error(error);
    }

  private:
    std::vector<std::string> messages_;
    std::size_t dropped_ = 0;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Falls back to the plain word "Asset" for a type the registry does not know, so a message can be
// built in any case.
std::string TypeNameFor(const AssetRegistry& types, std::type_index type) {
    const TypeInfo* info = types.FindType(type);
    return info != nullptr ? info->name : std::string("Asset");
}

// Names and numbers are joined in the same order, so the reader of a message can pair them up. For
// a plain enum E with A = 1 and B = 2 this gives: a value of E: "A", "B" (or its number: 1, 2).
std::string EnumExpectation(const TypeInfo& info) {
    std::string names;
    std::string numbers;
    for (const auto& [name, value] : info.enumValues) {
        if (!names.empty()) {
            names += ", ";
            numbers += ", ";
        }
        names += Quoted(name);
        numbers += std::to_string(value);
    }
    if (info.flags) {
        return "flags of " + info.name + ": a name, a list of names (" + names +
               ") or a number made of their bits (" + numbers + ")";
    }
    return "a value of " + info.name + ": " + names + " (or its number: " + numbers + ")";
}

// What a value of this shape looks like in JSON, for messages.
std::string Expectation(const AssetRegistry& types, const ValueShape& shape) {
    switch (shape.kind) {
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int32:
            return "an int32 (a whole number from -2147483648 to 2147483647)";
        case ValueKind::Int64:
            return "an int64 (a whole number)";
        case ValueKind::Float:
            return "a float (a number)";
        case ValueKind::Double:
            return "a double (a number)";
        case ValueKind::String:
            return "a string";
        case ValueKind::Enum: {
            const TypeInfo* info = types.FindType(shape.type);
            return info != nullptr ? EnumExpectation(*info) : std::string("an enum value");
        }
        case ValueKind::Ref:
            return "the name of an asset of type " + TypeNameFor(types, shape.type) + ", or null";
        case ValueKind::List:
            // Recurses into the element's shape, so a list of lists of strings reads "a list (JSON
            // array) of a list (JSON array) of a string".
            return "a list (JSON array) of " + Expectation(types, *shape.element);
        case ValueKind::Struct: {
            const TypeInfo* info = types.FindType(shape.type);
            if (info == nullptr) return "a registered value";
            // A value type brings its own wording, since its JSON form is known only to its read
            // function; other structs are read field by field from an object.
            if (info->category == TypeCategory::Value) return info->expected;
            return "an object of type " + info->name;
        }
    }
    return {};
}

// A required reference or named value refuses null, so its message does not
// offer it.
std::string WithoutNull(std::string expectation) {
    // This has to stay the same text as the ending Expectation writes for a reference. If the two
    // drift apart, nothing is cut and the message offers null for a field that refuses it.
    constexpr std::string_view kOrNull = ", or null";
    if (expectation.ends_with(kOrNull)) expectation.resize(expectation.size() - kOrNull.size());
    return expectation;
}

std::string FieldNames(const TypeInfo& type) {
    if (type.fields.empty()) return "it has no fields";
    std::string names = "expected one of ";
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        if (i > 0) names += ", ";
        names += type.fields[i].name;
    }
    return names;
}

// References and named values read null as "none", which a required field
// refuses.
bool NullMeansNone(const AssetRegistry& types, const ValueShape& shape) {
    if (shape.kind == ValueKind::Ref) return true;
    if (shape.kind != ValueKind::Struct) return false;
    const TypeInfo* info = types.FindType(shape.type);
    return info != nullptr && info->named;
}

// A reference waiting for its asset. The target is the address of the field inside a staged or
// discarded asset, so that asset has to stay alive, and the field in place, until the references
// are resolved.
struct PendingRef {
    const ValueShape* shape;
    void* target;
    std::string name;
    std::string where;
};

// A named value whose name is not registered: it stands if an asset of the
// load, or one already loaded, provides it.
struct PendingName {
    const TypeInfo* type;
    std::string name;
    std::string found;  // the JSON as messages show it
    std::string where;
};

// A record whose type has a check or an afterLoad function. The checks run while the load can
// still fail, afterLoad only once it is certain to succeed.
struct PendingHook {
    const TypeInfo* type;
    void* record;
    std::string where;  // file, asset and field of the record, for Check
};

// An asset that has been read but is not yet in the database. It is held by pointer, so the
// addresses that pending references and hooks keep stay good when the staged vector grows or the
// asset moves into the database.
struct Staged {
    std::unique_ptr<Asset> asset;
    const TypeInfo* type;
    std::string file;
};

// Reads assets from parsed files into staged objects, collecting problems,
// references to resolve and record hooks to run.
class Reader {
  public:
    Reader(const AssetRegistry& types, Errors& errors) : types_(types), errors_(errors) {}

    std::vector<Staged> staged;
    // Maps a name to an index in staged rather than to an element, because elements move when the
    // vector grows.
    std::map<std::string, std::size_t, std::less<>> stagedByName;
    std::vector<PendingRef> refs;
    std::vector<PendingName> names;
    std::vector<PendingHook> hooks;
    // Assets that were read only to report their problems. They never reach the database, and each
    // one has already put an error on the list, so the load they belong to fails.
    std::vector<std::unique_ptr<Asset>> discarded;

    // Reads one parsed file and may be called for many files in turn; the staged assets and queues
    // build up across calls. A problem in one asset does not keep the next from being read.
    void ReadFile(const std::string& file, const json& root,
                  const std::map<std::string, Asset*, std::less<>>& existing) {
        file_ = file;
        if (!root.is_array()) {
            errors_.Add(file + ": expected an array of asset objects at the top level, found " +
                        detail::DescribeJson(root));
            return;
        }
        for (std::size_t i = 0; i < root.size(); ++i) ReadAsset(i, root[i], existing);
    }

  private:
    void ReadAsset(std::size_t index, const json& item,
                   const std::map<std::string, Asset*, std::less<>>& existing) {
        std::string label = "asset [" + std::to_string(index) + "]";
        if (!item.is_object()) {
            errors_.Add(file_ + ": " + label +
                        ": expected an object with \"type\" and \"name\", found " +
                        detail::DescribeJson(item));
            return;
        }
        // Turns false when the asset cannot be kept because of its name. Reading goes on all the
        // same, whereas a missing or unusable type ends it, since without a type there are no
        // fields to read.
        bool usable = true;
        std::string name;
        auto nameIt = item.find("name");
        if (nameIt == item.end()) {
            errors_.Add(file_ + ": " + label + ": missing \"name\"");
            usable = false;
        } else if (!nameIt->is_string() || nameIt->get_ref<const std::string&>().empty()) {
            errors_.Add(file_ + ": " + label + ", \"name\": expected a non-empty string, found " +
                        detail::DescribeJson(*nameIt));
            usable = false;
        } else {
            name = nameIt->get<std::string>();
            // From here on messages carry the name too, as in: asset [3] "Tower".
            label += " " + Quoted(name);
        }

        const TypeInfo* type = nullptr;
        auto typeIt = item.find("type");
        if (typeIt == item.end()) {
            errors_.Add(file_ + ": " + label + ": missing \"type\"");
        } else if (!typeIt->is_string()) {
            errors_.Add(file_ + ": " + label +
                        ", \"type\": expected the name of an asset type, found " +
                        detail::DescribeJson(*typeIt));
        } else {
            const std::string& typeName = typeIt->get_ref<const std::string&>();
            type = types_.FindType(typeName);
            if (type == nullptr || type->category != TypeCategory::Asset) {
                errors_.Add(file_ + ": " + label + ": unknown asset type " + Quoted(typeName));
                type = nullptr;
            } else if (type->create == nullptr) {
                errors_.Add(file_ + ": " + label + ": type " + Quoted(typeName) +
                            " is abstract; expected a type that can be authored");
                type = nullptr;
            }
        }
        // The asset is not staged, so a reference to it from elsewhere in the load is reported as
        // well unless an asset of that name is already loaded.
        if (type == nullptr) return;

        // The label for all later messages names the type, with the position standing in for a
        // name that is missing or malformed: Tower "Main", or Tower [3].
        label_ = type->name + " " + (usable ? Quoted(name) : "[" + std::to_string(index) + "]");
        if (usable) {
            // Names are unique across all asset types, within this load and against what is
            // already loaded. The first asset read keeps the name and the later one is reported.
            if (auto it = stagedByName.find(name); it != stagedByName.end()) {
                const Staged& first = staged[it->second];
                errors_.Add(file_ + ": " + label_ + ": duplicate name; " + Quoted(name) +
                            " is already defined in " + first.file + " as type " +
                            first.type->name);
                usable = false;
            } else if (auto old = existing.find(name); old != existing.end()) {
                std::string_view oldType = types_.TypeNameOf(*old->second);
                errors_.Add(
                    file_ + ": " + label_ + ": duplicate name; " + Quoted(name) +
                    " is already loaded as type " +
                    (oldType.empty() ? std::string("(unregistered)") : std::string(oldType)));
                usable = false;
            }
        }

        // Read even an asset that cannot be kept, so that all of its
        // problems are reported in this one load.
        std::unique_ptr<Asset> asset = type->create();
        asset->SetName(name);
        path_.clear();
        // The record pointer comes from fromAsset, because the field addresses are worked out from
        // the type's own object and not from its Asset base.
        ReadFields(*type, item, type->fromAsset(asset.get()), true);
        if (!usable) {
            // Kept until the load ends: pending references point into it.
            discarded.push_back(std::move(asset));
            return;
        }
        path_.clear();
        // Queued after the hooks of the structs inside the asset, which ReadFields has already
        // added, so the inner records are checked before the asset as a whole.
        if (type->check) hooks.push_back({type, type->fromAsset(asset.get()), Where()});
        // The index is taken before the push, when the size is still the position the new element
        // will get.
        stagedByName.emplace(name, staged.size());
        staged.push_back({std::move(asset), type, file_});
    }

    // Builds the place a message points to from the current file, label and path. The pending
    // entries store this text when they are queued, because the three members have moved on by the
    // time the entries are worked off.
    std::string Where() const {
        std::string where = file_ + ": " + label_;
        if (!path_.empty()) where += ", field " + Quoted(path_);
        return where;
    }

    void Expected(const ValueShape& shape, const json& found) {
        errors_.Add(Where() + ": expected " + Expectation(types_, shape) + ", found " +
                    detail::DescribeJson(found));
    }

    // Goes over the fields twice: first by the type, to read values and find missing ones, then by
    // the JSON object, to find keys the type does not have. An optional field that is absent keeps
    // whatever value the object was created with.
    void ReadFields(const TypeInfo& type, const json& object, void* owner, bool assetObject) {
        for (const FieldInfo& field : type.fields) {
            // The path grows by one part for each level and is cut back to this mark afterwards,
            // so nested reads give paths such as goals[2].brick. Every way out of the nested read
            // must come back here for the cut.
            const std::size_t mark = path_.size();
            path_ += (path_.empty() ? "" : ".") + field.name;
            auto it = object.find(field.name);
            if (it != object.end()) {
                // Only a required field is stopped here. For an optional one, null goes on to
                // ReadValue, which clears a reference and leaves a named value to its type's read
                // function.
                if (field.required && it->is_null() && NullMeansNone(types_, *field.shape)) {
                    errors_.Add(Where() + ": required field is null; expected " +
                                WithoutNull(Expectation(types_, *field.shape)));
                } else {
                    ReadValue(*field.shape, *it, field.address(owner));
                }
            } else if (field.required) {
                errors_.Add(Where() + ": missing required field; expected " +
                            WithoutNull(Expectation(types_, *field.shape)));
            }
            path_.resize(mark);
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            // These two keys belong to the asset's envelope and were handled by ReadAsset. Inside
            // a nested struct they are ordinary keys and count as unknown unless the struct has
            // such a field.
            if (assetObject && (it.key() == "type" || it.key() == "name")) continue;
            if (type.FindField(it.key()) != nullptr) continue;
            const std::size_t mark = path_.size();
            path_ += (path_.empty() ? "" : ".") + it.key();
            errors_.Add(Where() + ": unknown field of " + type.name + "; " + FieldNames(type));
            path_.resize(mark);
        }
    }

    template <class T>
    void Store(void* target, T value) {
        *static_cast<T*>(target) = value;
    }

    // Writes one JSON value to the target, whose real type must be the one the shape describes, as
    // the pointer is cast without a check. When a value is refused, an error is added; a scalar
    // target then keeps its old value.
    void ReadValue(const ValueShape& shape, const json& value, void* target) {
        switch (shape.kind) {
            case ValueKind::Bool:
                if (!value.is_boolean()) return Expected(shape, value);
                return Store(target, value.get<bool>());
            case ValueKind::Int32:
            case ValueKind::Int64: {
                const bool is32 = shape.kind == ValueKind::Int32;
                const int64_t low = is32 ? std::numeric_limits<int32_t>::min()
                                         : std::numeric_limits<int64_t>::min();
                const int64_t high = is32 ? std::numeric_limits<int32_t>::max()
                                          : std::numeric_limits<int64_t>::max();
                int64_t number = 0;
                // The unsigned case comes first because the JSON library also counts unsigned
                // numbers as integers, and one above the int64 range would wrap if read as signed.
                // For an int32, 3000000000 is refused here as larger than 2147483647.
                if (value.is_number_unsigned()) {
                    const uint64_t u = value.get<uint64_t>();
                    if (u > static_cast<uint64_t>(high)) return Expected(shape, value);
                    number = static_cast<int64_t>(u);
                } else if (value.is_number_integer()) {
                    number = value.get<int64_t>();
                    if (number < low || number > high) return Expected(shape, value);
                } else {
                    // Numbers written with a fraction or an exponent land here, so 2.0 is refused
                    // for an integer field just as 2.5 is.
                    return Expected(shape, value);
                }
                if (is32) return Store(target, static_cast<int32_t>(number));
                return Store(target, number);
            }
            case ValueKind::Float: {
                if (!value.is_number()) return Expected(shape, value);
                const double number = value.get<double>();
                // Checked while still a double, since casting a value outside the float range is
                // undefined. For example, 1e39 is a valid double but is refused here.
                if (number > FLT_MAX || number < -FLT_MAX) {
                    errors_.Add(Where() + ": expected a float (a number), found " +
                                detail::DescribeJson(value) + ", which is outside the float range");
                    return;
                }
                return Store(target, static_cast<float>(number));
            }
            case ValueKind::Double:
                if (!value.is_number()) return Expected(shape, value);
                return Store(target, value.get<double>());
            case ValueKind::String:
                if (!value.is_string()) return Expected(shape, value);
                *static_cast<std::string*>(target) = value.get<std::string>();
                return;
            case ValueKind::Enum:
                return ReadEnum(shape, value, target);
            case ValueKind::Ref:
                if (value.is_null()) {
                    // Null needs no lookup, so the reference is cleared at once; a name has to
                    // wait, as its asset may come later in this file or in another one.
                    shape.assignRef(target, nullptr);
                    return;
                }
                if (!value.is_string() || value.get_ref<const std::string&>().empty())
                    return Expected(shape, value);
                refs.push_back({&shape, target, value.get<std::string>(), Where()});
                return;
            case ValueKind::List: {
                if (!value.is_array()) return Expected(shape, value);
                // The list gets its full size once, before any element is read. References and
                // hooks inside the elements keep pointers to them, and growing the list step by
                // step would move the elements away from under those pointers.
                shape.resize(target, value.size());
                for (std::size_t i = 0; i < value.size(); ++i) {
                    const std::size_t mark = path_.size();
                    path_ += "[" + std::to_string(i) + "]";
                    ReadValue(*shape.element, value[i], shape.at(target, i));
                    path_.resize(mark);
                }
                return;
            }
            case ValueKind::Struct: {
                const TypeInfo* info = types_.FindType(shape.type);
                if (info == nullptr) return Expected(shape, value);
                if (info->category == TypeCategory::Value) {
                    std::string why;
                    if (!info->read(value, target, why)) {
                        errors_.Add(Where() + ": expected " + info->expected + ", found " +
                                    detail::DescribeJson(value) +
                                    (why.empty() ? "" : " (" + why + ")"));
                    } else if (info->named && value.is_string() &&
                               !info->exists(value.get_ref<const std::string&>())) {
                        // The value has been read already; what is open is whether its name stands
                        // for anything. An asset later in the load may provide it, so LoadFiles
                        // decides.
                        names.push_back(
                            {info, value.get<std::string>(), detail::DescribeJson(value), Where()});
                    }
                    return;
                }
                if (!value.is_object()) return Expected(shape, value);
                ReadFields(*info, value, target, false);
                // Added after the fields are read, so hooks of nested structs come before those of
                // the struct around them, both for check and for afterLoad.
                if (info->afterLoad || info->check) hooks.push_back({info, target, Where()});
                return;
            }
        }
    }

    // Accepts a name or a known number and, for flags, also a list of names. The result is stored
    // only once the whole value has been accepted.
    void ReadEnum(const ValueShape& shape, const json& value, void* target) {
        const TypeInfo* info = types_.FindType(shape.type);
        if (info == nullptr || info->category != TypeCategory::Enum) return Expected(shape, value);
        int64_t allBits = 0;
        for (const auto& entry : info->enumValues) allBits |= entry.second;

        auto byName = [&](const json& item, int64_t& out) {
            if (!item.is_string()) return false;
            for (const auto& [name, number] : info->enumValues) {
                if (name == item.get_ref<const std::string&>()) {
                    out = number;
                    return true;
                }
            }
            return false;
        };
        auto byNumber = [&](const json& item, int64_t& out) {
            if (!item.is_number_integer()) return false;
            if (item.is_number_unsigned() &&
                item.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return false;
            const int64_t number = item.get<int64_t>();
            if (info->flags) {
                // With flags 1, 2 and 4, allBits is 7: 5 passes as 4 and 1 together, while 8 has a
                // bit outside the mask and is refused.
                if (number < 0 || (number & ~allBits) != 0) return false;
            } else {
                bool known = false;
                for (const auto& entry : info->enumValues) known = known || entry.second == number;
                if (!known) return false;
            }
            out = number;
            return true;
        };

        int64_t result = 0;
        if (value.is_array() && info->flags) {
            // The names are combined bit by bit, so a repeated name changes nothing and an empty
            // list gives 0. Numbers are not taken inside a list, and the message shows the item at
            // fault instead of the whole list.
            for (const json& item : value) {
                int64_t bit = 0;
                if (!byName(item, bit)) return Expected(shape, item);
                result |= bit;
            }
        } else if (!byName(value, result) && !byNumber(value, result)) {
            return Expected(shape, value);
        }
        shape.storeEnum(target, result);
    }

    const AssetRegistry& types_;
    Errors& errors_;
    // The current position for messages: file_ is set for each file, label_ for each asset with a
    // usable type, and path_ follows the nesting of fields.
    std::string file_;
    std::string label_;
    std::string path_;
};

bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file is a success with empty text. Copying nothing sets a fail state on the buffer,
    // not on the input, which is why the input's bad state is tested.
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

}  // namespace

AssetDatabase::AssetDatabase() = default;

// Unloading here gives the remaining assets their OnUnload, which plain destruction of the members
// would skip.
AssetDatabase::~AssetDatabase() { UnloadAll(); }

AssetDatabase& AssetDatabase::Current() { return Runtime::Current().Service<AssetDatabase>(); }

LoadResult AssetDatabase::Load(const std::filesystem::path& folder, const LoadOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string shown = folder.generic_string();
    if (!fs::is_directory(folder, ec)) {
        Errors missing;
        missing.Add("content folder " + Quoted(shown) + " does not exist or is not a folder");
        LoadResult result;
        missing.MoveInto(result);
        return result;
    }

    std::vector<fs::path> paths;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A separate error code keeps a failed query on one entry from looking like a failed
        // listing; that entry is passed over, whereas an error in ec ends the walk and the load.
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError))
            paths.push_back(it->path());
    }
    if (ec) {
        Errors unlisted;
        unlisted.Add("content folder " + Quoted(shown) + " cannot be listed: " + ec.message());
        LoadResult result;
        unlisted.MoveInto(result);
        return result;
    }

    std::vector<ContentFile> files;
    for (const fs::path& path : paths) {
        files.push_back({fs::relative(path, folder, ec).generic_string(), {}});
        if (ec || files.back().path.empty()) files.back().path = path.generic_string();
    }
    // Directory order is unspecified. Sorting by path makes the order of assets, and which of two
    // duplicates counts as the first, the same on each run.
    std::sort(files.begin(), files.end(),
              [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });

    // Every file is tried before giving up, so one load reports all the unreadable ones.
    Errors unreadable;
    for (ContentFile& file : files) {
        if (!ReadWholeFile(folder / fs::path(file.path), file.text))
            unreadable.Add(file.path + ": cannot be read");
    }
    if (unreadable.Any()) {
        LoadResult result;
        unreadable.MoveInto(result);
        Log::Error("content: loading " + Quoted(shown) + " failed; no asset was loaded");
        return result;
    }
    LoadOptions withFolder = options;
    // Functions that read files named by assets get the content folder itself unless the caller
    // chose another one.
    if (withFolder.folder.empty()) withFolder.folder = folder;
    LoadResult result = LoadFiles(files, withFolder);
    if (!result.Ok())
        Log::Error("content: loading " + Quoted(shown) + " failed; no asset was loaded");
    return result;
}

// Works in phases that each need the one before: read everything, resolve references, settle named
// values, run checks, read named files, then commit. Up to the commit only staged objects are
// written to, so a failed load leaves the database as it was.
LoadResult AssetDatabase::LoadFiles(const std::vector<ContentFile>& files,
                                    const LoadOptions& options) {
    assert(!busy_ && "a content load cannot start during another load or an unload");
    const AssetRegistry& types =
        options.types != nullptr ? *options.types : AssetRegistry::Current();

    LoadResult result;
    result.files = static_cast<int>(files.size());
    Errors errors;

    // Content is not read with an incomplete registry, since values of an unregistered type could
    // not be interpreted. In such a load the queues stay empty and only the registration errors
    // are reported.
    std::vector<std::string> incomplete = types.CheckComplete();
    assert(incomplete.empty() && "a field's type was never registered");
    for (std::string& problem : incomplete) errors.Add("registration error: " + problem);

    Reader reader(types, errors);
    if (!errors.Any()) {
        for (const ContentFile& file : files) {
            json root;
            std::string problem;
            if (!detail::ParseContentJson(file.text, root, problem)) {
                errors.Add(file.path + ": " + problem);
                // The other files are still read, so their problems show up in the same load.
                continue;
            }
            reader.ReadFile(file.path, root, byName_);
        }

        // Resolved only after every file is read, so assets may refer to each other in any order,
        // also in circles. The references of discarded assets are in the queue too.
        for (const PendingRef& ref : reader.refs) {
            Asset* target = nullptr;
            if (auto it = reader.stagedByName.find(ref.name); it != reader.stagedByName.end()) {
                target = reader.staged[it->second].asset.get();
            } else {
                // A name cannot be both staged and loaded, as the reader refuses that, so the
                // order of the two lookups only decides which table is tried first.
                target = FindAsset(ref.name);
            }
            const std::string expected =
                "expected " + Expectation(types, *ref.shape) + ", found " + Quoted(ref.name);
            if (target == nullptr) {
                errors.Add(ref.where + ": " + expected + " (no asset has that name)");
            } else if (!ref.shape->assignRef(ref.target, target)) {
                std::string_view actual = types.TypeNameOf(*target);
                errors.Add(ref.where + ": " + expected + ", which is of type " +
                           (actual.empty() ? std::string("(unregistered)") : std::string(actual)));
            }
        }
    }

    for (const PendingName& pending : reader.names) {
        const TypeInfo* provider = nullptr;
        if (auto it = reader.stagedByName.find(pending.name); it != reader.stagedByName.end()) {
            provider = reader.staged[it->second].type;
        } else if (const Asset* loaded = FindAsset(pending.name)) {
            provider = types.FindType(types.TypeNameOf(*loaded));
        }
        // The name alone is not enough: the asset's type must also declare that it provides this
        // kind of value. An asset of another type with the same name leaves the error standing.
        if (provider != nullptr && provider->Provides(pending.type->type)) continue;
        errors.Add(pending.where + ": expected " + pending.type->expected + ", found " +
                   pending.found + " (no " + pending.type->what + " has that name)");
    }

    // Checks see references already resolved. They also run when earlier phases found problems, so
    // a record may still hold unset references or the values it was created with.
    for (const PendingHook& hook : reader.hooks) {
        if (!hook.type->check) continue;
        std::string problem = hook.type->check(hook.record);
        if (!problem.empty()) errors.Add(hook.where + ": " + problem);
    }

    // Files that assets name are read only from a load that is sound so
    // far: an asset with a broken field would only add a confusing second
    // problem about its file.
    if (!errors.Any()) {
        for (Staged& entry : reader.staged) {
            // Walks from the asset's own type up through its bases, so file readers registered on
            // a base type run for derived assets too, after the derived type's own.
            for (const TypeInfo* type = entry.type; type != nullptr; type = type->base) {
                if (!type->readFiles) continue;
                std::string problem =
                    type->readFiles(type->fromAsset(entry.asset.get()), options.folder);
                if (!problem.empty())
                    errors.Add(entry.file + ": " + entry.type->name + " " +
                               Quoted(entry.asset->Name()) + ": " + problem);
            }
        }
    }

    if (errors.Any()) {
        // The staged assets never ran OnLoad, so they are dropped without
        // OnUnload.
        errors.MoveInto(result);
        return result;
    }

    // Nothing after this point can report a problem. The flag keeps the afterLoad hooks from
    // starting a load or adding an asset while the tables are being filled.
    busy_ = true;
    for (const PendingHook& hook : reader.hooks)
        if (hook.type->afterLoad) hook.type->afterLoad(hook.record);
    const std::size_t first = assets_.size();
    for (Staged& entry : reader.staged) {
        // The name and address are taken before the next line moves the pointer out of the staged
        // entry. The address stays valid, as only its owner changes.
        byName_.emplace(entry.asset->Name(), entry.asset.get());
        assets_.push_back(std::move(entry.asset));
    }
    result.assets = static_cast<int>(assets_.size() - first);
    // Lowered before the OnLoad calls, because an OnLoad may call AddAsset, which refuses while
    // the flag is up. By now every asset of the load can be found by name.
    busy_ = false;
    // By index: an OnLoad may add code-made assets, which run their own.
    const std::size_t end = assets_.size();
    // The end is fixed before the loop. If three assets were loaded at 10 to 12 and an OnLoad adds
    // one at 13, the loop still stops after 12 and does not run that one a second time.
    for (std::size_t i = first; i < end; ++i) assets_[i]->OnLoad();
    Log::Info("content: loaded " + std::to_string(result.assets) + " assets from " +
              std::to_string(result.files) + " files");
    return result;
}

// Takes ownership in either case: a refused asset is destroyed on return without OnLoad or
// OnUnload having run.
bool AssetDatabase::AddAsset(std::unique_ptr<Asset> asset) {
    assert(asset != nullptr);
    assert(!busy_ && "assets cannot be added during an unload");
    const std::string& name = asset->Name();
    const bool fresh = !name.empty() && byName_.find(name) == byName_.end();
    assert(fresh && "a code-made asset needs a name that no other asset has");
    if (!fresh || busy_) {
        Log::Error("content: cannot add asset " + Quoted(name) + ": its name is empty or taken");
        return false;
    }
    // OnLoad is called through this pointer, since the parameter is empty after the move and a
    // nested AddAsset may make the vector reallocate.
    Asset* raw = asset.get();
    byName_.emplace(name, raw);
    assets_.push_back(std::move(asset));
    raw->OnLoad();
    return true;
}

// Returns null for a name that is not in the database. Assets of a load in progress are not found
// here until they are committed, which is why LoadFiles looks through the staged ones itself.
Asset* AssetDatabase::FindAsset(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void AssetDatabase::UnloadAll() {
    assert(!busy_);
    busy_ = true;
    // All OnUnload calls finish before the first asset is destroyed, so each may still use the
    // others and look them up by name.
    for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) (*it)->OnUnload();
    // The map holds bare pointers, so it is emptied first; a lookup made from a destructor then
    // gets null instead of an asset that is already gone.
    byName_.clear();
    // Destroy newest first, mirroring the order they were made in.
    while (!assets_.empty()) assets_.pop_back();
    busy_ = false;
}

}  // namespace engine
