#pragma once
// The friends tab ("/friends"): the compact page (add-friend card, customers entry, the Friends/Requests toggle
// with the requests badge, both tabs kept alive) or, from 900 px, the desktop friends view; and the requests tab,
// received and sent requests with their buttons.
//   FriendsScreen { model: FriendsScreenModel {} }    RequestsTab { model: RequestsTabModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/features/friends/application/friends_providers.h"
#include "app/features/friends/presentation/screens/person_row.h"

#include <QCoro/QCoroQmlTask>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// "requests" only for a "tab" of exactly "requests", else "friends".
QString friendsTabOf(const std::optional<QString>& tab);

class FriendsScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The tab the route asked for ("friends" or "requests"); the desktop view starts there.
    Q_PROPERTY(QString startingTab READ startingTab NOTIFY changed FINAL)
    // The compact page's tab: the starting tab until the toggle moves it.
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY changed FINAL)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString searchTooltip READ searchTooltip NOTIFY textsChanged FINAL)
    // [{value, label, glyph}] of the toggle; the desktop view's without glyphs.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY textsChanged FINAL)
    Q_PROPERTY(QVariantList plainTabs READ plainTabs NOTIFY textsChanged FINAL)
    // {requests: count} for the toggle's badge.
    Q_PROPERTY(QVariantMap counts READ counts NOTIFY changed FINAL)
public:
    explicit FriendsScreenModel(QObject* parent = nullptr);

    QString startingTab() const { return startingTab_; }
    QString currentTab() const { return currentTab_.value_or(startingTab_); }
    int requestCount() const { return requestCount_; }
    QString title() const;
    QString searchTooltip() const;
    QVariantList tabs() const { return tabOptions(true); }
    QVariantList plainTabs() const { return tabOptions(false); }
    QVariantMap counts() const { return {{QStringLiteral("requests"), requestCount_}}; }

    Q_INVOKABLE void chooseTab(const QString& tab);
    Q_INVOKABLE void openSearch();
    // The personal QR card.
    Q_INVOKABLE void openMyQr();

signals:
    void changed();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    QVariantList tabOptions(bool glyphs) const;
    QString startingTab_ = QStringLiteral("friends");
    std::optional<QString> currentTab_;
    int requestCount_ = 0;
};

// One received or sent request, display-ready: a row's `request`.
struct RequestRow {
    Q_GADGET
    QML_VALUE_TYPE(requestRow)
    Q_PROPERTY(double requestId MEMBER requestId FINAL)
    Q_PROPERTY(PersonRow person MEMBER person FINAL)
public:
    double requestId = 0;
    PersonRow person;  // the subtitle: the local full date of the request
    bool operator==(const RequestRow&) const = default;
};

// A section title's count: the bare total (its digits not shaped) when known and above 0, else "".
QString requestsTotalText(std::optional<qint64> total);

class RequestsTabModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Rows: `request` (a requestRow).
    Q_PROPERTY(PagedListHandle* incoming READ incoming NOTIFY changed FINAL)
    Q_PROPERTY(PagedListHandle* outgoing READ outgoing NOTIFY changed FINAL)
    Q_PROPERTY(QString incomingTotal READ incomingTotal NOTIFY totalsChanged FINAL)
    Q_PROPERTY(QString outgoingTotal READ outgoingTotal NOTIFY totalsChanged FINAL)
public:
    enum Role { RequestRole = Qt::UserRole + 1 };
    static constexpr double kNearEnd = 400;

    explicit RequestsTabModel(QObject* parent = nullptr);

    PagedListHandle* incoming() const { return incoming_; }
    PagedListHandle* outgoing() const { return outgoing_; }
    QString incomingTotal() const;
    QString outgoingTotal() const;

    // Every scroll movement: the sent requests' next page when less than 400 remain (never below 0).
    Q_INVOKABLE void scrolled(double maxExtent, double position);
    // Both lists again; ends when both ended.
    Q_INVOKABLE QCoro::QmlTask refresh();
    Q_INVOKABLE QCoro::QmlTask accept(double requestId);
    Q_INVOKABLE QCoro::QmlTask decline(double requestId);
    Q_INVOKABLE QCoro::QmlTask cancel(double requestId);
    // The person's profile with the pending request.
    Q_INVOKABLE void open(double requestId, bool incoming);

signals:
    void changed();
    void totalsChanged();

protected:
    void onContainerReady() override;

private:
    enum class Act { accept, decline, cancel };
    QCoro::Task<void> act(Act what, qint64 requestId);
    QCoro::Task<void> refreshBoth();
    std::optional<FriendRequest> find(qint64 requestId, bool incoming) const;

    PagedListHandleOf<IncomingRequestsController>* incoming_ = nullptr;
    PagedListHandleOf<OutgoingRequestsController>* outgoing_ = nullptr;
};
