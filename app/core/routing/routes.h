#pragma once
// Path builders for every in-app navigation (the routes and their data keys are the product's tables).
#include <QString>
#include <optional>

namespace Routes {

// Each path component and query value is percent-encoded (a "+" as %2B, a "/" as %2F), so a value never changes
// which route matches.
QString pathComponent(const QString& value);
QString queryComponent(const QString& value);

// The debt's page; an empty id or one equal to a literal segment beside it ("new") gives the debts list.
QString debt(const QString& id, const std::optional<QString>& entryId = std::nullopt);
QString userProfile(const QString& username);
QString claimInvitation(const QString& code);
QString changeRequest(const QString& id);
QString reschedule(const QString& debtId);
QString editDebt(const QString& debtId);
QString receipt(const QString& entryId);
QString paymentQr(const QString& id);
QString payByQr(const QString& token);
QString debtTransfer(const QString& id);
QString debtsWith(qint64 userId, const QString& name);
QString customer(qint64 userId);
QString debtsOwed(const QString& currencyCode, bool lender);
QString report(const QString& apiName);
QString newDebt();
// The QR page on one of its tabs ("mine" or "scan").
QString qr(const QString& tab);
QString notifications();
QString editProfile();
// The location's path (without query) is one of the four tabs.
bool isTab(const QString& location);

}  // namespace Routes
