#pragma once
// The debt style as QML sees it. `DebtStyle` holds the fixed tables (chips, types, shared glyphs, glow stops);
// `DebtValues { debt: model.debt }` gives one debt's sentence, icon, colour, chips, type and due texts, which
// follow the language and the theme.
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/theme/generated/icon.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QJSEngine;
class QQmlEngine;

Q_DECLARE_METATYPE(Debt)
Q_DECLARE_METATYPE(std::shared_ptr<const Debt>)

class DebtStyleQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DebtStyle)
    QML_SINGLETON
    // The shared symbols, one glyph each wherever they show.
    Q_PROPERTY(QString incomingGlyph READ incomingGlyph CONSTANT FINAL)
    Q_PROPERTY(QString outgoingGlyph READ outgoingGlyph CONSTANT FINAL)
    Q_PROPERTY(QString hourglassGlyph READ hourglassGlyph CONSTANT FINAL)
    Q_PROPERTY(QString clockGlyph READ clockGlyph CONSTANT FINAL)
    Q_PROPERTY(QString checkGlyph READ checkGlyph CONSTANT FINAL)
    Q_PROPERTY(QString warningGlyph READ warningGlyph CONSTANT FINAL)
    Q_PROPERTY(QString warningCircleGlyph READ warningCircleGlyph CONSTANT FINAL)
    Q_PROPERTY(QString attentionGlyph READ attentionGlyph CONSTANT FINAL)
    Q_PROPERTY(QString calendarGlyph READ calendarGlyph CONSTANT FINAL)
    Q_PROPERTY(QString eyeGlyph READ eyeGlyph CONSTANT FINAL)
    // Every chip kind's name, in the declared order.
    Q_PROPERTY(QStringList kinds READ kinds CONSTANT FINAL)
    Q_PROPERTY(QStringList types READ types CONSTANT FINAL)
    Q_PROPERTY(QList<qreal> glowStops READ glowStops CONSTANT FINAL)
    Q_PROPERTY(qreal tileRadius READ tileRadius CONSTANT FINAL)
    Q_PROPERTY(qreal tileIcon READ tileIcon CONSTANT FINAL)
public:
    using QObject::QObject;
    static DebtStyleQml* create(QQmlEngine*, QJSEngine*) { return new DebtStyleQml(); }

    static QString incomingGlyph() { return Icon::text(Icon::ArrowBottomLeftThick); }
    static QString outgoingGlyph() { return Icon::text(Icon::ArrowTopRightThick); }
    static QString hourglassGlyph() { return Icon::text(Icon::TimerSand); }
    static QString clockGlyph() { return Icon::text(Icon::ClockOutline); }
    static QString checkGlyph() { return Icon::text(Icon::Check); }
    static QString warningGlyph() { return Icon::text(Icon::AlertOutline); }
    static QString warningCircleGlyph() { return Icon::text(Icon::AlertCircleOutline); }
    static QString attentionGlyph() { return Icon::text(Icon::AlertDecagramOutline); }
    static QString calendarGlyph() { return Icon::text(Icon::CalendarMonth); }
    static QString eyeGlyph() { return Icon::text(Icon::EyeOutline); }
    static QStringList kinds();
    static QStringList types();
    static QList<qreal> glowStops() { return {0.0, 0.18, 0.38}; }
    static qreal tileRadius();
    static qreal tileIcon();

    // A chip kind's glyph, tone ("neutral", "success", "warning", "danger") and label member; "" for an
    // unknown kind.
    Q_INVOKABLE QString chipGlyph(const QString& kind) const;
    Q_INVOKABLE QString chipTone(const QString& kind) const;
    Q_INVOKABLE QString chipLabelKey(const QString& kind) const;
    // A type ("oneTime", "open", "installment", or its wire word): its name, glyph and label member.
    Q_INVOKABLE QString typeName(const QString& type) const;
    Q_INVOKABLE QString typeGlyph(const QString& type) const;
    Q_INVOKABLE QString typeLabelKey(const QString& type) const;
    // The glow's opacity at its start edge.
    Q_INVOKABLE qreal glowAlpha(bool dark) const { return dark ? 0.16 : 0.11; }
};

class DebtValues : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A Debt (or a shared pointer to one); anything else shows nothing.
    Q_PROPERTY(QVariant debt READ debt WRITE setDebt NOTIFY changed FINAL)
    Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
    // "theyOweMe", "iOweThem" or "settledUp".
    Q_PROPERTY(QString direction READ direction NOTIFY changed FINAL)
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed FINAL)
    Q_PROPERTY(QString directionGlyph READ directionGlyph NOTIFY changed FINAL)
    Q_PROPERTY(QColor directionColor READ directionColor NOTIFY changed FINAL)
    Q_PROPERTY(QStringList kinds READ kinds NOTIFY changed FINAL)
    Q_PROPERTY(QString type READ type NOTIFY changed FINAL)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY changed FINAL)
    // "" when the debt has no due state.
    Q_PROPERTY(QString whenLabel READ whenLabel NOTIFY changed FINAL)
    // The repaid part of the principal (of everything lent without one).
    Q_PROPERTY(QString paidBack READ paidBack NOTIFY changed FINAL)
public:
    explicit DebtValues(QObject* parent = nullptr);

    QVariant debt() const { return source_; }
    void setDebt(const QVariant& value);
    bool valid() const { return debt_ != nullptr; }
    QString direction() const;
    QString sentence() const;
    QString directionGlyph() const;
    QColor directionColor() const;
    QStringList kinds() const;
    QString type() const;
    QString typeLabel() const;
    QString whenLabel() const;
    QString paidBack() const;

signals:
    void changed();

private:
    QVariant source_;
    std::shared_ptr<const Debt> debt_;
};
