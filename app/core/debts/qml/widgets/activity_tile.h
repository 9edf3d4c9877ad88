#pragma once
// The one-line tile of an event on a debt, as the activity screen and the home's recent activity show it.
#include "app/core/debts/domain/dashboard_models.h"
#include "framework/platform/instant.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class AppLocalizations;

// What one tile shows, display-ready; a list row's `entry`.
struct ActivityTileTexts {
    Q_GADGET
    QML_VALUE_TYPE(activityTile)
    Q_PROPERTY(QString debtId MEMBER debtId FINAL)
    Q_PROPERTY(bool hasActor MEMBER hasActor FINAL)
    Q_PROPERTY(QString actorName MEMBER actorName FINAL)
    Q_PROPERTY(QString actorAvatar MEMBER actorAvatar FINAL)
    Q_PROPERTY(bool actorBusiness MEMBER actorBusiness FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QString meta MEMBER meta FINAL)
    Q_PROPERTY(QString metaName MEMBER metaName FINAL)
    Q_PROPERTY(bool business MEMBER business FINAL)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName FINAL)
public:
    QString debtId;
    bool hasActor = false;
    QString actorName;
    QString actorAvatar;
    bool actorBusiness = false;
    // The server's sentence, its amounts masked when hidden, digit-shaped.
    QString description;
    // The debt's title and the other party's name, isolated, then the time, joined by " · ".
    QString meta;
    // The isolated name inside `meta`, after which the business mark goes.
    QString metaName;
    bool business = false;
    // What screen readers hear of the tile: the sentence, then `meta`.
    QString accessibleName;
    bool operator==(const ActivityTileTexts&) const = default;
};

using TextShaper = std::function<QString(const QString&)>;

// Today in UTC+3: the age (agoOf), else the UTC+3 date as a full date.
QString activityTimeText(const AppLocalizations& l10n, fw::Instant createdAt, fw::Instant now);
ActivityTileTexts activityTileTexts(const AppLocalizations& l10n, const GlobalActivity& item, bool hidden,
                                    fw::Instant now, const TextShaper& shape);
