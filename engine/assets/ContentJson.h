#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::detail {

// Parses one content file strictly: standard JSON, no comments, and no key
// twice in one object (the standard parse would keep only the last one and
// lose the first silently). On failure returns false and sets `problem` to
// "malformed JSON at line L, column C: <reason>" or "duplicate key ...".
bool ParseContentJson(std::string_view text, nlohmann::json& out, std::string& problem);

// How a JSON value reads in a message: the string "ten", 2.5, true, null,
// [1,2], {"a":1}, an array of 12 items, an object.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace engine::detail
