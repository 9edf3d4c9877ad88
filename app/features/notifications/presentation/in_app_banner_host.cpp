/*
 * Holds the push message on show and derives the banner card's texts, glyph and tone from it. Each
 * value from the provider, the first as well as later ones, passes through take(), which also sets
 * the key that marks a new banner. The two actions go to the push coordinator and to the
 * provider's notifier; message_ changes only in take().
 */
#include "app/features/notifications/presentation/in_app_banner_host.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/features/notifications/application/push_coordinator.h"
#include "app/features/notifications/application/push_permission.h"
#include "app/features/notifications/presentation/notification_category_style.h"
#include "framework/platform/haptics.h"

InAppBannerHostModel::InAppBannerHostModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &InAppBannerHostModel::changed);
}

void InAppBannerHostModel::onContainerReady() {
    take(watch(inAppBannerProvider, [this] { take(read(inAppBannerProvider)); }));
}

void InAppBannerHostModel::take(std::optional<PushMessage> message) {
    // An equal message keeps its key, so a repeated value is no new banner. The count also rises
    // for messages with an id: "a" first and then one without an id gives the keys "a" and "#2".
    // An empty message leaves the old key in place.
    if (message && message != message_) {
        ++shownCount_;
        key_ = message->notificationId().value_or(QStringLiteral("#%1").arg(shownCount_));
    }
    message_ = std::move(message);
    emit changed();
}

QString InAppBannerHostModel::title() const {
    if (!message_) return {};
    // A missing and an empty title both fall back to the app's name.
    return shaped(message_->title && !message_->title->isEmpty() ? *message_->title : l10n().frameTexts().appName());
}

QString InAppBannerHostModel::body() const { return message_ && message_->body ? shaped(*message_->body) : QString(); }

QString InAppBannerHostModel::accessibleName() const {
    const QString b = body();
    return b.isEmpty() ? title() : title() + QStringLiteral(". ") + b;
}

QString InAppBannerHostModel::glyph() const { return categoryIcon(message_ ? message_->category() : std::nullopt); }
QString InAppBannerHostModel::tone() const { return categoryColors(message_ ? message_->category() : std::nullopt); }
QString InAppBannerHostModel::closeLabel() const { return l10n().frameTexts().actionClose(); }
QString InAppBannerHostModel::closeGlyph() { return Icon::text(Icon::Close); }

void InAppBannerHostModel::open() {
    if (!message_) return;
    // Opening also hides the banner, which can come back through take() and replace message_; the
    // copy stays whole through the call.
    const PushMessage message = *message_;
    read(fw::hapticsProvider)->selection();
    read(pushCoordinatorProvider)->open(message);
}

void InAppBannerHostModel::dismiss() { read(inAppBannerProvider.notifier())->dismiss(); }
