/*
 * Makes a uniquely named folder with mkdtemp, points a runtime's DataFolder service at it on
 * request, and deletes the whole tree on destruction.
 */
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/storage/DataFolder.h"

namespace testing_support {

TempDataDir::TempDataDir() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tower-data-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so the pattern must be a mutable string
    // ending in them.
    const char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "cannot make a temporary data folder from " << pattern;
    path_ = made != nullptr ? std::filesystem::path(made) : std::filesystem::path(pattern);
}

TempDataDir::~TempDataDir() {
    std::error_code ec;
    // Tests may leave read-only or odd entries behind; removal is best effort.
    std::filesystem::remove_all(path_, ec);
}

void TempDataDir::UseIn(engine::Runtime& runtime) const {
    runtime.Service<engine::DataFolder>().SetPath(path_);
}

}  // namespace testing_support
