#pragma once
// Every call on the notification resources: the feed, its read marks and answers, the preferences and the
// device registration. Holds the REST client only; catches, logs and retries nothing.
#include "app/core/data/home_banners.h"
#include "app/core/lists/list_query.h"
#include "app/core/network/api_client.h"
#include "app/core/records/notification_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class NotificationsRepository {
public:
    explicit NotificationsRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~NotificationsRepository() = default;

    // The list query's parameters, then "page".
    virtual QCoro::Task<ApiResponse<QList<AppNotification>>> list(int page, ListQuery query,
                                                                  std::optional<fw::CancelToken> token = {});
    virtual QCoro::Task<UnreadCount> unreadCount();
    // Always {"opened": true}.
    virtual QCoro::Task<AppNotification> markRead(QString id);
    // How many the server marked; absent reads as 0.
    virtual QCoro::Task<qint64> markAllRead();
    // The whole answer: the caller reads its message.
    virtual QCoro::Task<ApiResponse<NoData>> answer(QString id, QString action);
    virtual QCoro::Task<NotificationSettings> settings();
    // The patch holds only the keys that change; the answer is the whole record after the change.
    virtual QCoro::Task<NotificationSettings> updateSettings(nlohmann::ordered_json patch);
    virtual QCoro::Task<void> registerDevice(QString token, QString platform);
    virtual QCoro::Task<void> unregisterDevice(QString token);

protected:
    NotificationsRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

// Rebuilt when the signed-in account or the REST client changes.
extern const fw::Provider<std::shared_ptr<NotificationsRepository>> notificationsRepositoryProvider;

class HomeBannersRepository {
public:
    explicit HomeBannersRepository(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {}
    virtual ~HomeBannersRepository() = default;

    // In the server's order.
    virtual QCoro::Task<QList<HomeBanner>> list();
    // A POST without a body.
    virtual QCoro::Task<void> dismiss(qint64 id);

protected:
    HomeBannersRepository() = default;

private:
    std::shared_ptr<ApiClient> api_;
};

extern const fw::Provider<std::shared_ptr<HomeBannersRepository>> homeBannersRepositoryProvider;
