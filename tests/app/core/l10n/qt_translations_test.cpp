// Qt's own dialogs follow the app's language: Qt's Arabic translation, our Kurdish texts, English as Qt has it,
// and the layout direction of the language even when Qt's translation is missing.
#include "app/core/l10n/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace {
QString saveAsTitle() {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return dialog.windowTitle();
}
}  // namespace

TEST(QtTranslations, DialogsSpeakTheLanguageAndReadInItsDirection) {
    ASSERT_TRUE(QFile::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath("qtbase_ar.qm")))
        << "qt6-translations-l10n is not installed";
    struct Case {
        AppLanguage language;
        QString saveAs, cancel;
        Qt::LayoutDirection direction;
    };
    const std::vector<Case> cases = {
        {AppLanguage::ckb, QStringLiteral("پاشەکەوتکردن وەک"), QStringLiteral("هەڵوەشاندنەوە"), Qt::RightToLeft},
        {AppLanguage::en, QStringLiteral("Save As"), QStringLiteral("Cancel"), Qt::LeftToRight},
    };
    {
        QtTranslations translations;
        for (const Case& c : cases) {
            translations.apply(c.language);
            EXPECT_EQ(saveAsTitle(), c.saveAs) << languageCode(c.language).toStdString();
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancel);
            EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
            EXPECT_EQ(QFileDialog().layoutDirection(), c.direction);
        }
        // Arabic is Qt's own: whatever its wording, it is no longer the English one.
        translations.apply(AppLanguage::ar);
        EXPECT_NE(saveAsTitle(), QStringLiteral("Save As"));
        EXPECT_TRUE(saveAsTitle().isRightToLeft());
        EXPECT_EQ(QFileDialog().layoutDirection(), Qt::RightToLeft);
    }
    // Gone with the object that installed them.
    EXPECT_EQ(saveAsTitle(), QStringLiteral("Save As"));

    // No translation where it should be: English words, but still laid out right to left.
    QtTranslations missing(QStringLiteral("/nonexistent"));
    missing.apply(AppLanguage::ar);
    EXPECT_EQ(saveAsTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    missing.apply(AppLanguage::en);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}
