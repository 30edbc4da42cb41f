#pragma once

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace qv::engine {

/// Holds back what the process writes to standard error, from any thread, until it is released, and then writes it
/// there after all. The sound library and its ALSA back end write to it directly while they look for a device; without
/// a sound card they say in some ten lines what they did not find, which the client says in one.
class HeldErrorOutput {
public:
    HeldErrorOutput();
    HeldErrorOutput(const HeldErrorOutput&) = delete;
    HeldErrorOutput& operator=(const HeldErrorOutput&) = delete;
    /// Releases what is still held, all of it.
    ~HeldErrorOutput();

    /// Writes what was held, less the lines that start with one of `dropped`. Later calls write nothing.
    void Release(std::initializer_list<std::string_view> dropped = {});

private:
    std::FILE* mHeld = nullptr;
    int mStandardError = -1;
};

}  // namespace qv::engine
