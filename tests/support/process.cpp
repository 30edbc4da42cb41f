#include "support/process.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/file.h"

namespace qv::test {
namespace {

constexpr const char* kAloneVariable = "QV_TEST_ALONE";

}  // namespace

Process::Process(const std::vector<std::string>& command) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    mPipe = ends[0];

    std::vector<char*> words;
    words.reserve(command.size() + 1);
    for (const std::string& word : command) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    const int failure = posix_spawn(&mId, words.front(), &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failure) throw std::system_error(failure, std::generic_category(), command.front());
}

Process::~Process() {
    Signal(SIGKILL);
    if (mId != 0) waitpid(mId, nullptr, 0);
    close(mPipe);
}

Process Process::Client(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), JoinPath(ExecutableFolder(), "quorvane"));
    return Process(arguments);
}

bool Process::WaitForOutput(std::string_view text) {
    while (mOutput.find(text) == std::string::npos) {
        if (!ReadMore()) return false;
    }
    return true;
}

void Process::Signal(int number) const {
    if (mId != 0) kill(mId, number);
}

int Process::Wait() {
    while (ReadMore()) {
    }
    if (int status = 0; mId != 0 && waitpid(std::exchange(mId, 0), &status, 0) > 0) {
        mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return mExitCode;
}

bool Process::ReadMore() {
    char buffer[4096];
    const ssize_t count = TEMP_FAILURE_RETRY(read(mPipe, buffer, sizeof buffer));
    if (count > 0) mOutput.append(buffer, count);
    return count > 0;
}

bool InAProcessOfItsOwn() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    if (const char* alone = getenv(kAloneVariable); alone && alone == name) return true;

    setenv(kAloneVariable, name.c_str(), 1);
    Process child({"/proc/self/exe", "--gtest_filter=" + name});
    unsetenv(kAloneVariable);
    const int exitCode = child.Wait();
    EXPECT_EQ(exitCode, 0) << child.Output();
    EXPECT_THAT(child.Output(), testing::HasSubstr("[  PASSED  ] 1 test.")) << "The test ran there.";
    return false;
}

}  // namespace qv::test
