#pragma once
// What waits for the user's answer, as cards: each new debt, entry, change request and transfer with its answer
// buttons, so the user answers without opening the debt. A change request and a transfer are only reviewed.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"

#include <QColor>
#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <variant>

class AppLocalizations;
struct ThemeData;

using WaitingItem = std::variant<Debt, Entry, ChangeRequest, DebtTransfer>;
// One per item, in the order debts, entries, change requests, transfers; the server's order within each.
QList<WaitingItem> waitingCards(const PendingActions& pending);

// What one card draws and offers.
struct WaitingCardView {
    DebtType type = DebtType::oneTime;
    QString title;
    QString subtitle;
    std::optional<Money> amount;
    std::optional<QColor> amountColor;  // none: the text colour
    QString detail;
    bool canOpen = false;
    bool canAccept = false;
    bool canReject = false;
    bool review = false;  // a single Review button instead of the answers
    bool operator==(const WaitingCardView&) const = default;
};
WaitingCardView waitingCardView(const AppLocalizations& l10n, const ThemeData& theme, const WaitingItem& item);
// The debt an entry card answers for: empty when the entry carries none.
QString waitingEntryDebtId(const Entry& entry);
// The other person of a waiting item: the debt's other party, the entry's, who asked for the change or the transfer.
qint64 waitingPersonOf(const WaitingItem& item);

// One card as WaitingCard.qml takes it.
struct WaitingCardRow {
    Q_GADGET
    QML_VALUE_TYPE(waitingCardRow)
    Q_PROPERTY(QString type MEMBER type FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(bool hasAmount MEMBER hasAmount FINAL)
    Q_PROPERTY(double amount MEMBER amount FINAL)
    Q_PROPERTY(QString currency MEMBER currency FINAL)
    Q_PROPERTY(bool hasAmountColor MEMBER hasAmountColor FINAL)
    Q_PROPERTY(QColor amountColor MEMBER amountColor FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(bool canAccept MEMBER canAccept FINAL)
    Q_PROPERTY(bool canReject MEMBER canReject FINAL)
    Q_PROPERTY(bool review MEMBER review FINAL)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName FINAL)
public:
    QString type = QStringLiteral("one_time");
    QString title, subtitle;
    bool hasAmount = false;
    double amount = 0;
    QString currency;
    bool hasAmountColor = false;
    QColor amountColor;
    QString detail;
    bool canAccept = false, canReject = false, review = false;
    QString accessibleName;
    bool operator==(const WaitingCardRow&) const = default;
};

// The debts tab's waiting cards over the pending actions (an empty list until they load; the last good list
// while they reload) and each card's actions.
class WaitingCardsModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    // The people whose items are shown (user ids as text); empty for everyone's.
    Q_PROPERTY(QStringList people READ people WRITE setPeople NOTIFY changed FINAL)
public:
    explicit WaitingCardsModel(QObject* parent = nullptr);

    Q_INVOKABLE WaitingCardRow card(int index) const;
    int count() const { return int(items_.size()); }
    const QList<WaitingItem>& items() const { return items_; }
    QStringList people() const { return people_; }
    void setPeople(const QStringList& people);

    Q_INVOKABLE void open(int index);
    Q_INVOKABLE QCoro::QmlTask accept(int index);
    Q_INVOKABLE QCoro::QmlTask reject(int index);
    Q_INVOKABLE void review(int index);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void update();
    QCoro::QmlTask answer(int index, bool accept);

    QList<WaitingItem> all_;
    QList<WaitingItem> items_;
    QStringList people_;
    bool loaded_ = false;
};
