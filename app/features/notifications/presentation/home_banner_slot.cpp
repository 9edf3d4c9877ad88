/*
 * Mirrors the visible home banner into properties for QML and passes the card's taps on. The
 * provider is the source: its changes refill banner_ and emit changed, and the getters read from
 * that copy. open() and dismiss() leave banner_ as it is, so the card changes only when the
 * provider does.
 */
#include "app/features/notifications/presentation/home_banner_slot.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/theme/generated/icon.h"
#include "app/features/notifications/application/notification_links.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/presentation/notification_category_style.h"
#include "framework/async/detach.h"

HomeBannerSlotModel::HomeBannerSlotModel(QObject* parent) : L10nViewModel(parent) {
    // Title and body go through shaped(), so a change of texts must refresh them even when the
    // banner stays the same.
    connect(this, &L10nViewModel::textsChanged, this, &HomeBannerSlotModel::changed);
}

void HomeBannerSlotModel::onContainerReady() {
    banner_ = watch(visibleHomeBannerProvider, [this] {
        banner_ = read(visibleHomeBannerProvider);
        emit changed();
    });
    emit changed();
}

QString HomeBannerSlotModel::title() const { return banner_ ? shaped(banner_->title) : QString(); }
QString HomeBannerSlotModel::body() const { return banner_ ? shaped(banner_->body) : QString(); }
QString HomeBannerSlotModel::closeLabel() const { return l10n().frameTexts().actionClose(); }
QString HomeBannerSlotModel::glyph() { return categoryIcon(NotificationCategory::announcements); }
QString HomeBannerSlotModel::forwardGlyph() { return Icon::text(Icon::ChevronRight); }  // mirrored right to left
QString HomeBannerSlotModel::closeGlyph() { return Icon::text(Icon::Close); }

void HomeBannerSlotModel::open() {
    // Also covers the case of no banner, which makes the dereference below valid.
    if (!tappable()) return;
    openNotificationLink(read(routerProvider)->router(), std::nullopt, banner_->route, true);
}

void HomeBannerSlotModel::dismiss() {
    if (!dismissible()) return;
    // The dismissal runs detached, so the call returns without waiting for its result.
    fw::detach(read(homeBannerActionsProvider)->dismiss(banner_->id), "[kivora.notifications] banner dismiss");
}
