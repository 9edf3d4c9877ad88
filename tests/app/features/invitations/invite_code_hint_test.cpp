// The invite-code sheet's hint: its example code reads left to right inside a right-to-left sentence, with its
// digits in the chosen style.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/digit_localizations.h"
#include "app/core/l10n/generated/l10n_invitations_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/features/invitations/presentation/invite_sheets.h"

#include <gtest/gtest.h>

namespace {

const QString lri(QChar(0x2066)), pdi(QChar(0x2069));

struct EasternDigits {
    EasternDigits() { DisplayDigits::current = Numerals::eastern; }
    ~EasternDigits() { DisplayDigits::current = Numerals::western; }
};

TEST(InviteCodeHint, EachCodeIsIsolatedLeftToRightWithItsDigitsInTheChosenStyle) {
    EasternDigits eastern;
    const struct {
        const char* language;
        bool easternDigits;
        QString example;
    } cases[] = {
        {"ar", true, QString::fromUtf8("KV-٧K٣M٩P")},
        {"ckb", true, QString::fromUtf8("KV-٧K٣M٩P")},
        {"ar", false, QStringLiteral("KV-7K3M9P")},
        {"en", false, QStringLiteral("KV-7K3M9P")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.easternDigits ? " eastern" : " western"));
        DisplayDigits::current = c.easternDigits ? Numerals::eastern : Numerals::western;
        const auto plain = lookupAppLocalizations(QString::fromLatin1(c.language));
        const DigitLocalizations shaped(plain);
        const QString hint = inviteCodeHint(c.easternDigits ? static_cast<const AppLocalizations&>(shaped) : *plain);
        EXPECT_TRUE(hint.contains(lri + c.example + pdi)) << hint.toStdString();
        EXPECT_TRUE(hint.contains(lri + QStringLiteral("KV-") + pdi)) << hint.toStdString();
        // Nothing of the sentence is lost or doubled: without the marks it is the catalog's text.
        EXPECT_EQ(QString(hint).remove(lri).remove(pdi), c.easternDigits ? shaped.invitationsTexts().inviteCodeHint()
                                                                         : plain->invitationsTexts().inviteCodeHint());
        EXPECT_EQ(hint.count(lri), 2);
        EXPECT_EQ(hint.count(pdi), 2);
    }
}

}  // namespace
