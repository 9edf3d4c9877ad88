#include "app/core/debts/qml/changes/change_failures.h"

#include "app/core/l10n/generated/app_localizations.h"

std::optional<QString> failureCodeText(const AppLocalizations& l10n, const std::optional<QString>& code) {
    if (!code) return std::nullopt;
    using Text = QString (AppLocalizations::*)() const;
    static const std::pair<const char*, Text> kCodes[] = {
        {"AMOUNT_EXCEEDS_REMAINING", &AppLocalizations::failAmountExceeds},
        {"RESCHEDULE_BLOCKED_PENDING_PAYMENTS", &AppLocalizations::failReschedulePending},
        {"SCHEDULE_TOTAL_MISMATCH", &AppLocalizations::failScheduleTotal},
        {"SCHEDULE_OUTDATED", &AppLocalizations::failScheduleOutdated},
        {"CLOSE_BLOCKED_BALANCE", &AppLocalizations::failCloseBalance},
        {"CLOSE_BLOCKED_PENDING", &AppLocalizations::failClosePending},
        {"ENTRY_LOCKED_BY_RESCHEDULE", &AppLocalizations::failEntryLocked},
        {"DUE_DATE_NOT_LATER", &AppLocalizations::failDueNotLater},
        {"DUE_DATE_IN_PAST", &AppLocalizations::failDueInPast},
        {"ATTACHMENT_LIMIT_REACHED", &AppLocalizations::failPhotoLimit},
        {"ATTACHMENT_NOT_ON_TARGET", &AppLocalizations::failPhotoGone},
        {"INVALID_UPLOADS", &AppLocalizations::failUploadsGone},
        {"CHANGE_NOT_ALLOWED", &AppLocalizations::failNotAllowed},
    };
    for (const auto& [name, text] : kCodes)
        if (*code == QLatin1String(name)) return (l10n.*text)();
    return std::nullopt;
}

QString failureText(const AppLocalizations& l10n, const ApiException& error) {
    const auto& meta = error.meta();
    if (meta.is_object()) {
        const auto change = meta.find("change_request");
        if (change != meta.end() && change->is_object()) {
            const auto message = change->find("failure_message");
            if (message != change->end() && message->is_string())
                return QString::fromStdString(message->get<std::string>());
        }
        const auto code = meta.find("failure_code");
        if (code != meta.end() && code->is_string())
            if (auto text = failureCodeText(l10n, QString::fromStdString(code->get<std::string>()))) return *text;
    }
    return error.displayMessage(l10n);
}
