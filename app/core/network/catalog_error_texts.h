/*
 * Adapts the catalog to the ErrorTexts interface, so that error display code needs no knowledge of
 * the catalog's groups. Each call asks the catalog anew and nothing is cached here.
 */
#pragma once
// The error texts of the active catalog (plain or digit-shaping); server texts are shaped with displayDigits.
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/network/error_texts.h"

class CatalogErrorTexts : public ErrorTexts {
public:
    explicit CatalogErrorTexts(const AppLocalizations& catalog) : l_(catalog) {}
    QString errorNetwork() const override { return l_.frameTexts().errorNetwork(); }
    QString errorTimeout() const override { return l_.frameTexts().errorTimeout(); }
    QString errorUnknown() const override { return l_.frameTexts().errorUnknown(); }
    QString errorTooManyRequests(int seconds) const override { return l_.frameTexts().errorTooManyRequests(seconds); }
    QString errorStaleVersion() const override { return l_.frameTexts().errorStaleVersion(); }
    QString errorSessionExpired() const override { return l_.accountsTexts().errorSessionExpired(); }
    QString errorSecureStorage() const override { return l_.frameTexts().errorSecureStorage(); }
    // The leading "::" reaches the free function; without it the method would call itself without
    // end.
    QString displayDigits(const QString& text) const override { return ::displayDigits(text); }

private:
    // Held by reference, not copied: the catalog must outlive this object.
    const AppLocalizations& l_;
};
