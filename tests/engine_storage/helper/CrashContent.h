#pragma once

#include <cstdint>
#include <string>

// What the crash helper writes in its file mode: content number `k` is a
// header naming k followed by a body that only k produces, so a reader can
// tell a whole file from a mix of two or a torn one.
inline std::string CrashFileContent(int64_t k) {
    std::string content = "content " + std::to_string(k) + ";";
    const std::size_t size = 48 * 1024 + static_cast<std::size_t>(k % 7) * 4096;
    content.reserve(size);
    for (std::size_t i = content.size(); i < size; ++i)
        content.push_back(static_cast<char>('a' + (static_cast<int64_t>(i) + k) % 26));
    return content;
}
