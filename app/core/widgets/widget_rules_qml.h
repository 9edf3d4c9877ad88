#pragma once
// The kit's pure rules as QML sees them: `WidgetRules.initials(name)`, `WidgetRules.avatarColors(name, dark)`,
// `WidgetRules.emphasisRuns(sentence, value, badgeName)`, `WidgetRules.countText(count)`, and the address rule of
// network pictures. Plain invokables: their answers depend only on their arguments.
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// How a run of an emphasised sentence is drawn, as QML reads it (EmphasisKind.Plain, ...).
namespace EmphasisKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Plain, Emphasis, Badge };
Q_ENUM_NS(Value)
}  // namespace EmphasisKind

struct EmphasisRunView {
    Q_GADGET
    QML_VALUE_TYPE(emphasisRun)
    Q_PROPERTY(EmphasisKind::Value kind MEMBER kind FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
public:
    EmphasisKind::Value kind = EmphasisKind::Plain;
    QString text;  // empty for the badge
    bool operator==(const EmphasisRunView&) const = default;
};

// A word with the space after it; the emphasis, the badge and isolated spans are one word each.
struct EmphasisWordView {
    Q_GADGET
    QML_VALUE_TYPE(emphasisWord)
    Q_PROPERTY(EmphasisKind::Value kind MEMBER kind FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(bool space MEMBER space FINAL)
public:
    EmphasisKind::Value kind = EmphasisKind::Plain;
    QString text;
    bool space = false;
    bool operator==(const EmphasisWordView&) const = default;
};

struct EmphasisWord;
// The flow's words as QML reads them.
QList<EmphasisWordView> emphasisWordViews(const QList<EmphasisWord>& words);

class WidgetRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WidgetRules)
    QML_SINGLETON

public:
    using QObject::QObject;
    static WidgetRulesQml* create(QQmlEngine*, QJSEngine*) { return new WidgetRulesQml(); }

    Q_INVOKABLE QString initials(const QString& name) const;
    // {background, initials}: the name's colour pair in the light or the dark column.
    Q_INVOKABLE QVariantMap avatarColors(const QString& name, bool dark) const;
    // The runs of the sentence with the marker replaced by the emphasised value.
    Q_INVOKABLE QList<EmphasisRunView> emphasisRuns(const QString& sentence, const QString& value,
                                                    const QString& badgeName = {}) const;
    // The words of the same runs as the kit's flow places them, right to left or not.
    Q_INVOKABLE QList<EmphasisWordView> emphasisWords(const QString& sentence, const QString& value,
                                                      const QString& badgeName, bool rightToLeft) const;
    // "" below 1, the count up to 9, "9+" from 10 (before digit shaping).
    Q_INVOKABLE QString countText(int count) const;
    // Only https addresses with a host load as pictures; everything else shows the initials.
    Q_INVOKABLE bool isNetworkPicture(const QString& address) const;
    // The image source of an allowed address through the network-image loader, or "" for any other; `round`
    // asks the loader for the picture cut to a circle.
    Q_INVOKABLE QString networkPictureSource(const QString& address, bool round = false) const;
    Q_INVOKABLE QString emphasisMarker() const;
    // The app's font families at a pixel size and weight (a style's own font when the kit changes only those).
    Q_INVOKABLE QFont font(qreal pixelSize, int weight) const;
    // Whether any of a list row (its top and height in the view's content) lies inside the view's window, whose top
    // is `viewTop` in the same content. Qt reads a row the list clips away as showing (it looks only at the window):
    // rows make their accessible parts transparent outside the view, which takes them out of the tree.
    Q_INVOKABLE bool rowInView(qreal rowY, qreal rowHeight, qreal viewTop, qreal viewHeight) const;
};
