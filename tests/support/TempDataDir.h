#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Runtime.h"

namespace testing_support {

// A fresh, empty folder under the system temp folder, removed with all it
// holds when the fixture dies. Declare it before the runtime that uses it, so
// the runtime (and the stores it opened there) goes first.
class TempDataDir {
  public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(std::string_view name) const { return path_ / name; }

    // Makes this the data folder of `runtime`.
    void UseIn(engine::Runtime& runtime) const;

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
