#pragma once
// One change request in full at "/requests/:id": who asks for what and when, its status, what it would change
// (before and after, a deletion's or closing's effect, both schedules, the photos), how it ended, and the answers
// the server allows the viewer.
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/features/debts/domain/change_logic.h"
#include "app/features/debts/presentation/widgets/debt_style.h"
#include "framework/async/completer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroQmlTask>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;
struct ThemeData;

// The name the screen speaks of: the debt's other party, else the requester.
QString counterpartName(const ChangeRequest& request);
// "title · reference" in the reader's direction whatever the title's script.
QString debtChipText(AppLanguage reader, const QString& title, const QString& reference);

// The panel of a decided request; none while it waits.
struct ChangeOutcome {
    QString glyph;
    QString text;
    ChipTone tone = ChipTone::neutral;
    bool operator==(const ChangeOutcome&) const = default;
};
std::optional<ChangeOutcome> changeOutcome(const AppLocalizations& l10n, const ChangeRequest& request);

// One side of a changed field: the text and whether it is the "Empty" placeholder (drawn in italics).
struct DiffValue {
    QString text;
    bool empty = false;
    bool operator==(const DiffValue&) const = default;
};
DiffValue diffValue(const AppLocalizations& l10n, AppLanguage language, const ChangeValue& value, const QString& name);

// The entry a request concerns: its sentence, day and amount (the discount of a forgive-only entry).
struct EntryTargetView {
    bool outgoing = false;
    QString sentence;
    QString day;  // empty without a date
    std::optional<Money> amount;
    QString discountLine;  // empty: none
    bool operator==(const EntryTargetView&) const = default;
};
EntryTargetView entryTargetView(const AppLocalizations& l10n, AppLanguage language, const ChangeTarget& target,
                                const QString& name);

// The two schedule columns stand side by side from 340 (or an unbounded width), else one above the other.
bool scheduleSideBySide(double width);

// The action bar's buttons: only while pending, each by its permission.
struct ReviewButtons {
    bool cancel = false;
    bool reject = false;
    bool accept = false;
    bool any() const { return cancel || reject || accept; }
    bool operator==(const ReviewButtons&) const = default;
};
ReviewButtons reviewButtons(const ChangeRequest& request);

class ChangeReviewScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString requestId READ requestId WRITE setRequestId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(PageState pageState READ pageState NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    // {avatarName, avatarUrl, business, sentence, name, day, statusLabel, statusForeground, statusBackground,
    //  hasDebt, debtChip}
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed FINAL)
    // {glyph, text, foreground, background}; empty while pending.
    Q_PROPERTY(QVariantMap outcome READ outcome NOTIFY changed FINAL)
    // {outgoing, sentence, day, hasAmount, amount, currency, discountLine}; empty without an entry target.
    Q_PROPERTY(QVariantMap entryTarget READ entryTarget NOTIFY changed FINAL)
    // [{label, before, beforeEmpty, after, afterEmpty}]
    Q_PROPERTY(QVariantList diffRows READ diffRows NOTIFY changed FINAL)
    // {glyph, text} of a deletion or closing; empty otherwise.
    Q_PROPERTY(QVariantMap sentence READ sentence NOTIFY changed FINAL)
    // {remaining, current: [{seq, date, amount, currency}], proposed: [...]}; empty without a schedule.
    Q_PROPERTY(QVariantMap schedule READ schedule NOTIFY changed FINAL)
    // {title, removing}; empty unless photos are added or removed.
    Q_PROPERTY(QVariantMap photoDiff READ photoDiff NOTIFY changed FINAL)
    Q_PROPERTY(AttachmentList photos READ photos NOTIFY changed FINAL)
    Q_PROPERTY(QString reasonLine READ reasonLine NOTIFY changed FINAL)
    Q_PROPERTY(QString acceptHint READ acceptHint NOTIFY changed FINAL)
    Q_PROPERTY(QString waitingLine READ waitingLine NOTIFY changed FINAL)
    Q_PROPERTY(bool showCancel READ showCancel NOTIFY changed FINAL)
    Q_PROPERTY(bool showReject READ showReject NOTIFY changed FINAL)
    Q_PROPERTY(bool showAccept READ showAccept NOTIFY changed FINAL)
    Q_PROPERTY(bool hasActionBar READ hasActionBar NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    enum class PageState { Skeleton, Error, Shown };
    Q_ENUM(PageState)

    explicit ChangeReviewScreenModel(QObject* parent = nullptr);
    ~ChangeReviewScreenModel() override;

    QString requestId() const { return id_; }
    void setRequestId(const QString& id);
    void setRequestAtHand(std::optional<ChangeRequest> request);

    // The provider's request (also the last one kept while it reloads), else the one handed in.
    std::optional<ChangeRequest> shown() const;

    PageState pageState() const;
    QString title() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    QVariantMap header() const;
    QVariantMap outcome() const;
    QVariantMap entryTarget() const;
    QVariantList diffRows() const;
    QVariantMap sentence() const;
    QVariantMap schedule() const;
    QVariantMap photoDiff() const;
    AttachmentList photos() const;
    QString reasonLine() const;
    QString acceptHint() const;
    QString waitingLine() const;
    bool showCancel() const { return buttons().cancel; }
    bool showReject() const { return buttons().reject; }
    bool showAccept() const { return buttons().accept; }
    bool hasActionBar() const { return buttons().any(); }
    bool busy() const { return busy_; }

    Q_INVOKABLE QCoro::QmlTask accept();
    Q_INVOKABLE QCoro::QmlTask reject();
    Q_INVOKABLE QCoro::QmlTask cancel();
    Q_INVOKABLE void retry();
    // Pull to refresh: ends when the reload settles with data or an error, at most 30 s later.
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE void openDebt();
    Q_INVOKABLE bool sideBySide(double width) const { return scheduleSideBySide(width); }

    static constexpr int kSettleLimitMs = 30000;

signals:
    void inputsChanged();
    void changed();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void start();
    void take(const fw::AsyncValue<ChangeRequest>& value);
    ReviewButtons buttons() const;
    void setBusy(bool busy);
    // Ends with the next settled value (data or error) of the request, or at the limit: false then.
    QCoro::Task<bool> nextSettled();
    QCoro::Task<void> runAccept();
    QCoro::Task<void> runReject();
    QCoro::Task<void> runRefresh();

    QString id_;
    QString startedFor_;
    std::optional<ChangeRequest> atHand_;
    fw::AsyncValue<ChangeRequest> value_;
    fw::Subscription subscription_;
    bool busy_ = false;
    std::vector<fw::Completer<bool>> settled_;
};
