/*
 * Feeds the deletion strip from the session. Visibility and text are not stored but worked out
 * from the session's user at each read, so changed only tells QML to read again. Cancelling
 * replaces that user, which comes back through the watch and hides the strip once no deletion is
 * pending.
 */
#include "app/features/profile/banner/deletion_banner.h"

#include "app/core/routing/app_router.h"
#include "app/core/session/session.h"
#include "app/features/profile/application/account_deletion.h"
#include "framework/async/settle.h"

namespace {
// Gives cancel() a finished task to return when there is no container yet.
QCoro::Task<void> nothing() { co_return; }

std::optional<PendingDeletion> pendingOf(const SessionState& state) {
    const auto* signedIn = std::get_if<SignedIn>(&state);
    // The deletion is returned as a copy, because callers pass in a session state that may be a
    // temporary.
    return signedIn ? signedIn->user.deletion : std::nullopt;
}
}  // namespace

DeletionBannerModel::DeletionBannerModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &DeletionBannerModel::changed);
}

void DeletionBannerModel::onContainerReady() {
    watch(sessionProvider, [this] { emit changed(); });
    // Until the container arrives the getters answer false and empty, so QML has to be told to
    // read them once more, even if the session itself does not change.
    emit changed();
}

bool DeletionBannerModel::shown() const { return container() && pendingOf(read(sessionProvider)).has_value(); }

QString DeletionBannerModel::text() const {
    if (!container()) return {};
    const auto pending = pendingOf(read(sessionProvider));
    return pending ? deletionBannerText(l10n(), *pending) : QString();
}

QCoro::QmlTask DeletionBannerModel::cancel() {
    if (!container()) return fw::settle(nothing(), "[kivora.profile] deletion cancel");
    return fw::settle(cancelAccountDeletion(this, *container()), "[kivora.profile] deletion cancel");
}

void DeletionBannerModel::open() {
    if (container()) read(routerProvider)->router().push(QStringLiteral("/profile/delete"));
}
