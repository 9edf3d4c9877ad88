#pragma once
// The pending inviter's username (read) and its removal (clear), as the sign-up calls use them; the growth
// feature supplies them through the ports.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

struct PendingInviteStore {
    std::function<std::optional<QString>()> read;
    std::function<QCoro::Task<void>()> clear;
};
