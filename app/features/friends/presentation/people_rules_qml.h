#pragma once
// The rules of the person views as QML sees them: `PeopleRules.trailingBelow(...)`, `PeopleRules.markSize(size)`
// `PeopleRules.avatarHero(id)` and `PeopleRules.rowName(...)`. Plain invokables: their answers depend only on their
// arguments.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class PeopleRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PeopleRules)
    QML_SINGLETON

public:
    using QObject::QObject;
    static PeopleRulesQml* create(QQmlEngine*, QJSEngine*) { return new PeopleRulesQml(); }

    Q_INVOKABLE bool trailingBelow(double width, double textScale, bool stackTrailing, bool hasTrailing,
                                   bool hasBelow) const;
    // Of a style's size; 0 or less: the default 14.
    Q_INVOKABLE double markSize(double styleSize) const;
    Q_INVOKABLE QString avatarHero(double id) const;
    // What screen readers hear for a person's row: the texts it shows in reading order ("@username" isolated left
    // to right, as drawn), empty ones left out.
    Q_INVOKABLE QString rowName(const QString& name, const QString& username, const QString& subtitle,
                                const QString& notice) const;
};
