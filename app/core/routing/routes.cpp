/*
 * Builds the app's locations as strings, so callers need not know the path layout or the escaping.
 * Free text passes through pathComponent or queryComponent before it is joined, while numbers and
 * fixed words go in as they are. The builders check no rights and do not look up whether the
 * target exists; isTab goes the other way and reads a finished location.
 */
#include "app/core/routing/routes.h"

#include <QUrl>

namespace Routes {

// Encodes the UTF-8 bytes and leaves just letters, digits and "-._~" as they are, so the result is
// plain ASCII and fromLatin1 loses nothing: "a/b c" becomes "a%2Fb%20c". Encode once, since a
// second pass would turn "%2F" into "%252F".
QString pathComponent(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
QString queryComponent(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// When the id falls back to the list, the entry is dropped with it.
QString debt(const QString& id, const std::optional<QString>& entryId) {
    // "/debts/new" is the create form: an id that spells a literal segment (or none) opens the list instead.
    if (id.isEmpty() || id == QLatin1String("new")) return QStringLiteral("/debts");
    // The id "7" with entry "a+b" gives "/debts/7?entry=a%2Bb".
    QString location = QStringLiteral("/debts/") + pathComponent(id);
    if (entryId) location += QStringLiteral("?entry=") + queryComponent(*entryId);
    return location;
}
QString userProfile(const QString& username) { return QStringLiteral("/users/") + pathComponent(username); }
QString claimInvitation(const QString& code) { return QStringLiteral("/c/") + pathComponent(code); }
QString changeRequest(const QString& id) { return QStringLiteral("/requests/") + pathComponent(id); }
QString reschedule(const QString& debtId) {
    return QStringLiteral("/debts/") + pathComponent(debtId) + QStringLiteral("/reschedule");
}
QString editDebt(const QString& debtId) {
    return QStringLiteral("/debts/") + pathComponent(debtId) + QStringLiteral("/edit");
}
QString receipt(const QString& entryId) { return QStringLiteral("/receipts/") + pathComponent(entryId); }
QString paymentQr(const QString& id) { return QStringLiteral("/payment-qr/") + pathComponent(id); }
QString payByQr(const QString& token) { return QStringLiteral("/pq/") + pathComponent(token); }
QString debtTransfer(const QString& id) { return QStringLiteral("/debt-transfers/") + pathComponent(id); }
// The encoding keeps a name from adding parameters: 5 and "A&B" give "/debts?friend=5&name=A%26B".
QString debtsWith(qint64 userId, const QString& name) {
    return QStringLiteral("/debts?friend=") + QString::number(userId) + QStringLiteral("&name=") + queryComponent(name);
}
QString customer(qint64 userId) { return QStringLiteral("/friends/customers/") + QString::number(userId); }
// "USD" with lender true gives "/debts?currency=USD&role=lender&status=active"; the status is
// fixed, so the list opens on active debts.
QString debtsOwed(const QString& currencyCode, bool lender) {
    return QStringLiteral("/debts?currency=") + queryComponent(currencyCode) + QStringLiteral("&role=") +
           (lender ? QStringLiteral("lender") : QStringLiteral("borrower")) + QStringLiteral("&status=active");
}
QString report(const QString& apiName) { return QStringLiteral("/profile/reports/") + pathComponent(apiName); }
QString newDebt() { return QStringLiteral("/debts/new"); }
QString qr(const QString& tab) { return QStringLiteral("/qr?tab=") + queryComponent(tab); }
QString notifications() { return QStringLiteral("/notifications"); }
QString editProfile() { return QStringLiteral("/profile/edit"); }

// Compares the whole path, so "/debts?friend=5" is a tab and "/debts/7" is not.
bool isTab(const QString& location) {
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    return path == QLatin1String("/home") || path == QLatin1String("/debts") || path == QLatin1String("/friends") ||
           path == QLatin1String("/profile");
}

}  // namespace Routes
