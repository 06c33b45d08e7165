/*
 * Starts a child process with posix_spawn and later collects its exit status and captured output.
 * The constructor builds the environment and argument arrays, points standard output and error at
 * two files in the object's own temporary folder, and records whether the spawn worked. Wait reaps
 * the child and only then reads both files; the destructor calls it if nobody has.
 */
#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ChildProgram::ChildProgram(const std::filesystem::path& folder, const std::filesystem::path& exe,
                           const std::vector<std::string>& args, const EnvironmentChanges& env) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // An inherited entry is dropped when `env` names its variable, whether to replace or to
        // unset it: "PATH=/bin" goes if `env` has PATH.
        if (!env.count(variable.substr(0, variable.find('=')))) environment.push_back(variable);
    }
    for (const auto& [name, value] : env)
        if (value) environment.push_back(name + "=" + *value);
    std::vector<char*> envp;
    // These pointers lead into the strings of `environment`, so that vector must stay unchanged
    // until the spawn.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::vector<std::string> words{exe.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const std::filesystem::path out = output_.File("out"), err = output_.File("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Changes the directory in the child only; this process keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const int spawned =
        ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    started_ = spawned == 0;
    if (!started_) ADD_FAILURE() << "cannot start " << exe;
}

ChildProgram::~ChildProgram() {
    if (started_ && !waited_) Wait();
}

Outcome ChildProgram::Wait() {
    Outcome run;
    if (!started_ || waited_) return run;
    // Set before the wait so the pid is reaped once; a later call returns the default Outcome,
    // status -1.
    waited_ = true;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(output_.File("out"));
    run.err = ReadText(output_.File("err"));
    return run;
}

}  // namespace testing_support
