/*
 * Maps shader property names to ids and back through one table guarded by its mutex. An id is the
 * name's index in `names`, so entries must not be removed or reordered.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct PropertyTable {
    std::mutex mutex;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, int32_t, std::less<>> ids;
    std::vector<std::string> names;
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

}  // namespace

int32_t Shader::PropertyToID(std::string_view name) {
    PropertyTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.ids.find(name);
    if (found != table.ids.end()) return found->second;
    const auto id = static_cast<int32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int32_t id) {
    PropertyTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= table.names.size()) return {};
    return table.names[static_cast<std::size_t>(id)];
}

}  // namespace engine
