#pragma once
// The wizard's friend step on its own in a tall sheet, for the flows outside the wizard that pick a friend.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// The picked friend's id, or none when the sheet closed without a choice.
QCoro::Task<std::optional<qint64>> pickFriendInSheet(QObject* context, QString heading);
