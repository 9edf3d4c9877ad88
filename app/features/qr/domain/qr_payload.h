#pragma once
// What the QR codes and product links carry: one reader for every scanned text and outside link, giving one of five
// kinds or nothing. Pure.
#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

struct PersonQr {
    QString token;
};
struct PaymentQr {
    QString token;
};
struct InviteQr {
    QString code;  // canonical, "KV-" and six characters
};
struct DebtLinkQr {
    QString token;
};
struct DebtReferenceQr {
    QString reference;  // upper case
};
using QrTarget = std::variant<PersonQr, PaymentQr, InviteQr, DebtLinkQr, DebtReferenceQr>;

// The in-app path that opens a target: its prefix and the held text, which every pattern keeps free of characters
// that would need encoding.
QString location(const QrTarget& target);

// Never fails: anything unreadable gives none.
std::optional<QrTarget> parseQrTarget(const QString& text);

// For a link from outside (one with a scheme): the location of its target; a debt reference, an unknown payload or
// an in-app path gives none.
std::optional<QString> qrDeepLinkLocation(const QUrl& uri);

// A host that product links may use: the default web host, the build's web host, or either's "www." form (lower
// case compared; no other sub-domain or suffix).
bool isKivoraWebHost(const QString& host);
