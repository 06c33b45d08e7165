/*
 * Walks the format once from left to right, writing literal text and arguments straight into the
 * caller's string, so a fault found late means undoing what was already appended.
 */
#include "engine/text/CompositeFormat.h"

#include <cstddef>

namespace engine {

bool AppendComposite(std::string& out, std::string_view format,
                     std::span<const std::string_view> arguments) {
    // Kept so that fail can cut the output back to the caller's own text.
    const std::size_t start = out.size();
    auto fail = [&out, start] {
        out.resize(start);
        return false;
    };
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            // Outside an argument a closing brace counts only as the first half of a pair.
            if (i + 1 >= format.size() || format[i + 1] != '}') return fail();
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An argument: digits up to the closing brace. The index is bounded
        // long before it could overflow; no list of texts is that long.
        std::size_t index = 0;
        std::size_t digits = 0;
        ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9' && digits < 7) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            ++digits;
            ++i;
        }
        // Catches "{}", an unclosed "{0" and an eighth digit, which the loop above leaves unread.
        if (digits == 0 || i >= format.size() || format[i] != '}') return fail();
        if (index >= arguments.size()) return fail();
        out += arguments[index];
        ++i;
    }
    return true;
}

}  // namespace engine
