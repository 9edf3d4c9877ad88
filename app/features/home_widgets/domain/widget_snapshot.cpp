/*
 * Builds the JSON object that the home-screen widgets show, either a dashboard snapshot or a
 * signed-out message. Both start from the same head, which carries the format version, the state,
 * the text direction and the app name. The dashboard form then adds the balances and the next due
 * payment. Masking is applied while the texts are built, so hidden amounts, names and titles never
 * enter the JSON.
 */
#include "app/features/home_widgets/domain/widget_snapshot.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/utils/bidi.h"

namespace WidgetSnapshot {
namespace {

std::string str(const QString& text) { return text.toStdString(); }

nlohmann::ordered_json head(const char* state, const AppLocalizations& messages, AppLanguage language) {
    nlohmann::ordered_json out;
    out["v"] = 1;
    out["state"] = state;
    // English alone counts as left to right; a snapshot in another language carries true.
    out["rtl"] = language != AppLanguage::en;
    out["app_name"] = str(messages.frameTexts().appName());
    return out;
}

}  // namespace

nlohmann::ordered_json build(const WidgetDashboard& dashboard, bool hideAmounts, const AppLocalizations& messages,
                             AppLanguage language, bool locked, fw::Instant now) {
    const bool masked = locked || hideAmounts;
    auto amount = [&](const Money& m) { return str(masked ? kMask : m.display(language)); };
    nlohmann::ordered_json out = head("ready", messages, language);
    out["link"] = str(kHomeLink);
    out["owed_label"] = str(messages.homeTexts().owedToMe());
    out["owe_label"] = str(messages.homeTexts().iOwe());
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // mid(0, 2) also copes with short lists: three cards give two rows, one card gives one, and
    // none gives an empty array.
    for (const WidgetBalance& b : dashboard.cards.mid(0, 2))
        rows.push_back(
            {{"currency", str(b.currency.code())}, {"owed", amount(b.theyOweMe)}, {"owe", amount(b.iOweThem)}});
    out["rows"] = std::move(rows);
    out["next_label"] = str(messages.frameTexts().widgetNextDue());
    out["nothing_due"] = str(messages.frameTexts().widgetNothingDue());
    // Points into the dashboard instead of copying the item; null means that both lists are empty.
    const WidgetDue* due = !dashboard.overdue.isEmpty()    ? &dashboard.overdue.first()
                           : !dashboard.upcoming.isEmpty() ? &dashboard.upcoming.first()
                                                           : nullptr;
    if (!due) {
        // An explicit null keeps the key present in the object.
        out["next"] = nullptr;
    } else {
        // Isolation keeps a name in the other writing direction from reordering the sentence
        // around it.
        const QString name = isolate(due->otherName);
        nlohmann::ordered_json next;
        next["text"] = str(locked     ? messages.frameTexts().widgetPaymentDue()
                           : due->pay ? messages.homeTexts().youPay(name)
                                      : messages.homeTexts().youReceive(name));
        // Locked gives a JSON null, not an empty string, so hidden can be told from blank.
        next["title"] = locked ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(str(due->title));
        next["amount"] = amount(due->amount);
        next["date"] = str(DateL10n::fullDate(due->dueDate));
        next["overdue"] = due->overdue;
        next["overdue_label"] = str(messages.homeTexts().badgeOverdue());
        next["pay"] = due->pay;
        next["link"] = str(kDebtLinkPrefix + due->debtId);
        out["next"] = std::move(next);
    }
    out["updated_at"] = str(now.toIsoUtc());
    return out;
}

nlohmann::ordered_json signedOut(const AppLocalizations& messages, AppLanguage language) {
    nlohmann::ordered_json out = head("signed_out", messages, language);
    out["message"] = str(messages.frameTexts().widgetSignIn());
    out["link"] = str(kHomeLink);
    return out;
}

}  // namespace WidgetSnapshot
