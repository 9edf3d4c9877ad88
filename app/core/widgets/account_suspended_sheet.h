#pragma once
// The sheet that explains a suspended account: the server's message and the support contacts it sent. It changes
// no state; the caller decides what follows.
#include "app/core/network/api_exception.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <nlohmann/json.hpp>
#include <optional>

inline const QString kAccountSuspended = QStringLiteral("ACCOUNT_SUSPENDED");

// The contacts one suspension refusal carries (the app configuration keeps the service's own SupportContacts).
struct SuspensionContacts {
    std::optional<QString> whatsapp;
    std::optional<QString> email;
    bool operator==(const SuspensionContacts&) const = default;
};

// The "support" map of an error's meta: its "whatsapp" and "email" when they are texts. Anything else (no map, a
// value of another type) gives no contact.
SuspensionContacts supportContacts(const nlohmann::ordered_json& meta);

// Opens the sheet for the error on the root overlay; ends when it is closed.
QCoro::Task<void> showAccountSuspendedSheet(QObject* context, ApiException error);

// What the sheet's rows do: open the contact through Links, which shows "Couldn't open it." when nothing opens it
// (the sheet stays open).
class SuspendedContactLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    Q_INVOKABLE void openWhatsapp(const QString& number);
    Q_INVOKABLE void openEmail(const QString& address);
};
