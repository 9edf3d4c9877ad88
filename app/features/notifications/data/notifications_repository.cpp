/*
 * Turns calls on the notification and home-banner resources into REST requests and decodes the
 * replies into records. Each method is a coroutine that builds its path and body, awaits the
 * shared API client and returns either the whole response or just its data. Both repositories keep
 * only the client they were built with, and their providers build new ones when the account or
 * client changes.
 */
#include "app/features/notifications/data/notifications_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"

namespace {
// Pairs each JSON key with the member it fills; KV_RECORD_IMPL below builds the record's code from
// this table.
const auto kHomeBanner = std::tuple{
    rec::req("id", &HomeBanner::id),
    rec::def("title", &HomeBanner::title),
    rec::def("body", &HomeBanner::body),
    rec::opt("route", &HomeBanner::route),
    rec::def("dismissible", &HomeBanner::dismissible),
};

// For id 42 and action "read" the path is made of the parts notifications, 42 and read. The id is
// passed as a part of its own instead of being joined into a string here.
QString path(const QString& id, const char* action) {
    return apiPath({QStringLiteral("notifications"), id, QString::fromLatin1(action)});
}
QString settingsPath() { return QStringLiteral("/me/notification-settings"); }
}  // namespace

KV_RECORD_IMPL(HomeBanner, kHomeBanner)

QCoro::Task<ApiResponse<QList<AppNotification>>> NotificationsRepository::list(int page, ListQuery query,
                                                                               std::optional<fw::CancelToken> token) {
    QueryParams params = query.toQueryParameters();
    params.emplace_back(QStringLiteral("page"), QString::number(page));
    // Returns the whole response, not only the items, so the caller also gets what came with the
    // page.
    co_return co_await api_->get<QList<AppNotification>>(QStringLiteral("/notifications"),
                                                         Decode::list(&AppNotification::fromJson),
                                                         GetOptions{std::move(params), std::move(token)});
}

QCoro::Task<UnreadCount> NotificationsRepository::unreadCount() {
    // The parentheses matter: without them .data would be looked up on the task instead of on the
    // awaited response.
    co_return (co_await api_->get<UnreadCount>(QStringLiteral("/notifications/unread-count"),
                                               Decode::object(&UnreadCount::fromJson)))
        .data;
}

QCoro::Task<AppNotification> NotificationsRepository::markRead(QString id) {
    // In nlohmann's JSON, a list made only of pairs that begin with a string becomes an object, so
    // this sends {"opened":true} and not an array.
    co_return (co_await api_->post<AppNotification>(path(id, "read"), Decode::object(&AppNotification::fromJson),
                                                    PostOptions{nlohmann::ordered_json{{"opened", true}}, {}}))
        .data;
}

QCoro::Task<qint64> NotificationsRepository::markAllRead() {
    co_return (co_await api_->post<qint64>(
                   QStringLiteral("/notifications/read-all"),
                   Decode::object([](const JsonReader& r) { return r.optWhole("updated").value_or(0); }),
                   PostOptions{nlohmann::ordered_json::object(), {}}))
        .data;
}

QCoro::Task<ApiResponse<NoData>> NotificationsRepository::answer(QString id, QString action) {
    // The action goes in the body, not the path: "accept" sends {"action":"accept"}.
    co_return co_await api_->post<NoData>(path(id, "actions"), Decode::none(),
                                          PostOptions{nlohmann::ordered_json{{"action", action.toStdString()}}, {}});
}

QCoro::Task<NotificationSettings> NotificationsRepository::settings() {
    co_return (
        co_await api_->get<NotificationSettings>(settingsPath(), Decode::object(&NotificationSettings::fromJson)))
        .data;
}

QCoro::Task<NotificationSettings> NotificationsRepository::updateSettings(nlohmann::ordered_json patch) {
    // The caller's patch is sent as it stands, with no check of its keys here.
    co_return (co_await api_->put<NotificationSettings>(settingsPath(), std::move(patch),
                                                        Decode::object(&NotificationSettings::fromJson)))
        .data;
}

QCoro::Task<void> NotificationsRepository::registerDevice(QString token, QString platform) {
    co_await api_->post<NoData>(
        QStringLiteral("/me/devices"), Decode::none(),
        PostOptions{nlohmann::ordered_json{{"fcm_token", token.toStdString()}, {"platform", platform.toStdString()}},
                    {}});
}

QCoro::Task<void> NotificationsRepository::unregisterDevice(QString token) {
    // The path is the same for all devices, so the token in the DELETE body is what tells which
    // one to remove.
    co_await api_->del<NoData>(QStringLiteral("/me/devices"), Decode::none(),
                               DeleteOptions{nlohmann::ordered_json{{"fcm_token", token.toStdString()}}});
}

const fw::Provider<std::shared_ptr<NotificationsRepository>> notificationsRepositoryProvider(
    "notificationsRepositoryProvider",
    [](fw::Ref& ref) {
        // A pointer kept from before an account change still uses its old client, so long-lived
        // code should read this provider anew for each call, as the push registration's ports do.
        AccountScope::watchAccount(ref);
        return std::make_shared<NotificationsRepository>(ref.watch(apiClientProvider));
    },
    fw::Lifetime::Kept);

QCoro::Task<QList<HomeBanner>> HomeBannersRepository::list() {
    co_return (
        co_await api_->get<QList<HomeBanner>>(QStringLiteral("/home-banners"), Decode::list(&HomeBanner::fromJson)))
        .data;
}

QCoro::Task<void> HomeBannersRepository::dismiss(qint64 id) {
    // The numeric id becomes decimal text: 7 gives the parts home-banners, 7 and dismiss.
    co_await api_->post<NoData>(
        apiPath({QStringLiteral("home-banners"), QString::number(id), QStringLiteral("dismiss")}), Decode::none());
}

const fw::Provider<std::shared_ptr<HomeBannersRepository>> homeBannersRepositoryProvider(
    "homeBannersRepositoryProvider",
    [](fw::Ref& ref) {
        AccountScope::watchAccount(ref);
        return std::make_shared<HomeBannersRepository>(ref.watch(apiClientProvider));
    },
    fw::Lifetime::Kept);
