#pragma once
// What the lock screen and the PIN flow share about their pads: the keys they take and how a PIN check answers.
#include "app/features/security/domain/lock_policy.h"
#include "framework/async/detach.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QString>
#include <optional>

namespace pin_pad {

// One key of the pad: a single digit 0-9; other scripts' digits are refused.
inline bool isDigitKey(const QString& key) {
    return key.size() == 1 && key.at(0).isDigit() && key.at(0).unicode() <= '9';
}

// The check's answer, or none when the lock could not write its record: there is nothing new to say then.
inline QCoro::Task<std::optional<PinCheck>> answerOf(QCoro::Task<PinCheck> check) {
    try {
        co_return co_await std::move(check);
    } catch (...) {
        qDebug().noquote() << "[kivora.app_lock] PIN check not recorded:" << fw::describe(std::current_exception());
        co_return std::nullopt;
    }
}

}  // namespace pin_pad
