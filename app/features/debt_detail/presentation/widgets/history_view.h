#pragma once
// The history tab: the debt's events page by page as the server sends them, under Baghdad day headings, each with
// its actor, description, age and device; rows about an entry or a change request lead there. The filter row
// narrows by kind, person and dates.
#include "app/core/debts/domain/activity_models.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/records/debt_models.h"
#include "framework/platform/instant.h"

#include <QDate>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

// "Today", "Yesterday", else the full date (a future day too).
QString dayLabel(const AppLocalizations& l10n, QDate day, QDate today);
// The age of an event: just now, minutes, hours, else the UTC+3 clock time.
QString agoText(const AppLocalizations& l10n, fw::Instant at, fw::Instant now);
// The full date and UTC+3 clock time.
QString fullTimeText(fw::Instant at);
// The three filter groups: kinds (several), person ("me" or the other party's id), dates.
QList<FilterGroup> historyFilterGroups(const AppLocalizations& l10n, const Debt& debt);

enum class HistoryTap { none, entry, changeRequest };
// A change request wins over an entry.
HistoryTap historyTapOf(const Activity& a);

class HistoryViewModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail screen")
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY listChanged FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY textsChanged FINAL)
public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        FirstHeadingRole,
        LastOfDayRole,
        ActorNameRole,
        AvatarRole,
        SystemRole,
        DescriptionRole,
        AgoRole,
        FullTimeRole,
        ViaRole,
        TapRole,
        TargetRole,
        AccessibleNameRole,
        HistoryRole,  // this model: the row's commands
    };

    explicit HistoryViewModel(QObject* parent = nullptr);
    void setDebt(const std::optional<Debt>& debt);

    PagedListHandle* list() const { return list_; }
    FilterBarModel* filterBar() const { return filterBar_; }
    QString emptyText() const;

    // A row was tapped: "entry" switches to the entries tab (the screen's callback), "change" opens the request.
    Q_INVOKABLE void open(const QString& tap, const QString& target);
    std::function<void(const QString& entryId)> onOpenEntry;

signals:
    void listChanged();

protected:
    void onContainerReady() override;

private:
    void start();

    std::optional<Debt> debt_;
    QString startedFor_;
    PagedListHandle* list_ = nullptr;
    FilterBarModel* filterBar_;
};
