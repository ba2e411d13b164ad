// Cache file names of picture addresses.
#include <gtest/gtest.h>

#include <string>

#include "promote/PictureCacheName.h"

namespace {

TEST(PictureCacheName, HashesTheUtf16UnitsOfTheAddressInPairs) {
    const struct {
        std::string url;
        const char* name;
    } cases[] = {
        {"abc", "1099313834"},
        {"", "371857150"},
        {"a", "372029373"},     // odd length: the walk ends after a's update
        {"abcd", "-1664220650"},  // negative numbers keep their sign
        {"http://127.0.0.1:8080/icon.png", "-823936664"},
        {"caf\xc3\xa9", "-1758328799"},              // one UTF-16 unit for é
        {"\xf0\x9f\x98\x80x", "1131360249"},         // a surrogate pair for the emoji
        {std::string("ab\0cd", 5), "1093630535"},    // a unit of 0 ends the walk: the same as "ab"
        {"ab", "1093630535"},
    };
    for (const auto& c : cases) EXPECT_EQ(promote::cacheName(c.url), c.name) << c.url;
}

TEST(PictureCacheName, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(promote::toUtf16("a\xff" "b"), std::u16string(u"a\uFFFDb"));
    EXPECT_EQ(promote::toUtf16("\xe2\x82"), std::u16string(u"\uFFFD"));
    EXPECT_EQ(promote::toUtf16("\xc0\xaf"), std::u16string(u"\uFFFD")) << "overlong forms are not accepted";
}

}  // namespace
