/*
 * Checks that a name from outside becomes a usable file name: unsuitable characters turn into
 * underscores, an empty stem gets a default, and overlong stems are shortened without making two
 * names equal.
 */
#include "app/core/utils/safe_file_name.h"

#include <gtest/gtest.h>

TEST(SafeFileName, OutsideNamesBecomeNamesEveryFileSystemTakes) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"R-17.pdf", "R-17.pdf"}, {"../up/R 1", ".._up_R_1"},
        {"رسید.pdf", "____.pdf"}, {"", "document"},
        {".pdf", "document.pdf"}, {"CON", "_CON"},
        {"nul.pdf", "_nul.pdf"},  {"com1.tar.gz", "_com1.tar.gz"},
        {"LPT9", "_LPT9"},        {"CONSOLE", "CONSOLE"},
        {"COM10", "COM10"},       {"R-1.", "R-1_"},
        {"R-1 ", "R-1_"},         {"..", "__"},
    };
    // Reserved device names are matched without regard to case and up to the first dot, so
    // com1.tar.gz gets a prefix while COM10 and CONSOLE don't.
    for (const auto& c : cases) EXPECT_EQ(safeFileName(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(safeFileName("", "receipt"), "receipt");
}

TEST(SafeFileName, ALongStemKeepsItsStartAndAHashOfTheWhole) {
    const QString a = QString(300, u'7') + QStringLiteral(".pdf");
    const QString b = QString(299, u'7') + QStringLiteral("8.pdf");
    const QString shortA = safeFileName(a);
    EXPECT_EQ(shortA.size(), kSafeStemLength + 4);
    EXPECT_TRUE(shortA.startsWith(QString(40, u'7'))) << shortA.toStdString();
    EXPECT_TRUE(shortA.endsWith(".pdf"));
    // The two names differ only in the 300th character, which is cut off; the hash keeps them
    // apart.
    EXPECT_NE(shortA, safeFileName(b));
    EXPECT_EQ(shortA, safeFileName(a));
    EXPECT_EQ(safeFileName(QString(kSafeStemLength, u'x')), QString(kSafeStemLength, u'x'));
}
