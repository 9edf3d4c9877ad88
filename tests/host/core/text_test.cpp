/*
 * Checks the conversions between UTF-8 and UTF-16 and the cutting of UTF-16 text. Malformed input
 * gives an empty result for the whole text, while overlong input is shortened.
 */
#include "host/core/text.h"

#include <gtest/gtest.h>

using namespace host;

TEST(HostText, ConvertsBothWays) {
    const std::string utf8 =
        "Kivora \xDA\xA9\xDB\x8C\xDA\xA4\xDB\x86\xD8\xB1\xD8\xA7 \xF0\x9F\x98\x80";  // Kurdish + emoji
    const std::u16string wide = Utf8ToWide(utf8);
    ASSERT_FALSE(wide.empty());
    // The emoji U+1F600 becomes the pair D83D DE00, so the low half comes last.
    EXPECT_EQ(wide.back(), u'\xDE00');
    EXPECT_EQ(WideToUtf8(wide), utf8);
    EXPECT_EQ(WideToUtf8(wide.c_str()), utf8);
}

TEST(HostText, RefusalGivesEmpty) {
    // Overlong forms, an encoded surrogate, a value above U+10FFFF, a cut sequence after good
    // text, a lone continuation byte and an impossible byte.
    const char* badUtf8[] = {"\xC0\xAF",   "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "ok\xE2\x82", "\x80",         "\xFF"};
    for (const char* s : badUtf8) EXPECT_TRUE(Utf8ToWide(s).empty()) << s;
    const std::u16string loneHigh = u"a\xD83D", loneLow = u"\xDE00z", swapped = u"\xDE00\xD83D";
    for (const auto& s : {loneHigh, loneLow, swapped}) EXPECT_TRUE(WideToUtf8(s).empty());
    EXPECT_TRUE(WideToUtf8(nullptr).empty());
    EXPECT_TRUE(Utf8ToWide("").empty());
}

TEST(HostText, WideInputIsReadUpToTheCap) {
    std::u16string longText(kMaxWideUnits + 10, u'x');
    EXPECT_EQ(WideToUtf8(longText.c_str()).size(), kMaxWideUnits);
    EXPECT_EQ(WideToUtf8(longText).size(), kMaxWideUnits);
    // The cap can split a pair: the half left over is refused like any other lone surrogate.
    std::u16string split(kMaxWideUnits - 1, u'x');
    // The high half takes the last unit under the cap and the low half falls outside.
    split += u"\xD83D\xDE00";
    EXPECT_TRUE(WideToUtf8(split.c_str()).empty());
}

TEST(HostText, CutsKeepSurrogatePairsWhole) {
    EXPECT_EQ(CutUtf16(u"abc", 5), u"abc");
    // The limit counts UTF-16 units, so an emoji takes two.
    EXPECT_EQ(CutUtf16(u"abcdef", 3), u"abc");
    EXPECT_EQ(CutUtf16(u"ab\xD83D\xDE00", 3), u"ab");
    EXPECT_EQ(CutUtf16(u"ab\xD83D\xDE00", 4), u"ab\xD83D\xDE00");
    EXPECT_EQ(CutUtf16(u"a\xD83D\xDE00z", 3), u"a\xD83D\xDE00");
}
