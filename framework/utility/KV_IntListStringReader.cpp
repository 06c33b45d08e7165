#include "framework/utility/KV_IntListStringReader.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"

namespace Kelvane::Utility {

namespace {

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray
// continuation byte, so the walk always moves on).
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The separator compares with one character of the text. The game's stored
// lists were written with 16-bit text characters, so only a character of the
// basic plane (at most 3 UTF-8 bytes) can be one.
bool IsOneCharacter(std::string_view separator) {
    if (separator.empty()) return false;
    const std::size_t length = CharacterLength(static_cast<unsigned char>(separator[0]));
    return length == separator.size() && length <= 3;
}

void AddIfInt(std::vector<int32_t>& out, std::string_view token, const engine::Culture& culture) {
    if (token.empty()) return;
    if (std::optional<int32_t> parsed =
            engine::TryParseInt32(token, engine::NumberStyles::Integer, culture))
        out.push_back(*parsed);
}

}  // namespace

std::vector<int32_t> KV_IntListStringReader::ReadString(std::string_view value,
                                                        std::string_view separator) {
    std::vector<int32_t> result;
    if (value.empty()) return result;
    const engine::Culture& culture = engine::CurrentCulture();
    const bool canMatch = IsOneCharacter(separator);
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(value[i]));
        if (canMatch && value.substr(i, length) == separator) {
            AddIfInt(result, value.substr(start, i - start), culture);
            start = i + length;
        }
        i += length;
    }
    if (start < value.size()) AddIfInt(result, value.substr(start), culture);
    return result;
}

void KV_IntListStringReader::Read(std::string_view value) {
    const std::vector<int32_t> parsed = ReadString(value, separator);
    if (IntList* list = outputList.Get()) list->list = parsed;
    const std::size_t ints = std::min(parsed.size(), outputElementList.size());
    for (std::size_t i = 0; i < ints; ++i)
        if (engine::IntVariable* variable = outputElementList[i].Get())
            variable->SetValue(parsed[i]);
    const std::size_t floats = std::min(parsed.size(), outputElementListFloat.size());
    for (std::size_t i = 0; i < floats; ++i)
        if (engine::FloatVariable* variable = outputElementListFloat[i].Get())
            variable->SetValue(static_cast<float>(parsed[i]));
}

}  // namespace Kelvane::Utility
