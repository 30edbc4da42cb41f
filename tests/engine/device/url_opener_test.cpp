/*
 * Checks how paths turn into file URLs, what reaches the opener, and that the clipboard works
 * without a window.
 */
#include "engine/device/url_opener.h"

#include <gmock/gmock.h>

namespace qv::engine {
namespace {

TEST(UrlOpenerTest, AFileBecomesOneEncodedUrlThatReachesTheOpenerWhole) {
    EXPECT_EQ(UrlOpener::FileUrl("/tmp/a b;rm -rf ~/`x`$(y).txt"),
              "file:///tmp/a%20b%3Brm%20-rf%20~/%60x%60%24%28y%29.txt");
    EXPECT_EQ(UrlOpener::FileUrl("/数据/报告.md"), "file:///%E6%95%B0%E6%8D%AE/%E6%8A%A5%E5%91%8A.md");

    std::vector<std::string> opened;
    // The hook is static and this lambda refers to a local vector, so it is cleared again before
    // the test ends.
    UrlOpener::redirect = [&](const std::string& url) { opened.push_back(url); };
    UrlOpener::OpenFile("/tmp/x y");
    UrlOpener::redirect = nullptr;
    EXPECT_THAT(opened, testing::ElementsAre("file:///tmp/x%20y"));
}

TEST(ClipboardTest, WithoutAWindowTheTextStaysInTheProcess) {
    Clipboard::text("复制 COPY");
    EXPECT_EQ(Clipboard::text(), "复制 COPY");
}

}  // namespace
}  // namespace qv::engine
