#pragma once

#include <string>

namespace qv {

/// The native calls that led to some point. Capturing is cheap; names are looked up only when the text is asked for.
class StackTrace {
public:
    /// Starts at the caller, less its `skip` innermost calls.
    static StackTrace Capture(int skip = 0);

    /// One call to a line, innermost first.
    std::string ToString() const;

private:
    static constexpr int kMaxDepth = 32;

    void* mAddresses[kMaxDepth] = {};
    int mFirst = 0;
    int mEnd = 0;
};

/// The source form of a symbol or `type_info` name; the name itself if it has none.
std::string Demangle(const char* name);

}  // namespace qv
