#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

/// Another program, with its standard output and error captured together. It is killed if it outlives this.
class Process {
public:
    /// The first word is the program's path.
    explicit Process(const std::vector<std::string>& command);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// The built client, with these arguments.
    static Process Client(std::vector<std::string> arguments);

    /// Reads on until the output holds the text; false if the program ends first.
    [[nodiscard]] bool WaitForOutput(std::string_view text);
    void Signal(int number) const;
    /// Waits for the end, and gives the exit code, or 128 plus the number of the signal that killed it.
    int Wait();

    /// What has been read so far; after `Wait`, all of it.
    const std::string& Output() const { return mOutput; }

private:
    bool ReadMore();

    int mId = 0;
    int mPipe = -1;
    int mExitCode = 0;
    std::string mOutput;
};

/// For a test of what a library reads once a process: true in a fresh process of the test binary that runs only the
/// current test, where the test goes on. Elsewhere it runs that process, fails the test unless it passed there, and
/// gives false.
[[nodiscard]] bool InAProcessOfItsOwn();

}  // namespace qv::test
