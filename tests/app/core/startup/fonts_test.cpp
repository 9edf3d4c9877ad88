#include "app/core/startup/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QResource>
#include <gtest/gtest.h>

namespace {

// The faces are registered from the resources' bytes in place: every weight is there and its glyphs come out of
// that data (a face registered from a wrong or empty buffer has a name and no glyphs, or no name at all).
TEST(BundledFonts, EveryFaceRegistersAndDrawsFromTheResources) {
    loadBundledFonts();

    const QStringList styles = QFontDatabase::styles(QStringLiteral("Vazirmatn"));
    for (const char* style : {"Regular", "Medium", "SemiBold", "Bold", "Light"})
        EXPECT_TRUE(styles.contains(QLatin1String(style))) << style << " in " << styles.join(u", ").toStdString();

    struct Case {
        const char* family;
        int weight;
        char32_t character;
    };
    const Case cases[] = {
        {"Vazirmatn", QFont::Normal, U'\u06A9'},  // Kurdish keheh
        {"Vazirmatn", QFont::Bold, U'\u06D5'},    // Kurdish ae
        {"Vazirmatn", QFont::Light, U'7'},
        {"Material Design Icons", QFont::Normal, U'\U000F0004'},  // an icon of the set's private-use plane
    };
    for (const Case& c : cases) {
        QFont font(QString::fromLatin1(c.family));
        font.setWeight(QFont::Weight(c.weight));
        font.setPixelSize(24);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid()) << c.family;
        EXPECT_EQ(raw.familyName(), QString::fromLatin1(c.family));
        const QString text = QString::fromUcs4(&c.character, 1);
        const auto glyphs = raw.glyphIndexesForString(text);
        ASSERT_EQ(glyphs.size(), 1) << c.family;
        EXPECT_NE(glyphs.first(), 0u) << c.family << " has no glyph for U+" << std::hex << uint(c.character);
        EXPECT_FALSE(raw.pathForGlyph(glyphs.first()).isEmpty()) << c.family;
    }
}

// Stored compressed, a face would be copied whole onto the heap at every start instead of read in place.
TEST(BundledFonts, FacesAreStoredUncompressed) {
    for (const char* path :
         {":/assets/fonts/vazirmatn/Vazirmatn-Regular.ttf", ":/assets/fonts/icons/materialdesignicons-webfont.ttf"}) {
        const QResource resource(QString::fromLatin1(path));
        ASSERT_TRUE(resource.isValid()) << path;
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << path;
    }
}

}  // namespace
