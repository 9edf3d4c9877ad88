#pragma once
// The notification feed at "/notifications": the paged list under UTC+3 day headers with its filter chips
// (unread only, one category), mark-all and the way to the settings.
//   NotificationsScreen { model: NotificationsScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "framework/platform/instant.h"

#include <QCoro/QCoroQmlTask>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row shows, display-ready; a list row's `entry`.
struct NotificationRowTexts {
    Q_GADGET
    QML_VALUE_TYPE(notificationRow)
    Q_PROPERTY(QString notificationId MEMBER id FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(QString dayHeader MEMBER dayHeader FINAL)
    Q_PROPERTY(bool first MEMBER first FINAL)
    Q_PROPERTY(bool unread MEMBER unread FINAL)
    Q_PROPERTY(bool showsAvatar MEMBER showsAvatar FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(QString actorName MEMBER actorName FINAL)
    Q_PROPERTY(bool actorBusiness MEMBER actorBusiness FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString tone MEMBER tone FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString body MEMBER body FINAL)
    Q_PROPERTY(QString time MEMBER time FINAL)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName FINAL)
public:
    QString id;
    QString route;
    QString dayHeader;  // empty: no header before this row
    bool first = false;
    bool unread = false;
    bool showsAvatar = false;
    QString avatarUrl;
    QString actorName;
    bool actorBusiness = false;
    QString glyph;
    QString tone = QStringLiteral("primary");
    QString title;
    QString body;
    QString time;
    QString accessibleName;
    bool operator==(const NotificationRowTexts&) const = default;
};

// One filter chip: "All" (word "") or a category.
struct NotificationChip {
    Q_GADGET
    QML_VALUE_TYPE(notificationChip)
    Q_PROPERTY(QString word MEMBER word FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString word;
    QString label;
    QString glyph;
    bool selected = false;
    bool operator==(const NotificationChip&) const = default;
};

// previous: the row above, or none for the first row.
NotificationRowTexts notificationRowTexts(const AppLocalizations& l10n, const AppNotification& n,
                                          const AppNotification* previous, fw::Instant now,
                                          const std::function<QString(const QString&)>& shape);

class NotificationsScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString markAllLabel READ markAllLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString settingsLabel READ settingsLabel NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString markAllGlyph READ markAllGlyph CONSTANT FINAL)
    Q_PROPERTY(QString settingsGlyph READ settingsGlyph CONSTANT FINAL)
    Q_PROPERTY(bool markAllEnabled READ markAllEnabled NOTIFY changed FINAL)
    Q_PROPERTY(int unread READ unread NOTIFY changed FINAL)
    Q_PROPERTY(bool unreadOnly READ unreadOnly NOTIFY changed FINAL)
    Q_PROPERTY(QString unreadOnlyLabel READ unreadOnlyLabel NOTIFY textsChanged FINAL)
    // "All" (word ""), then the nine categories.
    Q_PROPERTY(QList<NotificationChip> chips READ chipList NOTIFY changed FINAL)
    Q_PROPERTY(bool hasFilters READ hasFilters NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyGlyph READ emptyGlyph NOTIFY changed FINAL)
public:
    // Rows: notificationId, route, and all of the row as `entry` (a notificationRow).
    enum Role { IdRole = Qt::UserRole + 1, RouteRole, EntryRole };

    explicit NotificationsScreenModel(QObject* parent = nullptr);

    PagedListHandle* list() const { return list_; }
    QString title() const;
    QString markAllLabel() const;
    QString settingsLabel() const;
    static QString markAllGlyph();
    static QString settingsGlyph();
    int unread() const { return unread_; }
    bool markAllEnabled() const { return unread_ != 0; }
    bool unreadOnly() const;
    QString unreadOnlyLabel() const;
    std::optional<QString> categoryFilter() const;
    QList<NotificationChip> chipList() const;
    bool hasFilters() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    QString emptyGlyph() const;

    Q_INVOKABLE void toggleUnreadOnly();
    // "" is "All"; the selected category again clears the filter.
    Q_INVOKABLE void selectCategory(const QString& word);
    // Asks first above 10; then marks everything read and toasts the outcome while the screen lives.
    Q_INVOKABLE QCoro::QmlTask markAll();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void open(const QString& id, const QString& route);
    // The row at that index of the list (Enter on a row).
    Q_INVOKABLE void openAt(int index);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> markAllTask();
    void setQuery(ListQuery query);
    void rowsChanged();

    PagedListHandleOf<NotificationsController>* list_ = nullptr;
    int unread_ = 0;
};

// The screen's model for the parts its list makes from the screen's components (header, rows, empty view): they
// are created by the list's loaders, where the screen's ids cannot be compiled, and read it as
// `NotificationsScreenScope.model`. The screen sets it on its root; any other object finds it through its QML
// context, which leads back to the screen's file.
class NotificationsScreenScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("NotificationsScreenScope is an attached property")
    QML_ATTACHED(NotificationsScreenScope)
    Q_PROPERTY(NotificationsScreenModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
public:
    explicit NotificationsScreenScope(QObject* owner);
    static NotificationsScreenScope* qmlAttachedProperties(QObject* owner);

    NotificationsScreenModel* model() const;
    void setModel(NotificationsScreenModel* model);

signals:
    void modelChanged();

private:
    NotificationsScreenScope* findSource() const;

    QObject* owner_;
    bool set_ = false;
    QPointer<NotificationsScreenModel> model_;
    mutable QPointer<NotificationsScreenScope> source_;
    mutable bool looked_ = false;
};
