/*
 * Turns a suspension error into the properties of a QML sheet and waits until that sheet closes.
 * The contacts are read defensively from the error's meta, and one that is absent leaves its
 * properties out altogether. The sheet's rows come back through SuspendedContactLinks, which
 * builds the link and opens it.
 */
#include "app/core/widgets/account_suspended_sheet.h"

#include "app/core/utils/bidi.h"
#include "app/core/utils/links.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"

const QmlFile kAccountSuspendedSheet("Widgets", "AccountSuspendedSheet.qml");

SuspensionContacts supportContacts(const nlohmann::ordered_json& meta) {
    SuspensionContacts contacts;
    if (!meta.is_object()) return contacts;
    const auto support = meta.find("support");
    if (support == meta.end() || !support->is_object()) return contacts;
    // The type is checked before get, which would throw on a number or null; a bad value drops
    // that one contact and keeps the other.
    auto text = [&](const char* key) -> std::optional<QString> {
        const auto it = support->find(key);
        if (it == support->end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    contacts.whatsapp = text("whatsapp");
    contacts.email = text("email");
    return contacts;
}

// The error is taken by value so that it lives in the coroutine's frame and not in the caller's. A
// null context ends the call with no sheet.
QCoro::Task<void> showAccountSuspendedSheet(QObject* context, ApiException error) {
    if (!context) co_return;
    const auto catalog = catalogFor(context);
    const SuspensionContacts contacts = supportContacts(error.meta());
    QVariantMap properties{{QStringLiteral("message"), error.displayMessage(*catalog)}};
    if (contacts.whatsapp) {
        properties.insert(QStringLiteral("whatsapp"), *contacts.whatsapp);
        // Two forms are passed: the raw value for building the link, and a left-to-right isolated
        // one for display, so that right-to-left text around it doesn't reorder it.
        properties.insert(QStringLiteral("whatsappText"), isolateLtr(*contacts.whatsapp));
    }
    if (contacts.email) {
        properties.insert(QStringLiteral("email"), *contacts.email);
        properties.insert(QStringLiteral("emailText"), isolateLtr(*contacts.email));
    }
    co_await showAppSheet<QVariant>(context, kAccountSuspendedSheet, properties);
}

void SuspendedContactLinks::openWhatsapp(const QString& number) { Links::openApp(this, Links::whatsapp(number)); }

void SuspendedContactLinks::openEmail(const QString& address) { Links::openApp(this, Links::email(address)); }
