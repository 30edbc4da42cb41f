/*
 * Covers small helpers: the user count, the scratch lists, the shared string builder, and the
 * sizes and digests of files. The lists and the builder are static and shared by their callers, so
 * what one leaves behind stays until something clears it.
 */
#include <climits>
#include <string>

#include <gmock/gmock.h>

#include "base/file.h"
#include "core/utility/cs_string_builder.h"
#include "core/utility/reference.h"
#include "core/utility/temp_data.h"
#include "core/utility/utility_frame.h"
#include "support/temp_folder.h"
#include "tables/text/cs_string.h"

namespace qv {
namespace {

// Two retains and three releases leave -1, which still counts as unused. A retain at INT_MAX must
// wrap to INT_MIN.
TEST(Numbers, AUserCountIsUnusedAtZeroAndBelow) {
    const auto users = New<Reference>();
    EXPECT_TRUE(users->UnUsed());
    users->Retain();
    users->Retain();
    users->Release();
    EXPECT_FALSE(users->UnUsed());
    users->Release();
    users->Release();
    EXPECT_EQ(users->Count, -1);
    EXPECT_TRUE(users->UnUsed());
    users->Count = INT_MAX;
    users->Retain();
    EXPECT_EQ(users->Count, INT_MIN);
}

TEST(Texts, TheScratchListsAreAllEmptiedAtOnce) {
    TempData::IntList->Add(1);
    TempData::LongList->Add(2);
    TempData::FloatList->Add(3);
    TempData::StringList->Add("a");
    TempData::V3List->Add({1, 2, 3});
    TempData::V2List->Add({1, 2});
    TempData::V2IntList->Add({1, 2});
    TempData::ClearAll();
    EXPECT_EQ(TempData::IntList->Count() + TempData::LongList->Count() + TempData::FloatList->Count() +
                  TempData::StringList->Count() + TempData::V3List->Count() + TempData::V2List->Count() +
                  TempData::V2IntList->Count(),
              0);
}

// A null value adds no text, so the three values append "1二". Combining no pieces returns before
// it touches the builder, which is why the old text survives; combining "x" and "y" clears it
// first and gives "xy" alone.
TEST(Texts, TheSharedBuilderKeepsItsTextUntilItsNextUserClearsIt) {
    const Value values[] = {1, nullptr, "二"};
    CSStringBuilder::Append("a", "b")->Append(Value(true));
    CSStringBuilder::Append(values);
    EXPECT_EQ(CSString::CombineString({}), "");
    EXPECT_EQ(CSStringBuilder::ToString(), "abTrue1二");
    const std::string pieces[] = {"x", "y"};
    EXPECT_EQ(CSString::CombineString(pieces), "xy");

    const auto spare = CSStringBuilder::GetSB();
    // A builder put back is emptied and is the next one handed out.
    CSStringBuilder::PutSB(*spare->Append(values[0]));
    EXPECT_EQ(CSStringBuilder::GetSB(), spare);
    EXPECT_EQ(spare->Length(), 0);
    CSStringBuilder::Clear();
}

TEST(Texts, SizesAndDigestsOfFiles) {
    // A negative size counts as nothing, and each unit is 1,024 of the one before: 1,536 / 1,024 =
    // 1.50 KB. GB is the largest unit, so 2^41 bytes give 2048.00 GB.
    const std::pair<std::int64_t, const char*> sizes[] = {
        {-1, "0 B"}, {1023, "1023.00 B"}, {1536, "1.50 KB"}, {1 << 20, "1.00 MB"}, {1LL << 41, "2048.00 GB"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(UtilityFrame::FormatBytes(bytes), text);

    const test::TempFolder folder;
    const std::string path = folder.Path() + "/file";
    // A file that does not exist gives an empty digest rather than an error.
    EXPECT_EQ(UtilityFrame::GetMD5HashFromFile(path), "");
    ReplaceFile(path, "abc");
    EXPECT_EQ(UtilityFrame::GetMD5HashFromFile(path), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace qv
