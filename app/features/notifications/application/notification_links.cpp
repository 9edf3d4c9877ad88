/*
 * Turns a notification's target into a place to open, fetching the record behind it where there is
 * one. heldReader binds the registry's reads to a container and a holder;
 * resolveNotificationTarget picks one by the target's type and maps its result or failure to a
 * location, a legal page or TargetGone. openNotificationLink does no fetching: it builds the link
 * and hands it to the router.
 */
#include "app/features/notifications/application/notification_links.h"

#include "app/core/network/api_exception.h"
#include "app/core/routing/routes.h"
#include "framework/routing/router.h"

// The returned functions copy the reads but keep only pointers to the container and to `held`, so
// both must outlive the reader.
TargetReader heldReader(const LinkTargetReads& reads, fw::ProviderContainer& container, LinkTargetReads::Held& held) {
    fw::ProviderContainer* c = &container;
    LinkTargetReads::Held* h = &held;
    const auto unbound = [] { return ApiException::networkError(); };
    TargetReader r;
    r.friendSummary = [reads, c, h, unbound](qint64 id) -> QCoro::Task<FriendSummary> {
        // An unbound read throws at the call, before any task exists; the code below makes the
        // call inside its try, so this is handled like a failed fetch.
        if (!reads.friendSummary) throw unbound();
        return reads.friendSummary(*c, *h, id);
    };
    r.debt = [reads, c, h, unbound](QString id) -> QCoro::Task<Debt> {
        if (!reads.debt) throw unbound();
        return reads.debt(*c, *h, std::move(id));
    };
    r.changeRequest = [reads, c, h, unbound](QString id) -> QCoro::Task<ChangeRequest> {
        if (!reads.changeRequest) throw unbound();
        return reads.changeRequest(*c, *h, std::move(id));
    };
    r.transfer = [reads, c, h, unbound](QString id) -> QCoro::Task<DebtTransfer> {
        if (!reads.transfer) throw unbound();
        return reads.transfer(*c, *h, std::move(id));
    };
    return r;
}

namespace {

bool gone(const ApiException& e) { return e.statusCode() == 404 || e.statusCode() == 403; }

// Opens the place with its fetched record, or without one when the fetch failed but the thing may still exist.
template <typename T, typename Target>
QCoro::Task<LinkResolution> fetched(std::function<QCoro::Task<T>(QString)> read, QString id, Target target) {
    try {
        T record = co_await read(std::move(id));
        co_return OpenLocation{target.location(), std::any(std::move(record)), false};
    } catch (const ApiException& e) {
        if (gone(e)) co_return TargetGone{};
        co_return OpenLocation{target.location(), {}, false};
    }
}

}  // namespace

QCoro::Task<LinkResolution> resolveNotificationTarget(TargetReader reader, NotificationTarget target) {
    if (const auto* legal = std::get_if<LegalTarget>(&target)) co_return OpenLegalPage{legal->document};
    if (const auto* screen = std::get_if<ScreenTarget>(&target))
        co_return OpenLocation{screen->location, {}, Routes::isTab(screen->location)};
    if (const auto* f = std::get_if<FriendTarget>(&target)) {
        try {
            const FriendSummary summary = co_await reader.friendSummary(f->userId);
            const PublicUser& person = summary.user;
            // The profile route is built from the username, so an account without one has no page
            // to open.
            if (person.isDeleted || !person.username || person.username->isEmpty()) co_return TargetGone{};
            co_return OpenLocation{Routes::userProfile(*person.username), {}, false};
        } catch (const ApiException& e) {
            if (gone(e)) co_return TargetGone{};
            // Without the summary there is no username for a profile route, so the general friends
            // location opens instead.
            co_return OpenLocation{QStringLiteral("/friends"), {}, true};
        }
    }
    if (const auto* d = std::get_if<DebtTarget>(&target)) co_return co_await fetched(reader.debt, d->debtId, *d);
    if (const auto* c = std::get_if<ChangeRequestTarget>(&target))
        co_return co_await fetched(reader.changeRequest, c->changeRequestId, *c);
    // The last alternative is taken without a test: a new target type needs its own branch above,
    // or std::get throws std::bad_variant_access here.
    const auto& t = std::get<DebtTransferTarget>(target);
    co_return co_await fetched(reader.transfer, t.transferId, t);
}

void openNotificationLink(fw::Router& router, const std::optional<QString>& id, const std::optional<QString>& route,
                          bool push) {
    const QString link = notificationLink(id, route);
    if (push) router.push(link);
    else router.go(link);
}
