/*
 * Shows the friend list in a tall sheet and turns its numeric answer into an id.
 */
#include "app/features/debt_wizard/presentation/friend_picker.h"

#include "app/core/widgets/feedback.h"

#include <QUrl>

QCoro::Task<std::optional<qint64>> pickFriendInSheet(QObject* context, QString heading) {
    const auto picked = co_await showTallSheet<double>(
        context, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/DebtWizard/FriendPickerSheet.qml")),
        {{QStringLiteral("heading"), heading}});
    if (!picked) co_return std::nullopt;
    // The sheet answers with a double, JavaScript's number type, which holds whole numbers exactly
    // up to 2^53.
    co_return qint64(*picked);
}
