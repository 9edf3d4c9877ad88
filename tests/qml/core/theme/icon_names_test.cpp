// The generated icon names: each code point the screens drew before they had names is the same glyph under its
// name, each name is the font's own name of its glyph, and every name a QML file writes resolves.
#include "app/core/theme/generated/icon.h"
#include "tests/support/icon_font.h"
#include "tests/support/qml/qml_harness.h"

#include <QDirIterator>
#include <QFile>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// These code points lie above 0xFFFF, so one QChar cannot hold them and the text is a surrogate
// pair. For example, 0xF0349 becomes the two units 0xDB80 and 0xDF49.
QString codeText(char32_t code) { return QString::fromUcs4(&code, 1); }

// Compares glyph indexes in the font, not code points, because the font may map two code points to
// one glyph. The table relies on this: 0xF0130 and 0xF0766 are both listed as
// CheckboxBlankCircleOutline, and each must draw what that name draws.
TEST(IconNames, EveryFormerCodePointIsTheSameGlyphUnderItsName) {
    struct Case {
        char32_t code;
        Icon::Name icon;
    };
    // The code points the QML and C++ wrote by hand, and the names that replace them.
    const Case cases[] = {
        {0xF0004, Icon::Account},
        {0xF0009, Icon::AccountCircle},
        {0xF000E, Icon::AccountMultiple},
        {0xF0013, Icon::AccountOutline},
        {0xF0014, Icon::AccountPlus},
        {0xF0015, Icon::AccountRemove},
        {0xF0019, Icon::AccountSwitch},
        {0xF0020, Icon::Alarm},
        {0xF0026, Icon::Alert},
        {0xF0028, Icon::AlertCircle},
        {0xF002A, Icon::AlertOutline},
        {0xF0032, Icon::Android},
        {0xF0035, Icon::Apple},
        {0xF003C, Icon::Archive},
        {0xF0045, Icon::ArrowDown},
        {0xF004D, Icon::ArrowLeft},
        {0xF0054, Icon::ArrowRight},
        {0xF005D, Icon::ArrowUp},
        {0xF0065, Icon::At},
        {0xF009A, Icon::Bell},
        {0xF009C, Icon::BellOutline},
        {0xF009E, Icon::BellRing},
        {0xF00E6, Icon::Bullhorn},
        {0xF00ED, Icon::Calendar},
        {0xF00F0, Icon::CalendarClock},
        {0xF00F5, Icon::CalendarText},
        {0xF0100, Icon::Camera},
        {0xF0110, Icon::Cart},
        {0xF0113, Icon::CaseSensitiveAlt},
        {0xF0114, Icon::Cash},
        {0xF0116, Icon::CashMultiple},
        {0xF011C, Icon::Cellphone},
        {0xF0128, Icon::ChartBar},
        {0xF012C, Icon::Check},
        {0xF0130, Icon::CheckboxBlankCircleOutline},
        {0xF0133, Icon::CheckboxMarkedCircle},
        {0xF013D, Icon::ChevronDoubleLeft},
        {0xF013E, Icon::ChevronDoubleRight},
        {0xF0140, Icon::ChevronDown},
        {0xF0141, Icon::ChevronLeft},
        {0xF0142, Icon::ChevronRight},
        {0xF0143, Icon::ChevronUp},
        {0xF0150, Icon::ClockOutline},
        {0xF0156, Icon::Close},
        {0xF015A, Icon::CloseCircleOutline},
        {0xF0163, Icon::CloudOutline},
        {0xF018F, Icon::ContentCopy},
        {0xF0192, Icon::ContentPaste},
        {0xF0193, Icon::ContentSave},
        {0xF019E, Icon::Crop},
        {0xF01A5, Icon::Crown},
        {0xF01B4, Icon::Delete},
        {0xF01D8, Icon::DotsHorizontal},
        {0xF01D9, Icon::DotsVertical},
        {0xF01F0, Icon::EmailOutline},
        {0xF0209, Icon::EyeOff},
        {0xF020C, Icon::Facebook},
        {0xF0219, Icon::FileDocument},
        {0xF0224, Icon::FileOutline},
        {0xF0226, Icon::FilePdfBox},
        {0xF0233, Icon::FilterOutline},
        {0xF0236, Icon::FilterVariant},
        {0xF0237, Icon::Fingerprint},
        {0xF0241, Icon::Flash},
        {0xF0243, Icon::FlashOff},
        {0xF024B, Icon::Folder},
        {0xF0279, Icon::FormatListBulleted},
        {0xF02AD, Icon::Google},
        {0xF02D5, Icon::HeartOutline},
        {0xF02D7, Icon::HelpCircle},
        {0xF02DA, Icon::History},
        {0xF02DC, Icon::Home},
        {0xF02E9, Icon::Image},
        {0xF02FD, Icon::InformationOutline},
        {0xF02FE, Icon::Instagram},
        {0xF0306, Icon::Key},
        {0xF0315, Icon::Label},
        {0xF0335, Icon::Lightbulb},
        {0xF0337, Icon::Link},
        {0xF0339, Icon::LinkVariant},
        {0xF033B, Icon::Linkedin},
        {0xF033E, Icon::Lock},
        {0xF0341, Icon::LockOutline},
        {0xF0342, Icon::Login},
        {0xF0343, Icon::Logout},
        {0xF0349, Icon::Magnify},
        {0xF0369, Icon::MessageText},
        {0xF0374, Icon::Minus},
        {0xF0379, Icon::Monitor},
        {0xF0387, Icon::MusicNote},
        {0xF039B, Icon::NoteOutline},
        {0xF03A0, Icon::Numeric},
        {0xF03CC, Icon::OpenInNew},
        {0xF03EB, Icon::Pencil},
        {0xF0415, Icon::Plus},
        {0xF0419, Icon::PlusCircleOutline},
        {0xF0423, Icon::Pound},
        {0xF042A, Icon::Printer},
        {0xF0432, Icon::Qrcode},
        {0xF0433, Icon::QrcodeScan},
        {0xF0449, Icon::ReceiptText},
        {0xF0450, Icon::Refresh},
        {0xF0467, Icon::RotateRight},
        {0xF048A, Icon::Send},
        {0xF0493, Icon::Cog},
        {0xF0497, Icon::ShareVariant},
        {0xF0498, Icon::Shield},
        {0xF04BA, Icon::Sort},
        {0xF04DC, Icon::Store},
        {0xF04FC, Icon::TagOutline},
        {0xF050E, Icon::ThemeLightDark},
        {0xF051B, Icon::TimerOutline},
        {0xF051F, Icon::TimerSand},
        {0xF054D, Icon::UndoVariant},
        {0xF0565, Icon::ShieldCheck},
        {0xF0594, Icon::WeatherNight},
        {0xF059F, Icon::Web},
        {0xF05A3, Icon::Whatsapp},
        {0xF05A8, Icon::WhiteBalanceSunny},
        {0xF05AA, Icon::WifiOff},
        {0xF05B3, Icon::MicrosoftWindows},
        {0xF05B7, Icon::Wrench},
        {0xF05C3, Icon::Youtube},
        {0xF05CA, Icon::Translate},
        {0xF05D6, Icon::AlertCircleOutline},
        {0xF05DF, Icon::CameraOff},
        {0xF05E0, Icon::CheckCircle},
        {0xF05E1, Icon::CheckCircleOutline},
        {0xF0625, Icon::HelpCircleOutline},
        {0xF06A1, Icon::HomeOutline},
        {0xF06B0, Icon::Update},
        {0xF06BC, Icon::AccountEdit},
        {0xF06D0, Icon::EyeOutline},
        {0xF06D1, Icon::EyeOffOutline},
        {0xF0739, Icon::ArrowUpBoldBoxOutline},
        {0xF073A, Icon::Cancel},
        {0xF075A, Icon::Music},
        {0xF0766, Icon::CheckboxBlankCircleOutline},
        {0xF0773, Icon::LockReset},
        {0xF0791, Icon::CheckDecagram},
        {0xF07C7, Icon::Storefront},
        {0xF07F5, Icon::FormTextboxPassword},
        {0xF0801, Icon::AccountPlusOutline},
        {0xF082B, Icon::ImageOff},
        {0xF0849, Icon::AccountGroup},
        {0xF08BB, Icon::CogOutline},
        {0xF0954, Icon::Clock},
        {0xF0976, Icon::ImageOutline},
        {0xF09B8, Icon::ArrowBottomLeftThick},
        {0xF09C6, Icon::ArrowTopRightThick},
        {0xF09D5, Icon::CellphoneArrowDown},
        {0xF09E7, Icon::DeleteOutline},
        {0xF09ED, Icon::TextBoxOutline},
        {0xF0AEC, Icon::AccountMinusOutline},
        {0xF0B0B, Icon::AlphaDBox},
        {0xF0B13, Icon::AlphaLBox},
        {0xF0B1D, Icon::AlphaVBox},
        {0xF0B3D, Icon::Numeric4},
        {0xF0B3F, Icon::Numeric6},
        {0xF0B57, Icon::AccountClockOutline},
        {0xF0B58, Icon::AccountGroupOutline},
        {0xF0B5C, Icon::BackspaceOutline},
        {0xF0C7B, Icon::FaceRecognition},
        {0xF0CB6, Icon::PencilOutline},
        {0xF0CE1, Icon::ArrowUpCircle},
        {0xF0CE5, Icon::AlertDecagramOutline},
        {0xF0D5A, Icon::BellCircle},
        {0xF0D5D, Icon::CameraOutline},
        {0xF0D70, Icon::FaceAgent},
        {0xF0E17, Icon::CalendarMonth},
        {0xF0E44, Icon::Gift},
        {0xF0E8D, Icon::BoomGateArrowUpOutline},
        {0xF0EEF, Icon::FilterMinusOutline},
        {0xF0FB0, Icon::Devices},
        {0xF0FC6, Icon::LockOpenVariant},
        {0xF0FFB, Icon::AccountEditOutline},
        {0xF1094, Icon::TableEye},
        {0xF1179, Icon::FilePhone},
        {0xF11EC, Icon::PlusThick},
        {0xF120E, Icon::ArchiveOutline},
        {0xF1210, Icon::BatteryHeartOutline},
        {0xF1260, Icon::CashMinus},
        {0xF1274, Icon::InboxOutline},
        {0xF13AE, Icon::BookAccountOutline},
        {0xF188F, Icon::HandCoin},
        {0xF1890, Icon::HandCoinOutline},
        {0xF19DC, Icon::ReceiptTextOutline},
    };
    // The font is read from the compiled-in resources. The pixel size plays no part in the
    // comparison, since glyph indexes do not depend on it.
    const QRawFont font(QStringLiteral(":/assets/fonts/icons/materialdesignicons-webfont.ttf"), 24);
    ASSERT_TRUE(font.isValid());
    const QMetaEnum names = QMetaEnum::fromType<Icon::Name>();
    for (const Case& c : cases) {
        // A value that is not in the enum has no key and gives an empty string. The test then
        // stops and prints the code point in hex, as there is no name to print.
        const QString key = QString::fromLatin1(names.valueToKey(c.icon));
        ASSERT_FALSE(key.isEmpty()) << std::hex << uint(c.code);
        // What the handwritten code point draws; the next check asks the same font for the text
        // the enum name produces, and the two lists must be equal.
        const QList<quint32> before = font.glyphIndexesForString(codeText(c.code));
        EXPECT_EQ(font.glyphIndexesForString(Icon::text(c.icon)), before) << key.toStdString();
    }
    // The UTF-16 constant is a separate way to the same text, so it is checked once against the
    // pair built from the code point.
    EXPECT_EQ(QString::fromUtf16(iconUtf16<Icon::Magnify>), codeText(0xF0349));
}

// A name differs from its glyph's only in case and hyphens ("arrow-left" is ArrowLeft), and the glyph is drawn.
TEST(IconNames, EachNameIsTheFontsNameOfItsGlyph) {
    const QMetaEnum names = QMetaEnum::fromType<Icon::Name>();
    // An empty enum would skip the loop and pass without checking a single name.
    ASSERT_GT(names.keyCount(), 0);
    for (int i = 0; i < names.keyCount(); ++i) {
        // Walks the enum by index, so each key is checked under its own spelling, even if two keys
        // were to share a value.
        const QString glyph = test_support::iconGlyphName(Icon::text(Icon::Name(names.value(i))));
        // An empty result means no glyph name was found for this icon; there is nothing to
        // compare, so the test ends with the key that caused it.
        ASSERT_FALSE(glyph.isEmpty()) << names.key(i);
        QString bare = glyph;
        // Dropping the separators leaves only letters and digits: "arrow-left" becomes
        // "arrowleft", which equals ArrowLeft once case is ignored.
        bare.remove(u'-').remove(u'_');
        EXPECT_EQ(bare.compare(QString::fromLatin1(names.key(i)), Qt::CaseInsensitive), 0)
            << names.key(i) << " draws " << glyph.toStdString();
    }
}

// Scans the QML sources as text instead of loading them, so a misspelt name is found even on a
// screen or in a branch that no test opens.
TEST(IconNames, EveryNameInTheQmlResolves) {
    // The sources are read from disk, so the variable must point at the source tree. Without it
    // the test fails at once instead of searching a wrong folder.
    const QString root = qEnvironmentVariable("KIVORA_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty());
    const QMetaEnum names = QMetaEnum::fromType<Icon::Name>();
    // Captures the part after the dot: "Icon.Magnify" gives "Magnify". The word boundary keeps
    // longer identifiers out, so "AppIcon.size" does not match. Comments and strings in a file are
    // searched like code, so a name written there has to resolve as well.
    static const QRegularExpression use(QStringLiteral("\\bIcon\\.([A-Za-z0-9_]+)"));
    int uses = 0;
    // Takes the app folder with all its subfolders and only files ending in .qml.
    QDirIterator it(root + QStringLiteral("/app"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = use.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            bool ok = false;
            // An unknown key returns -1, which could also be a real enum value, so the flag
            // decides and the returned number is ignored.
            names.keyToValue(name.toLatin1().constData(), &ok);
            // Does not stop the test, so one run lists each unresolved name together with the file
            // that uses it.
            EXPECT_TRUE(ok) << file.fileName().toStdString() << ": Icon." << name.toStdString();
            ++uses;
        }
    }
    // Guards the scan itself: a moved folder or a pattern that no longer matches would find
    // nothing and otherwise pass.
    EXPECT_GT(uses, 0);
}

// QML reads the enum through the theme module, as the screens do, by the script's code point or the theme's glyph.
TEST(IconNames, QmlReadsTheEnumThroughTheTheme) {
    qml_support::QmlHarness harness(QSize(100, 100));
    QQmlComponent component(&harness.engine());
    // The component is compiled from memory; the URL is only its identity in error messages and
    // the base for relative addresses. The first property goes through the number of the enum
    // value, the second through the theme's function.
    component.setData(
        "import QtQml\nimport Kivora.Theme\nQtObject {\n"
        "    property string glyph: String.fromCodePoint(Icon.Magnify)\n"
        "    property string themed: Theme.glyph(Icon.Magnify)\n}",
        QUrl(QStringLiteral("memory:/IconProbe.qml")));
    // Imports may still be loading after the data is set. Waiting for the end of loading covers
    // success and failure alike, and creating the object then tells them apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !component.isLoading(); }, 5000));
    // The caller owns a created object. Declared after the harness and the component, it is
    // destroyed before both, while its engine still exists.
    std::unique_ptr<QObject> probe(component.create());
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    // Holds only if the enum value reaches the script as the code point itself, since the script
    // turns that number into text.
    EXPECT_EQ(probe->property("glyph").toString(), codeText(0xF0349));
    EXPECT_EQ(probe->property("themed").toString(), codeText(0xF0349));
}

}  // namespace
