#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/atoms/Atoms.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Kelvane::Utility {

// A shared list of ints (content type "IntList", field "list"). Writers set
// `list` directly; it raises nothing.
class IntList : public engine::Asset {
  public:
    explicit IntList(std::string name = {}) : engine::Asset(std::move(name)) {}

    std::vector<int32_t> list;
};

// Reads stored int lists ("3,5,8", "1_0_1_", "0-2-7"). As a component, Read
// (bound by the scene builder) parses a text and hands the values to shared
// assets.
class KV_IntListStringReader : public engine::Behaviour {
  public:
    // One character; a longer separator never matches, so the whole text is
    // one item.
    std::string separator = ",";
    // Replaced by the parsed list when set.
    engine::Ref<IntList> outputList;
    // Item i goes to variable i (those present), up to the shorter length.
    std::vector<engine::Ref<engine::IntVariable>> outputElementList;
    std::vector<engine::Ref<engine::FloatVariable>> outputElementListFloat;

    KV_IntListStringReader() = default;

    // Parses `value` with `separator`; then sets `outputList`'s list (no
    // events) and each present element variable (with its change events).
    void Read(std::string_view value);

    // The ints of `value` split at `separator`: each item is parsed as the
    // platform's int parse does in the current culture (white space around
    // it and a leading sign allowed); empty and unparsable items are skipped.
    // The separator is one character of text; any other separator never
    // matches.
    static std::vector<int32_t> ReadString(std::string_view value, std::string_view separator);
};

}  // namespace Kelvane::Utility
