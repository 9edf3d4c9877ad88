#pragma once
// The error texts of the active catalog (plain or digit-shaping); server texts are shaped with displayDigits.
#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/l10n/numerals.h"
#include "app/core/network/error_texts.h"

class CatalogErrorTexts : public ErrorTexts {
public:
    explicit CatalogErrorTexts(const AppLocalizations& catalog) : l_(catalog) {}
    QString errorNetwork() const override { return l_.errorNetwork(); }
    QString errorTimeout() const override { return l_.errorTimeout(); }
    QString errorUnknown() const override { return l_.errorUnknown(); }
    QString errorTooManyRequests(int seconds) const override { return l_.errorTooManyRequests(seconds); }
    QString errorStaleVersion() const override { return l_.errorStaleVersion(); }
    QString errorSessionExpired() const override { return l_.errorSessionExpired(); }
    QString errorSecureStorage() const override { return l_.errorSecureStorage(); }
    QString displayDigits(const QString& text) const override { return ::displayDigits(text); }

private:
    const AppLocalizations& l_;
};
