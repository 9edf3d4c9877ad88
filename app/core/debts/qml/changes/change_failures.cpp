/*
 * Finds the most specific text for a refused change. failureText looks through the error's meta
 * data, going on to the next source whenever a key is missing or has another JSON type, and uses
 * failureCodeText for the code it may find there. The error's own display text ends the chain, so
 * there is always an answer.
 */
#include "app/core/debts/qml/changes/change_failures.h"

#include "app/core/l10n/generated/l10n_entries_texts.h"

std::optional<QString> failureCodeText(const AppLocalizations& l10n, const std::optional<QString>& code) {
    if (!code) return std::nullopt;
    using Text = QString (L10nEntriesTexts::*)() const;
    // The table holds member function pointers, not finished texts: it is built once, while the
    // text is fetched on each call from the l10n passed in. Stored strings would stay in the
    // language of the first call.
    static const std::pair<const char*, Text> kCodes[] = {
        {"AMOUNT_EXCEEDS_REMAINING", &L10nEntriesTexts::failAmountExceeds},
        {"RESCHEDULE_BLOCKED_PENDING_PAYMENTS", &L10nEntriesTexts::failReschedulePending},
        {"SCHEDULE_TOTAL_MISMATCH", &L10nEntriesTexts::failScheduleTotal},
        {"SCHEDULE_OUTDATED", &L10nEntriesTexts::failScheduleOutdated},
        {"CLOSE_BLOCKED_BALANCE", &L10nEntriesTexts::failCloseBalance},
        {"CLOSE_BLOCKED_PENDING", &L10nEntriesTexts::failClosePending},
        {"ENTRY_LOCKED_BY_RESCHEDULE", &L10nEntriesTexts::failEntryLocked},
        {"DUE_DATE_NOT_LATER", &L10nEntriesTexts::failDueNotLater},
        {"DUE_DATE_IN_PAST", &L10nEntriesTexts::failDueInPast},
        {"ATTACHMENT_LIMIT_REACHED", &L10nEntriesTexts::failPhotoLimit},
        {"ATTACHMENT_NOT_ON_TARGET", &L10nEntriesTexts::failPhotoGone},
        {"INVALID_UPLOADS", &L10nEntriesTexts::failUploadsGone},
        {"CHANGE_NOT_ALLOWED", &L10nEntriesTexts::failNotAllowed},
    };
    for (const auto& [name, text] : kCodes)
        if (*code == QLatin1String(name)) return (l10n.entriesTexts().*text)();
    return std::nullopt;
}

QString failureText(const AppLocalizations& l10n, const ApiException& error) {
    const auto& meta = error.meta();
    if (meta.is_object()) {
        const auto change = meta.find("change_request");
        if (change != meta.end() && change->is_object()) {
            // The message is tested to be a string before it is read, because get<std::string>()
            // throws on another JSON type.
            const auto message = change->find("failure_message");
            if (message != change->end() && message->is_string())
                return QString::fromStdString(message->get<std::string>());
        }
        const auto code = meta.find("failure_code");
        // A code that the table does not know gives no text, so control falls through to the
        // display text instead of showing the raw code.
        if (code != meta.end() && code->is_string())
            if (auto text = failureCodeText(l10n, QString::fromStdString(code->get<std::string>()))) return *text;
    }
    return error.displayMessage(l10n);
}
