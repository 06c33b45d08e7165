#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Shader property names turned into numbers, so per-frame code sets material
// values without comparing strings. Ids are handed out in first-seen order
// from one table shared by the whole process: an id is a fact about a name,
// not game state, so kind assets can resolve theirs once at creation and use
// them in any runtime. Safe to call from any thread.
class Shader {
  public:
    Shader() = delete;

    // The id of `name`, the same for every call with that name (>= 0).
    static int32_t PropertyToID(std::string_view name);
    // The name behind an id, or empty for a number never handed out.
    static std::string PropertyName(int32_t id);
};

}  // namespace engine
