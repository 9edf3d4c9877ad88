#pragma once
// The profile's rows as QML reads them: a device's card and a code channel's tile, typed so their bindings are
// compiled instead of looked up by name.
#include "app/core/records/device_models.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// One signed-in device's card.
struct SessionCardRow {
    Q_GADGET
    QML_VALUE_TYPE(sessionCardRow)
    // QML's numbers are doubles: ids stay exact up to 2^53.
    Q_PROPERTY(double sessionId READ sessionIdValue FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString deviceName MEMBER deviceName FINAL)
    Q_PROPERTY(QString platformLine MEMBER platformLine FINAL)
    Q_PROPERTY(QString lastUsed MEMBER lastUsed FINAL)
    Q_PROPERTY(bool current MEMBER current FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
public:
    qint64 sessionId = 0;
    QString label;
    QString deviceName;
    QString platformLine;
    QString lastUsed;
    bool current = false;
    QString glyph;
    double sessionIdValue() const { return double(sessionId); }
    bool operator==(const SessionCardRow&) const = default;
};

// One channel tile of the code step's sheet.
struct CodeChannelTile {
    Q_GADGET
    QML_VALUE_TYPE(codeChannelTile)
    Q_PROPERTY(QString channel MEMBER channel FINAL)
    Q_PROPERTY(QString destination MEMBER destination FINAL)
    Q_PROPERTY(bool email MEMBER email FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName FINAL)
    Q_PROPERTY(QString key MEMBER key FINAL)
public:
    QString channel;
    QString destination;
    bool email = false;
    QString label;
    QString accessibleName;
    QString key;  // "code-channel-<channel>"
    bool operator==(const CodeChannelTile&) const = default;
};

// The channel sheet's tiles (codeChannelTile each), one per option, in order.
QVariantList codeChannelTiles(const AppLocalizations& l10n, const QList<CodeChannelOption>& channels);
