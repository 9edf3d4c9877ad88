/*
 * Reads the bundled JSON array of library licences into a list, keeping the array's order.
 */
#include "app/features/profile/application/library_licenses.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QList<LicenseEntry> libraryLicenses() {
    QFile file(QStringLiteral(":/licenses/libraries.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing resource costs a warning and an empty list, not a failure.
        qWarning().noquote() << "[kivora.licenses] the libraries' licences are not in this build";
        return {};
    }
    QList<LicenseEntry> out;
    // Malformed JSON parses to a null document whose array is empty, so the loop does not run and
    // the list comes back empty.
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = v.toObject();
        const QString package = o.value(QStringLiteral("package")).toString();
        const QString text = o.value(QStringLiteral("text")).toString();
        // A value of the wrong type reads as an empty string, so an incomplete entry is skipped.
        if (!package.isEmpty() && !text.isEmpty()) out.append({package, text});
    }
    return out;
}
