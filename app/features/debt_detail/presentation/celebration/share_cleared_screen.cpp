/*
 * Captures the card item as an image, encodes it to PNG in memory and hands it to the platform
 * share together with the localized text. The QML-facing share wraps the coroutine shareTask,
 * whose busy flag turns away a second call until the first one ends. A failure in capture,
 * encoding or sharing ends in one and the same error toast.
 */
#include "app/features/debt_detail/presentation/celebration/share_cleared_screen.h"

#include "app/core/config/env.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"
#include "framework/platform/file_share.h"
#include "framework/ui/capture_item.h"

#include <QBuffer>
#include <QDebug>
#include <QPointer>
#include <QQuickItem>

ShareClearedScreenModel::ShareClearedScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &ShareClearedScreenModel::changed);
}

QString ShareClearedScreenModel::webHost() const { return isolateLtr(Env::webHost()); }

QCoro::QmlTask ShareClearedScreenModel::share(QQuickItem* card) { return shareTask(card); }

QCoro::Task<void> ShareClearedScreenModel::shareTask(QQuickItem* card) {
    if (busy_ || !container()) co_return;
    busy_ = true;
    emit changed();
    // The model can be destroyed while the coroutine waits, so what follows the waits goes through
    // this weak pointer; the share service and the text are fetched before the first wait.
    QPointer<ShareClearedScreenModel> alive = this;
    QPointer<QQuickItem> item = card;
    auto files = read(fw::fileShareProvider);
    const QString text = l10n().receiptsTexts().shareClearedText();
    bool failed = false;
    try {
        const QImage image = co_await fw::captureItem(item.data(), kPixelRatio);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) throw std::runtime_error("PNG encoding failed");
        co_await files->share(png, QString::fromLatin1(kFileName), QStringLiteral("image/png"), text);
    } catch (...) {
        qDebug().noquote() << "[kivora.payments] cleared card not shared:" << fw::describe(std::current_exception());
        failed = true;
    }
    // With the model gone, not even busy_ may be touched.
    if (!alive) co_return;
    if (failed) Toast::error(alive, alive->l10n().frameTexts().errorUnknown());
    alive->busy_ = false;
    emit alive->changed();
}
