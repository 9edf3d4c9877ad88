#pragma once
// A debt row as QML reads it: the card's and the table's values in one typed value (role `entry`), so a delegate's
// bindings are compiled instead of looked up by name. Made from a row's role values, so both show the same. The
// values sit behind one shared pointer: a delegate reads `row.x` many times a frame, and each read copies the row.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

// What a table row shows beyond the card's roles (the remaining's colour is the card's direction colour), as finished
// texts and names, so a row is plain texts that only bind (a long table makes many rows while it scrolls).
enum DebtTableRole {
    TableTypeRole = Qt::UserRole + 100,  // "oneTime", "open" or "installment"
    TableTypeGlyphRole,
    TableTypeLabelRole,
    TablePrincipalTextRole,  // the principal as shown (isolated), "" without one
    TableRemainingTextRole,
    TableStatusKindRole,  // the first status chip's kind, "" for none
    TableInitialsRole,    // the other party's initials
    TableRowNameRole,     // what screen readers hear of the row: the other party, then the title
};

struct DebtRowFields {
    QString debtId;
    bool muted = false;
    bool hasAmount = false;
    double amount = 0;  // minor units
    QString currency = QStringLiteral("IQD");
    bool amountLeft = false;
    bool hasProgress = false;
    double progress = 0;
    QString caption;
    bool whenOverdue = false;
    bool canReceiveByQr = false;
    QString personName;
    QString personAvatar;
    bool personBusiness = false;
    int deletionDays = -1;
    bool hasPrincipal = false;
    double principal = 0;  // minor units
    double remaining = 0;  // minor units
    QString dueText;
    bool overdue = false;
    QString title;
    QString reference;
    QString cardType;
    QString cardTypeLabel;
    QString sentence;
    QString directionGlyph;
    QColor directionColor;
    QStringList statusKinds;
    QString whenLabel;
    QString cardName;
    // The table's own (empty where the row is only a card's).
    QString typeName;
    QString typeGlyph;
    QString typeLabel;
    QString principalText;
    QString remainingText;
    QString statusKind;
    QString initials;
    QString rowName;
    bool operator==(const DebtRowFields&) const = default;
};

class DebtRow {
    Q_GADGET
    QML_VALUE_TYPE(debtRow)
    Q_PROPERTY(QString debtId READ debtId CONSTANT FINAL)
    Q_PROPERTY(bool muted READ muted CONSTANT FINAL)
    Q_PROPERTY(bool hasAmount READ hasAmount CONSTANT FINAL)
    Q_PROPERTY(double amount READ amount CONSTANT FINAL)
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    Q_PROPERTY(bool amountLeft READ amountLeft CONSTANT FINAL)
    Q_PROPERTY(bool hasProgress READ hasProgress CONSTANT FINAL)
    Q_PROPERTY(double progress READ progress CONSTANT FINAL)
    Q_PROPERTY(QString caption READ caption CONSTANT FINAL)
    Q_PROPERTY(bool whenOverdue READ whenOverdue CONSTANT FINAL)
    Q_PROPERTY(bool canReceiveByQr READ canReceiveByQr CONSTANT FINAL)
    Q_PROPERTY(QString personName READ personName CONSTANT FINAL)
    Q_PROPERTY(QString personAvatar READ personAvatar CONSTANT FINAL)
    Q_PROPERTY(bool personBusiness READ personBusiness CONSTANT FINAL)
    Q_PROPERTY(int deletionDays READ deletionDays CONSTANT FINAL)
    Q_PROPERTY(bool hasPrincipal READ hasPrincipal CONSTANT FINAL)
    Q_PROPERTY(double principal READ principal CONSTANT FINAL)
    Q_PROPERTY(double remaining READ remaining CONSTANT FINAL)
    Q_PROPERTY(QString dueText READ dueText CONSTANT FINAL)
    Q_PROPERTY(bool overdue READ overdue CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString reference READ reference CONSTANT FINAL)
    Q_PROPERTY(QString cardType READ cardType CONSTANT FINAL)
    Q_PROPERTY(QString cardTypeLabel READ cardTypeLabel CONSTANT FINAL)
    Q_PROPERTY(QString sentence READ sentence CONSTANT FINAL)
    Q_PROPERTY(QString directionGlyph READ directionGlyph CONSTANT FINAL)
    Q_PROPERTY(QColor directionColor READ directionColor CONSTANT FINAL)
    Q_PROPERTY(QStringList statusKinds READ statusKinds CONSTANT FINAL)
    Q_PROPERTY(QString whenLabel READ whenLabel CONSTANT FINAL)
    Q_PROPERTY(QString cardName READ cardName CONSTANT FINAL)
    Q_PROPERTY(QString typeName READ typeName CONSTANT FINAL)
    Q_PROPERTY(QString typeGlyph READ typeGlyph CONSTANT FINAL)
    Q_PROPERTY(QString typeLabel READ typeLabel CONSTANT FINAL)
    Q_PROPERTY(QString principalText READ principalText CONSTANT FINAL)
    Q_PROPERTY(QString remainingText READ remainingText CONSTANT FINAL)
    Q_PROPERTY(QString statusKind READ statusKind CONSTANT FINAL)
    Q_PROPERTY(QString initials READ initials CONSTANT FINAL)
    Q_PROPERTY(QString rowName READ rowName CONSTANT FINAL)
public:
    DebtRow();
    explicit DebtRow(DebtRowFields fields);

    const QString& debtId() const { return d_->debtId; }
    bool muted() const { return d_->muted; }
    bool hasAmount() const { return d_->hasAmount; }
    double amount() const { return d_->amount; }
    const QString& currency() const { return d_->currency; }
    bool amountLeft() const { return d_->amountLeft; }
    bool hasProgress() const { return d_->hasProgress; }
    double progress() const { return d_->progress; }
    const QString& caption() const { return d_->caption; }
    bool whenOverdue() const { return d_->whenOverdue; }
    bool canReceiveByQr() const { return d_->canReceiveByQr; }
    const QString& personName() const { return d_->personName; }
    const QString& personAvatar() const { return d_->personAvatar; }
    bool personBusiness() const { return d_->personBusiness; }
    int deletionDays() const { return d_->deletionDays; }
    bool hasPrincipal() const { return d_->hasPrincipal; }
    double principal() const { return d_->principal; }
    double remaining() const { return d_->remaining; }
    const QString& dueText() const { return d_->dueText; }
    bool overdue() const { return d_->overdue; }
    const QString& title() const { return d_->title; }
    const QString& reference() const { return d_->reference; }
    const QString& cardType() const { return d_->cardType; }
    const QString& cardTypeLabel() const { return d_->cardTypeLabel; }
    const QString& sentence() const { return d_->sentence; }
    const QString& directionGlyph() const { return d_->directionGlyph; }
    const QColor& directionColor() const { return d_->directionColor; }
    const QStringList& statusKinds() const { return d_->statusKinds; }
    const QString& whenLabel() const { return d_->whenLabel; }
    const QString& cardName() const { return d_->cardName; }
    const QString& typeName() const { return d_->typeName; }
    const QString& typeGlyph() const { return d_->typeGlyph; }
    const QString& typeLabel() const { return d_->typeLabel; }
    const QString& principalText() const { return d_->principalText; }
    const QString& remainingText() const { return d_->remainingText; }
    const QString& statusKind() const { return d_->statusKind; }
    const QString& initials() const { return d_->initials; }
    const QString& rowName() const { return d_->rowName; }
    const DebtRowFields& fields() const { return *d_; }

    bool operator==(const DebtRow& other) const { return d_ == other.d_ || *d_ == *other.d_; }

    // From a row's role values (debtRowValues, debtTableRowValues); a role that is not there keeps its default.
    static DebtRow of(const QHash<int, QVariant>& values);

private:
    std::shared_ptr<const DebtRowFields> d_;
};
