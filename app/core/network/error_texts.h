#pragma once
// The catalog texts that an ApiException's display text is made of. The active catalog implements it;
// until the catalog is wired in, EnglishErrorTexts gives the English texts.
#include <QString>

class ErrorTexts {
public:
    virtual ~ErrorTexts() = default;
    virtual QString errorNetwork() const = 0;
    virtual QString errorTimeout() const = 0;
    virtual QString errorUnknown() const = 0;
    virtual QString errorTooManyRequests(int seconds) const = 0;
    virtual QString errorStaleVersion() const = 0;
    virtual QString errorSessionExpired() const = 0;
    virtual QString errorSecureStorage() const = 0;
    // Digit shaping of server texts, as the active digit setting asks.
    virtual QString displayDigits(const QString& text) const { return text; }
};

class EnglishErrorTexts : public ErrorTexts {
public:
    QString errorNetwork() const override {
        return QStringLiteral("No internet connection. Check your connection and try again.");
    }
    QString errorTimeout() const override { return QStringLiteral("This is taking too long. Please try again."); }
    QString errorUnknown() const override { return QStringLiteral("Something went wrong. Please try again."); }
    QString errorTooManyRequests(int seconds) const override {
        return QStringLiteral("Too many attempts. Please wait %1 seconds.").arg(seconds);
    }
    QString errorStaleVersion() const override {
        return QStringLiteral("This changed while you were looking at it. Please review it again.");
    }
    QString errorSessionExpired() const override { return QStringLiteral("Your session ended. Please sign in again."); }
    QString errorSecureStorage() const override {
        return QStringLiteral(
            "Kivora couldn't keep your sign-in safe on this computer: the system keyring isn't "
            "available. Start or unlock it, then try again.");
    }
};
