#pragma once
// The desktop friends view: a 380 px pane (add-friend card, customers entry, the tabs) beside the chosen
// friend's profile; the friend chosen there (kept for the run, empty again for another account); and the friends
// list tab that both layouts show.
//   DesktopFriendsView { initialTab: "requests" }    FriendsListTab { model: FriendsListTabModel { selecting: true } }
#include "app/core/data/friends_repository.h"
#include "app/core/debts/qml/widgets/balance_line.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/filter_bar.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/features/friends/presentation/screens/person_row.h"
#include "framework/providers/providers.h"

#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class SelectedFriend : public fw::Notifier<std::optional<UserProfile>> {
public:
    SelectedFriend() : Notifier(std::nullopt) {}
    void select(const UserProfile& profile) { setState(profile); }
    void clear() { setState(std::nullopt); }
};

// Kept for the run; built again (empty) when the signed-in account changes.
extern const fw::NotifierProvider<SelectedFriend> selectedFriendProvider;

// The friend's profile as a tap builds it: friends since the friendship, no request.
UserProfile friendProfileOf(const Friend& f);

class DesktopFriendsViewModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Taken once: later values do not move the current tab.
    Q_PROPERTY(QString initialTab READ initialTab WRITE setInitialTab NOTIFY changed FINAL)
    Q_PROPERTY(QString currentTab READ currentTab NOTIFY changed FINAL)
    // "" while nothing (or a person without a username) is selected.
    Q_PROPERTY(QString selectedUsername READ selectedUsername NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QVariant selectedProfile READ selectedProfile NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QString pickTitle READ pickTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString pickBody READ pickBody NOTIFY textsChanged FINAL)
public:
    explicit DesktopFriendsViewModel(QObject* parent = nullptr);

    QString initialTab() const { return initialTab_.value_or(QStringLiteral("friends")); }
    void setInitialTab(const QString& tab);
    QString currentTab() const { return currentTab_.value_or(initialTab()); }
    QString selectedUsername() const;
    QVariant selectedProfile() const;
    QString pickTitle() const;
    QString pickBody() const;

    Q_INVOKABLE void chooseTab(const QString& tab);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void openMyQr();

signals:
    void changed();
    void selectionChanged();

protected:
    void onContainerReady() override;

private:
    std::optional<QString> initialTab_;
    std::optional<QString> currentTab_;
    std::optional<UserProfile> selected_;
};

// One friend of the list, display-ready: a row's `friendRow`.
struct FriendRowView {
    Q_GADGET
    QML_VALUE_TYPE(friendRow)
    Q_PROPERTY(PersonRow person MEMBER person FINAL)
    // BalanceLines' rows (balanceLinesView) in the active language and theme; hasBalances when the friend has
    // any balance.
    Q_PROPERTY(QList<BalanceLineView> lines MEMBER lines FINAL)
    Q_PROPERTY(bool hasBalances MEMBER hasBalances FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    PersonRow person;  // the subtitle: "Friends since" only without balances
    QList<BalanceLineView> lines;
    bool hasBalances = false;
    bool selected = false;
    bool operator==(const FriendRowView&) const = default;
};

class FriendsListTabModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The desktop view's tab: a tap selects the friend, and the selected row is marked.
    Q_PROPERTY(bool selecting READ selecting WRITE setSelecting NOTIFY inputsChanged FINAL)
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
    Q_PROPERTY(FilterBarModel* filterBar READ filterBar CONSTANT FINAL)
    Q_PROPERTY(bool searching READ searching NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyAction READ emptyAction NOTIFY changed FINAL)
public:
    enum Role { FriendRole = Qt::UserRole + 1 };

    explicit FriendsListTabModel(QObject* parent = nullptr);

    bool selecting() const { return selecting_; }
    void setSelecting(bool selecting);
    PagedListHandle* list() const { return list_; }
    FilterBarModel* filterBar() const { return bar_; }
    // The trimmed search text is not empty.
    bool searching() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    QString emptyAction() const;

    Q_INVOKABLE void tap(int index);
    // The empty view's action: the find-a-friend search.
    Q_INVOKABLE void addFriend();

signals:
    void inputsChanged();
    void changed();

protected:
    void onContainerReady() override;

private:
    PagedListHandleOf<FriendsListController>* list_ = nullptr;
    FilterBarModel* bar_ = nullptr;
    bool selecting_ = false;
    QString selectedUsername_;
};
