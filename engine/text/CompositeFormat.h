#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {

// Fills a composite format with texts, as .NET's String.Format does for
// string arguments: "{0}" stands for arguments[0], "{{" and "}}" for literal
// braces ("x{0} coins" with "25" gives "x25 coins"). An index may repeat or
// be left out. Only bare indexes are read: an alignment or format part
// ("{0,5}", "{0:N0}") makes the format malformed, as does a lone brace or an
// index past the arguments.
//
// Appends to `out` and returns true; on a malformed format returns false
// and leaves `out` as it was. Localised texts authored in content are
// checked with it at load, so a bad one is refused before any screen shows
// it.
bool AppendComposite(std::string& out, std::string_view format,
                     std::span<const std::string_view> arguments);

}  // namespace engine
