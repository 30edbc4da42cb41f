/*
 * Checks that ReadMapBytes gives the file's length if the whole file went into the buffer, and 0
 * in the failing cases: too small a buffer, no file, a folder, no buffer, or an early end.
 */
#include "resources/utility_file.h"

#include <gtest/gtest.h>

#include "base/file.h"
#include "support/temp_folder.h"

namespace qv::test {
namespace {

TEST(UtilityFileTest, AWholeFileIsReadOnlyIntoABufferThatHoldsIt) {
    TempFolder folder;
    const std::string path = folder / "m.bytes";
    File::Create(path).Write(AsBytes("cells"));
    struct Case {
        std::string path;
        int bufferLength;
        int result;
    };
    for (const Case& read : {Case{path, 5, 5}, Case{path, 8, 5}, Case{path, 4, 0}, Case{folder / "none", 8, 0},
                             Case{folder.Path(), 8, 0}}) {
        const auto buffer = New<Bytes>(read.bufferLength);
        EXPECT_EQ(UtilityFile::ReadMapBytes(read.path, buffer), read.result) << read.path << " " << read.bufferLength;
        const std::string expected = read.result > 0 ? "cells" : std::string(5, '\0');
        // A failed read must leave the buffer's zeros alone. Four characters are compared because
        // the smallest buffer holds no more.
        EXPECT_EQ(AsText(buffer->Span()).substr(0, 4), expected.substr(0, 4));
    }
    EXPECT_EQ(UtilityFile::ReadMapBytes(path, nullptr), 0);
}

TEST(UtilityFileTest, AFileThatEndsBeforeItsLengthGivesNothing) {
    // A kernel attribute claims a page and holds a line: its read ends before its stated length.
    const std::string attribute = "/sys/devices/system/cpu/online";
    ASSERT_GE(FileSize(attribute).value_or(0), 64) << "the kernel's attribute files are missing";
    // The buffer has 65536 bytes, so the 0 comes from the early end and not from a lack of room.
    EXPECT_EQ(UtilityFile::ReadMapBytes(attribute, New<Bytes>(1 << 16)), 0);
}

}  // namespace
}  // namespace qv::test
