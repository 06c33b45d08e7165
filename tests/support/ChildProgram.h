#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDataDir.h"

namespace testing_support {

// What a program run as a separate process left: its exit status (-1 when
// it did not exit normally) and its output.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Changes to a child's environment: a value of none unsets the variable.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// A program started as a separate process, as a player or a script would
// start it, its standard output and error caught in files. Several can run
// at once; Wait collects each.
class ChildProgram {
  public:
    // Starts `exe` with `args` in `folder`, this process's environment
    // changed by `env`. A program that cannot start is a test failure, and
    // Wait then gives status -1.
    ChildProgram(const std::filesystem::path& folder, const std::filesystem::path& exe,
                 const std::vector<std::string>& args, const EnvironmentChanges& env = {});
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    // Waits for a child that was never waited for.
    ~ChildProgram();

    // Waits for it to end; once.
    Outcome Wait();

  private:
    TempDataDir output_;
    pid_t pid_ = 0;
    bool started_ = false;
    bool waited_ = false;
};

// Starts the program and waits for it.
inline Outcome RunProgram(const std::filesystem::path& folder, const std::filesystem::path& exe,
                          const std::vector<std::string>& args,
                          const EnvironmentChanges& env = {}) {
    return ChildProgram(folder, exe, args, env).Wait();
}

}  // namespace testing_support
