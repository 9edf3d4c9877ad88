// The licences page lists every library the build links, each with its licence text, after the fonts.
#include "app/core/startup/boot.h"
#include "app/features/profile/presentation/about_screen.h"

#include <gtest/gtest.h>

// Fills the licence list and reads the page's rows into two views, the order of the packages and a
// lookup of their texts, then searches each library's text for a phrase typical of its licence.
TEST(Licenses, EveryLinkedLibraryIsListedWithItsText) {
    registerFontLicenses();
    LicensesScreenModel model;
    QHash<QString, QString> texts;
    QStringList order;
    for (const LicenseRow& row : model.entries()) {
        texts.insert(row.package, row.text);
        order << row.package;
    }
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), QStringLiteral("Vazirmatn"));
    const std::pair<const char*, const char*> libraries[] = {
        {"Qt 6", "GNU LESSER GENERAL PUBLIC LICENSE"},
        {"QCoro", "MIT"},
        {"QtKeychain", "BSD"},
        {"libqrencode", "LGPL"},
        {"ZXing", "Apache License"},
        {"nlohmann-json", "Permission is hereby granted"},
        {"md4c", "Permission is hereby granted"},
        {"SQLite", "public domain"},
    };
    for (const auto& [name, licence] : libraries) {
        // A library that is not listed gives an empty text here, and that contains none of the
        // phrases, so a missing entry fails the check just as a wrong text does.
        const QString text = texts.value(QString::fromLatin1(name));
        EXPECT_TRUE(text.contains(QString::fromLatin1(licence), Qt::CaseInsensitive))
            << name << ": " << text.left(200).toStdString();
    }
    EXPECT_TRUE(texts.value(QStringLiteral("Qt 6")).contains(QStringLiteral("replace the Qt libraries")));
}
