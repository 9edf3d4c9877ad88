/*
 * Shows a sheet over a temporary action list and returns the id it closes with.
 */
#include "app/core/widgets/action_sheet.h"

#include "app/core/widgets/feedback.h"

#include <QQmlEngine>

QCoro::Task<std::optional<QString>> showActionSheet(QObject* context, QUrl sheet, QString title,
                                                    QList<UiAction> actions) {
    // The list sits in the coroutine's frame, so it outlives the wait below and is destroyed once
    // the sheet has answered.
    ActionList list;
    // Without this the QML engine could take ownership of the parentless object and try to delete
    // it.
    QQmlEngine::setObjectOwnership(&list, QQmlEngine::CppOwnership);
    list.setActions(std::move(actions));
    co_return co_await showAppSheet<QString>(context, std::move(sheet),
                                             {{QStringLiteral("title"), std::move(title)},
                                              {QStringLiteral("actions"), QVariant::fromValue<QObject*>(&list)}});
}
