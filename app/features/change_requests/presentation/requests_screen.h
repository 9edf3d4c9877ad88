#pragma once
// The change requests of every debt at "/requests": received and sent, each paged from the server and filtered by
// status, kind of change and friend; a tap opens the request.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;
struct ThemeData;

enum class ChangeRequestsTab { incoming, outgoing };
QString nameOf(ChangeRequestsTab tab);
// "outgoing" exactly opens the sent list; anything else, or nothing, the received one.
ChangeRequestsTab requestsTabFromRoute(const std::optional<QString>& tab);
// Status (several: the six statuses), kind of change (several: the seven actions), friend (one: the loaded friends).
QList<FilterGroup> requestsFilterGroups(const AppLocalizations& l10n, const QList<Friend>& friends);

// One line of the inbox, display-ready; a list row's `entry`.
struct ChangeRequestTileView {
    Q_GADGET
    QML_VALUE_TYPE(changeRequestRow)
    Q_PROPERTY(QString requestId MEMBER requestId FINAL)
    Q_PROPERTY(bool blankPerson MEMBER blankPerson FINAL)
    Q_PROPERTY(QString personName MEMBER personName FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(bool business MEMBER business FINAL)
    Q_PROPERTY(QString badgeGlyph MEMBER badgeGlyph FINAL)
    Q_PROPERTY(QString what MEMBER what FINAL)
    Q_PROPERTY(QString line MEMBER line FINAL)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel FINAL)
    Q_PROPERTY(QColor statusForeground MEMBER statusForeground FINAL)
    Q_PROPERTY(QColor statusBackground MEMBER statusBackground FINAL)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName FINAL)
public:
    QString requestId;
    bool blankPerson = false;
    QString personName;
    QString avatarUrl;
    bool business = false;
    QString badgeGlyph;
    QString what;
    QString line;  // the local day, then " · " and the debt's title when the request carries it
    QString statusLabel;
    QColor statusForeground, statusBackground;
    QString accessibleName;  // what, line and status, as the one button says them
    bool operator==(const ChangeRequestTileView&) const = default;
};
ChangeRequestTileView changeRequestTileView(const AppLocalizations& l10n, const ThemeData& theme,
                                            const ChangeRequest& request);

class RequestsScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString tab READ tabName NOTIFY tabChanged FINAL)
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY tabChanged FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY tabChanged FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString emptyGlyph READ emptyGlyph CONSTANT FINAL)
public:
    // Rows: requestId, and all of the row as `entry` (a changeRequestRow).
    enum Role { RequestIdRole = Qt::UserRole + 1, EntryRole };

    explicit RequestsScreenModel(QObject* parent = nullptr);

    QString title() const;
    ChangeRequestsTab tab() const { return tab_; }
    QString tabName() const { return nameOf(tab_); }
    PagedListHandle* list() const { return list_; }
    FilterBarModel* filterBar() const { return filterBar_; }
    QString emptyTitle() const;
    QString emptyBody() const;
    QString emptyGlyph() const;

    // The toggle: the other tab starts afresh, without the filters of the one left.
    Q_INVOKABLE void chooseTab(const QString& name);
    Q_INVOKABLE void open(const QString& requestId);

signals:
    void tabChanged();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    void start();
    void updateGroups();

    ChangeRequestsTab tab_ = ChangeRequestsTab::incoming;
    bool routeSeen_ = false;
    bool chosen_ = false;
    PagedListHandle* list_ = nullptr;
    FilterBarModel* filterBar_;
};
