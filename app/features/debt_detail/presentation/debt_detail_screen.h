#pragma once
// The debt's page at "/debts/:id" and the desktop debts view's pane: its page state (skeleton, not found, error,
// full), the shown debt's header, facts and tabs, and the blocks whose commands only the loaded debt enables.
//   DebtDetailScreen { debtId: ...; debtAtHand: ... }   (the route hands its record through `page`)
#include "app/core/debts/qml/widgets/debt_outbox.h"
#include "app/core/images/qml/attachment_rows.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/records/debt_models.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "app/features/debt_detail/presentation/widgets/debt_header.h"
#include "app/features/debt_detail/presentation/widgets/debt_quick_actions.h"
#include "app/features/debt_detail/presentation/widgets/entries_timeline.h"
#include "app/features/debt_detail/presentation/widgets/history_view.h"
#include "app/features/debt_detail/presentation/widgets/promise_card.h"
#include "app/features/debt_detail/presentation/widgets/schedule_view.h"
#include "framework/async/completer.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroQmlTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

enum class DetailTab { entries, schedule, photos, history };
QString nameOf(DetailTab tab);
std::optional<DetailTab> detailTabFromName(const QString& name);
// entries, schedule (installment debts only), photos, history.
QList<DetailTab> offeredTabs(const Debt& shown);
// schedule reads as entries on a debt without a schedule.
DetailTab effectiveTab(DetailTab chosen, const Debt& shown);

// One tab chip.
struct TabChip {
    Q_GADGET
    QML_VALUE_TYPE(tabChip)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString name;
    QString label;
    QString glyph;
    bool selected = false;
    bool operator==(const TabChip&) const = default;
};

// What the header card draws.
struct DebtHeaderView {
    Q_GADGET
    QML_VALUE_TYPE(debtHeader)
    Q_PROPERTY(QString typeGlyph MEMBER typeGlyph FINAL)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel FINAL)
    Q_PROPERTY(QColor typeAccent MEMBER typeAccent FINAL)
    Q_PROPERTY(QColor typeStrong MEMBER typeStrong FINAL)
    Q_PROPERTY(QColor typeTint MEMBER typeTint FINAL)
    Q_PROPERTY(int chipCount MEMBER chipCount FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(int deletionDays MEMBER deletionDays FINAL)
    Q_PROPERTY(QString sentence MEMBER sentence FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool emphasised MEMBER emphasised FINAL)
    Q_PROPERTY(bool valueColored MEMBER valueColored FINAL)
    Q_PROPERTY(QColor valueColor MEMBER valueColor FINAL)
    Q_PROPERTY(QString badgeName MEMBER badgeName FINAL)
    Q_PROPERTY(bool hasProgress MEMBER hasProgress FINAL)
    Q_PROPERTY(qreal progress MEMBER progress FINAL)
    Q_PROPERTY(QString progressCaption MEMBER progressCaption FINAL)
    Q_PROPERTY(bool openNote MEMBER openNote FINAL)
    Q_PROPERTY(bool pendingNote MEMBER pendingNote FINAL)
    Q_PROPERTY(bool hasDue MEMBER hasDue FINAL)
    Q_PROPERTY(bool dueOverdue MEMBER dueOverdue FINAL)
    Q_PROPERTY(QString dueFirst MEMBER dueFirst FINAL)
    Q_PROPERTY(QString dueSecond MEMBER dueSecond FINAL)
    Q_PROPERTY(QString dueSpoken READ dueSpoken FINAL)
public:
    QString typeGlyph, typeLabel;
    QColor typeAccent, typeStrong, typeTint;
    int chipCount = 0;
    QString name, avatarUrl;
    int deletionDays = -1;  // -1: no notice
    QString sentence, value;
    bool emphasised = false;
    bool valueColored = false;
    QColor valueColor;
    QString badgeName;
    bool hasProgress = false;
    qreal progress = 0;
    QString progressCaption;
    bool openNote = false;
    bool pendingNote = false;
    bool hasDue = false;
    bool dueOverdue = false;
    QString dueFirst, dueSecond;
    // The due box as screen readers hear it: both its lines.
    QString dueSpoken() const { return dueSecond.isEmpty() ? dueFirst : dueFirst + QStringLiteral(". ") + dueSecond; }
    bool operator==(const DebtHeaderView&) const = default;
};
DebtHeaderView debtHeaderView(const AppLocalizations& l10n, const ThemeData& theme, const Debt& debt);

class DebtDetailScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString debtId READ debtId WRITE setDebtId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString entryId READ entryId WRITE setEntryId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QVariant debtAtHand READ debtAtHand WRITE setDebtAtHand NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString initialTab READ initialTab WRITE setInitialTab NOTIFY inputsChanged FINAL)
    // The pane's close action: a close button instead of the back arrow.
    Q_PROPERTY(bool closable READ closable WRITE setClosable NOTIFY inputsChanged FINAL)
    // What a pane revalidates (it has no route of its own): its debt's key, as the debt's page does. Empty on a
    // routed page, whose keys come with its route.
    Q_PROPERTY(QStringList paneKeys READ paneKeys NOTIFY inputsChanged FINAL)
    // The item whose next frame the celebration waits for.
    Q_PROPERTY(QQuickItem* frameItem READ frameItem WRITE setFrameItem NOTIFY inputsChanged FINAL)

    Q_PROPERTY(PageState pageState READ pageState NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(QString notFoundTitle READ notFoundTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString notFoundBody READ notFoundBody NOTIFY textsChanged FINAL)

    Q_PROPERTY(DebtHeaderView header READ header NOTIFY changed FINAL)
    // The debt on screen (for the invitation card), invalid while there is none.
    Q_PROPERTY(QVariant shownDebt READ shownDebt NOTIFY changed FINAL)
    Q_PROPERTY(int infoRowCount READ infoRowCount NOTIFY changed FINAL)
    Q_PROPERTY(QString note READ note NOTIFY changed FINAL)
    Q_PROPERTY(QStringList photoUrls READ photoUrls NOTIFY changed FINAL)
    Q_PROPERTY(AttachmentList attachments READ attachments NOTIFY changed FINAL)
    Q_PROPERTY(QString otherName READ otherName NOTIFY changed FINAL)
    Q_PROPERTY(QString copyTooltip READ copyTooltip NOTIFY textsChanged FINAL)

    Q_PROPERTY(bool showQuickActions READ showQuickActions NOTIFY changed FINAL)
    Q_PROPERTY(bool showReadOnly READ showReadOnly NOTIFY changed FINAL)
    Q_PROPERTY(QString readOnlyTitle READ readOnlyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString readOnlyBody READ readOnlyBody NOTIFY changed FINAL)
    Q_PROPERTY(bool readOnlyGreen READ readOnlyGreen NOTIFY changed FINAL)
    Q_PROPERTY(QString readOnlyGlyph READ readOnlyGlyph NOTIFY changed FINAL)
    Q_PROPERTY(bool showActionBar READ showActionBar NOTIFY changed FINAL)
    Q_PROPERTY(DebtActionBarModel* actionBar READ actionBar CONSTANT FINAL)
    Q_PROPERTY(DebtQuickActionsModel* quickActions READ quickActions CONSTANT FINAL)
    Q_PROPERTY(EntriesTimelineModel* entries READ entries CONSTANT FINAL)
    Q_PROPERTY(ScheduleViewModel* schedule READ schedule CONSTANT FINAL)
    Q_PROPERTY(HistoryViewModel* history READ history CONSTANT FINAL)
    Q_PROPERTY(PromiseCardModel* promise READ promise CONSTANT FINAL)
    // The shown debt while its move to another person waits (the transfer card's), else nothing.
    Q_PROPERTY(QVariant transferDebt READ transferDebt NOTIFY changed FINAL)
    // This debt's waiting-to-send section over the entries (OutboxSection.qml's model and actions).
    Q_PROPERTY(OutboxItemsModel* outboxItems READ outboxItems NOTIFY outboxChanged FINAL)
    Q_PROPERTY(OutboxListState* outboxActions READ outboxActions NOTIFY outboxChanged FINAL)
    Q_PROPERTY(bool outboxShown READ outboxShown NOTIFY outboxChanged FINAL)

    // The waiting change request's banner, full size.
    Q_PROPERTY(ChangeBannerItem changeBanner READ changeBanner NOTIFY changed FINAL)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed FINAL)
    Q_PROPERTY(QString moreTooltip READ moreTooltip NOTIFY textsChanged FINAL)

    Q_PROPERTY(int tabCount READ tabCount NOTIFY changed FINAL)
    Q_PROPERTY(QString effectiveTab READ effectiveTabName NOTIFY changed FINAL)
    // The effective tab's paged list; none for a tab without one.
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
public:
    enum class PageState { Skeleton, NotFound, Error, Full };
    Q_ENUM(PageState)

    explicit DebtDetailScreenModel(QObject* parent = nullptr);
    ~DebtDetailScreenModel() override;

    QString debtId() const { return debtId_; }
    void setDebtId(const QString& id);
    QString entryId() const { return entryId_; }
    void setEntryId(const QString& id);
    QVariant debtAtHand() const;
    QVariant shownDebt() const;
    void setDebtAtHand(const QVariant& debt);
    void setDebtAtHand(std::optional<Debt> debt);
    QString initialTab() const { return nameOf(initialTab_); }
    void setInitialTab(const QString& name);
    bool closable() const { return closable_; }
    QStringList paneKeys() const;
    void setClosable(bool closable);
    QQuickItem* frameItem() const { return frameItem_; }
    void setFrameItem(QQuickItem* item);

    PageState pageState() const;
    QString title() const;
    bool errorOffline() const;
    QString errorTitle() const;
    QString errorMessage() const;
    QString notFoundTitle() const;
    QString notFoundBody() const;

    DebtHeaderView header() const;
    int infoRowCount() const { return int(infoRows().size()); }
    Q_INVOKABLE InfoRow infoRow(int index) const;
    Q_INVOKABLE StatusChip chip(int index) const;
    QString note() const;
    QStringList photoUrls() const;
    AttachmentList attachments() const;
    QString otherName() const;
    QString copyTooltip() const;

    bool showQuickActions() const;
    bool showReadOnly() const;
    QString readOnlyTitle() const;
    QString readOnlyBody() const;
    bool readOnlyGreen() const;
    QString readOnlyGlyph() const;
    bool showActionBar() const;
    DebtActionBarModel* actionBar() const { return bar_; }
    DebtQuickActionsModel* quickActions() const { return quick_; }
    EntriesTimelineModel* entries() const { return entries_; }
    ScheduleViewModel* schedule() const { return schedule_; }
    HistoryViewModel* history() const { return history_; }
    PromiseCardModel* promise() const { return promise_; }
    QVariant transferDebt() const;
    OutboxItemsModel* outboxItems() const;
    OutboxListState* outboxActions() const;
    bool outboxShown() const;

    ChangeBannerItem changeBanner() const;
    bool hasMore() const { return pageState() == PageState::Full; }
    QString moreTooltip() const;
    // The banner's open and cancel actions.
    Q_INVOKABLE void openChange();
    Q_INVOKABLE QCoro::QmlTask cancelChange();
    // The debt menu for the shown debt at the moment of the tap; ends when the chosen command has.
    Q_INVOKABLE QCoro::QmlTask showMore();

    int tabCount() const;
    Q_INVOKABLE TabChip tab(int index) const;
    QString effectiveTabName() const;
    DetailTab currentTab() const;
    PagedListHandle* list() const;

    // The shown debt: the loaded one, else the one at hand.
    std::optional<Debt> shown() const;
    std::optional<Debt> loaded() const;

    Q_INVOKABLE void chooseTab(const QString& name);
    // The debt afresh after a failed first load.
    Q_INVOKABLE void retry();
    // Pull to refresh: ends when the reload settles, at most 30 s later.
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE void copyReference();
    Q_INVOKABLE void refreshImages();

    static constexpr int kRefreshLimitMs = 30000;

signals:
    void inputsChanged();
    void changed();
    void outboxChanged();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void start();
    void take(const fw::AsyncValue<Debt>& value);
    void maybeCelebrate(const Debt& debt);
    QList<InfoRow> infoRows() const;
    void updateBlocks();
    QCoro::Task<void> runRefresh();

    QString debtId_;
    QString entryId_;
    std::optional<Debt> atHand_;
    DetailTab initialTab_ = DetailTab::entries;
    std::optional<DetailTab> tab_;
    bool closable_ = false;
    QPointer<QQuickItem> frameItem_;
    fw::AsyncValue<Debt> value_;
    fw::Subscription subscription_;
    QString startedFor_;
    DebtActionBarModel* bar_ = nullptr;
    DebtQuickActionsModel* quick_ = nullptr;
    EntriesTimelineModel* entries_ = nullptr;
    ScheduleViewModel* schedule_ = nullptr;
    HistoryViewModel* history_ = nullptr;
    PromiseCardModel* promise_ = nullptr;
    DebtOutbox* outbox_ = nullptr;
    mutable PagedListHandle* photos_ = nullptr;
    std::optional<fw::Completer<bool>> settled_;
};
