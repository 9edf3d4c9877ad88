#pragma once
// One person of a people list, display-ready: a row's `person`.
#include "app/core/records/friend_models.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

struct PersonRow {
    Q_GADGET
    QML_VALUE_TYPE(personRow)
    Q_PROPERTY(double userId MEMBER userId FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString username MEMBER username FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(bool isBusiness MEMBER isBusiness FINAL)
    Q_PROPERTY(bool isDeleted MEMBER isDeleted FINAL)
    Q_PROPERTY(int deletionDaysLeft MEMBER deletionDaysLeft FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(QVariant profile MEMBER profile FINAL)
    Q_PROPERTY(int buttonAction MEMBER buttonAction FINAL)
    Q_PROPERTY(int buttonRunning MEMBER buttonRunning FINAL)
    Q_PROPERTY(QString buttonLabel MEMBER buttonLabel FINAL)
public:
    double userId = 0;
    QString name;
    QString username;
    QString avatarUrl;  // https only, else empty
    bool isBusiness = false;
    bool isDeleted = false;
    int deletionDaysLeft = -1;  // below 0: none
    QString subtitle;
    QVariant profile;  // the UserProfile, for the relationship button and the profile route
    // The row's relationship button, in lists that show one (RelationshipButtonModel's Action and Running).
    int buttonAction = 0;
    int buttonRunning = 0;
    QString buttonLabel;
    bool operator==(const PersonRow&) const = default;
};

PersonRow personRowOf(const PublicUser& user, QString subtitle = {});
