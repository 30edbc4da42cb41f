/*
 * Points the standard error descriptor at a temporary file, then restores it and copies the text
 * back. If that cannot be set up, `mHeld` stays null and output flows as usual.
 */
#include "engine/audio/held_error_output.h"

#include <algorithm>
#include <string>
#include <utility>

#include <unistd.h>

namespace qv::engine {

HeldErrorOutput::HeldErrorOutput() {
    // Text buffered earlier must not end up in the file.
    std::fflush(stderr);
    mHeld = std::tmpfile();
    if (!mHeld) return;
    mStandardError = dup(STDERR_FILENO);
    if (mStandardError < 0 || dup2(fileno(mHeld), STDERR_FILENO) < 0) {
        if (mStandardError >= 0) close(mStandardError);
        mStandardError = -1;
        std::fclose(std::exchange(mHeld, nullptr));
    }
}

HeldErrorOutput::~HeldErrorOutput() {
    Release();
}

void HeldErrorOutput::Release(std::initializer_list<std::string_view> dropped) {
    // Makes a second release, such as the destructor's, do nothing.
    if (!mHeld) return;
    std::fflush(stderr);
    dup2(mStandardError, STDERR_FILENO);
    close(mStandardError);
    std::rewind(mHeld);
    std::string line;
    for (int c = 0; (c = std::fgetc(mHeld)) != EOF;) {
        line += static_cast<char>(c);
        if (c != '\n') continue;
        const auto startsLine = [&](std::string_view start) { return line.starts_with(start); };
        if (std::none_of(dropped.begin(), dropped.end(), startsLine)) std::fputs(line.c_str(), stderr);
        line.clear();
    }
    // A last line without a newline is written whatever it starts with.
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    std::fclose(std::exchange(mHeld, nullptr));
}

}  // namespace qv::engine
