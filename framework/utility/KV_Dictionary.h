#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"

namespace Kelvane {

namespace detail {
template <class K>
concept DictionaryHashable = requires(const K& key) {
    { std::hash<K>{}(key) } -> std::convertible_to<std::size_t>;
};
}  // namespace detail

// A key-value map that content and saved data can carry as two parallel
// lists, `keys` and `values`. It iterates in the order its pairs were added
// (a pair whose value is replaced keeps its place; a removed key that comes
// back goes to the end), so piece bags and brick-kind ids come out in the
// order they were authored.
//
// The lists are only meaningful around storing and loading: BeforeStore
// fills them from the map, AfterLoad rebuilds the map from them. Between a
// load and the next store the map is the truth.
//
// Keys with a std::hash (numbers, text) are looked up through an index;
// others (asset Refs, prefabs) by a linear search, which suits the small
// maps they key. Lookups allocate nothing; adding a pair allocates its node.
template <class TKey, class TValue>
class KV_Dictionary {
  public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = std::pair<const TKey, TValue>;

  private:
    using Entries = std::list<value_type>;

  public:
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    // The stored form (authored fields "keys" and "values").
    std::vector<TKey> keys;
    std::vector<TValue> values;

    KV_Dictionary() = default;
    KV_Dictionary(std::initializer_list<std::pair<TKey, TValue>> pairs) {
        for (const auto& [key, value] : pairs) (*this)[key] = value;
    }
    KV_Dictionary(const KV_Dictionary& other)
        : keys(other.keys), values(other.values), entries_(other.entries_) {
        Reindex();
    }
    // Through a copy: list assignment would assign to the const keys.
    KV_Dictionary& operator=(const KV_Dictionary& other) {
        if (this != &other) {
            KV_Dictionary copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // A moved list keeps its nodes, so the index stays valid.
    KV_Dictionary(KV_Dictionary&&) noexcept = default;
    KV_Dictionary& operator=(KV_Dictionary&&) noexcept = default;

    // Map operations -----------------------------------------------------------

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }

    bool ContainsKey(const TKey& key) const { return FindEntry(key) != entries_.end(); }
    bool ContainsValue(const TValue& value) const {
        for (const value_type& entry : entries_)
            if (entry.second == value) return true;
        return false;
    }

    // The value of `key`, or nullptr.
    TValue* Find(const TKey& key) {
        auto it = FindEntry(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const TValue* Find(const TKey& key) const {
        auto it = FindEntry(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // Copies the value of `key` into `value`; false (value untouched) when
    // the key is absent.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = Find(key);
        if (found == nullptr) return false;
        value = *found;
        return true;
    }

    // The value of `key`, added at the end with a default value when absent:
    // `map[key] = value` sets or adds.
    TValue& operator[](const TKey& key) {
        if (TValue* found = Find(key)) return *found;
        return Insert(key, TValue{})->second;
    }
    // The value of a key that must be present (a missing key is a
    // programmer error).
    const TValue& At(const TKey& key) const {
        const TValue* found = Find(key);
        assert(found != nullptr && "KV_Dictionary::At: key not present");
        return *found;
    }

    // Adds a pair for a new key. Adding a key that is present is a
    // programmer error (asserts; the map is left unchanged). Returns whether
    // the pair was added.
    bool Add(const TKey& key, TValue value) {
        const bool added = TryAdd(key, std::move(value));
        assert(added && "KV_Dictionary::Add: key already present");
        return added;
    }
    // Adds a pair for a new key; false and unchanged when the key is present.
    bool TryAdd(const TKey& key, TValue value) {
        if (ContainsKey(key)) return false;
        Insert(key, std::move(value));
        return true;
    }

    // Removes the key's pair; false when absent. The other pairs keep their order.
    bool Remove(const TKey& key) {
        auto it = FindEntry(key);
        if (it == entries_.end()) return false;
        if constexpr (detail::DictionaryHashable<TKey>) index_.erase(key);
        entries_.erase(it);
        return true;
    }

    void Clear() {
        entries_.clear();
        if constexpr (detail::DictionaryHashable<TKey>) index_.clear();
    }

    // Pairs in order; values may be changed through the iterators, keys not.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Copies of the keys and of the values, in order.
    std::vector<TKey> Keys() const {
        std::vector<TKey> result;
        result.reserve(entries_.size());
        for (const value_type& entry : entries_) result.push_back(entry.first);
        return result;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> result;
        result.reserve(entries_.size());
        for (const value_type& entry : entries_) result.push_back(entry.second);
        return result;
    }

    // Every key whose value equals `value` (the value type's ==), in order;
    // empty when none does.
    std::vector<TKey> GetAllKeysWithValue(const TValue& value) const {
        std::vector<TKey> result;
        for (const value_type& entry : entries_)
            if (entry.second == value) result.push_back(entry.first);
        return result;
    }

    // Storing and loading ------------------------------------------------------

    // Called before the map is written: the lists become the pairs in order.
    void BeforeStore() {
        keys.clear();
        values.clear();
        keys.reserve(entries_.size());
        values.reserve(entries_.size());
        for (const value_type& entry : entries_) {
            keys.push_back(entry.first);
            values.push_back(entry.second);
        }
    }

    // Called after the lists were read: the map becomes the pairs of equal
    // index. A key given twice keeps its first place and its later value;
    // the surplus of the longer list is ignored.
    void AfterLoad() {
        Clear();
        const std::size_t pairs = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < pairs; ++i) (*this)[keys[i]] = values[i];
    }

    // What AfterLoad would have to paper over in the lists, as one message
    // naming the list entries ("\"keys\" has 3 entries but \"values\" has 2
    // ..."); empty when the lists pair up exactly with distinct keys.
    std::string ListProblems() const {
        std::string problems;
        const auto add = [&problems](const std::string& problem) {
            problems += (problems.empty() ? "" : "; ") + problem;
        };
        if (keys.size() != values.size()) {
            add("\"keys\" has " + std::to_string(keys.size()) + " entries but \"values\" has " +
                std::to_string(values.size()));
        }
        const std::size_t pairs = std::min(keys.size(), values.size());
        for (std::size_t i = 1; i < pairs; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (keys[j] == keys[i]) {
                    add("\"keys[" + std::to_string(i) + "]\" repeats the key of \"keys[" +
                        std::to_string(j) + "]\"");
                    break;
                }
            }
        }
        return problems;
    }

  private:
    iterator Insert(const TKey& key, TValue value) {
        entries_.emplace_back(key, std::move(value));
        auto it = std::prev(entries_.end());
        if constexpr (detail::DictionaryHashable<TKey>) index_.emplace(key, it);
        return it;
    }

    iterator FindEntry(const TKey& key) {
        if constexpr (detail::DictionaryHashable<TKey>) {
            auto found = index_.find(key);
            return found == index_.end() ? entries_.end() : found->second;
        } else {
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->first == key) return it;
            return entries_.end();
        }
    }
    const_iterator FindEntry(const TKey& key) const {
        return const_cast<KV_Dictionary*>(this)->FindEntry(key);
    }

    void Reindex() {
        if constexpr (detail::DictionaryHashable<TKey>) {
            index_.clear();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                index_.emplace(it->first, it);
        }
    }

    struct NoIndex {};
    using Index = std::conditional_t<detail::DictionaryHashable<TKey>,
                                     std::unordered_map<TKey, iterator>, NoIndex>;

    Entries entries_;
    [[no_unique_address]] Index index_;
};

// Makes KV_Dictionary<TKey, TValue> authorable inside assets under
// `typeName`, as { "keys": [...], "values": [...] } with the map rebuilt
// after the load. Lists that do not pair up (unequal lengths, a repeated
// key) are bad content: the load is rejected with a message naming the
// file, the asset, the field and the entries. Both element types must be authorable field types.
// Registering a dictionary type that is already registered does nothing, so modules sharing one can
// each register it.
template <class TKey, class TValue>
void RegisterDictionaryType(engine::AssetRegistry& registry, const std::string& typeName) {
    using Dictionary = KV_Dictionary<TKey, TValue>;
    if (registry.FindType(std::type_index(typeid(Dictionary))) != nullptr) return;
    engine::RecordType<Dictionary>(registry, typeName)
        .Field("keys", &Dictionary::keys)
        .Field("values", &Dictionary::values)
        .Check([](const Dictionary& dictionary) { return dictionary.ListProblems(); })
        .AfterLoad([](Dictionary& dictionary) { dictionary.AfterLoad(); });
}

}  // namespace Kelvane
