/*
 * Remembers which settled debts were already celebrated and decides whether one still should be.
 * The list is read from the preferences once, then lives in the notifier's state, and each
 * addition writes the whole list back. shouldCelebrate touches no storage: the caller passes in
 * the time and the seen ids.
 */
#include "app/core/debts/application/celebrations.h"

#include "framework/async/detach.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace {

QStringList storedIds(const AppPrefs& prefs, const std::optional<QString>& key) {
    if (!key) return {};
    const auto text = prefs.getString(*key);
    if (!text) return {};
    // With exceptions turned off, broken text parses to a discarded value, which fails the array
    // check below.
    const auto parsed = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (!parsed.is_array()) return {};
    QStringList ids;
    for (const auto& id : parsed) {
        // One entry that is not a string discards the whole list, including ids already collected.
        if (!id.is_string()) return {};
        const QString value = QString::fromStdString(id.get<std::string>());
        if (!ids.contains(value)) ids.append(value);
    }
    return ids;
}

}  // namespace

// The base is initialised before the members, so prefs and key are read here before they are moved
// from; prefs must not be null.
CelebratedDebts::CelebratedDebts(std::shared_ptr<AppPrefs> prefs, std::optional<QString> key)
    : Notifier(storedIds(*prefs, key)), prefs_(std::move(prefs)), key_(std::move(key)) {}

QString CelebratedDebts::keyFor(qint64 accountId) {
    return QStringLiteral("celebrated_debts_") + QString::number(accountId);
}

void CelebratedDebts::markSeen(const QString& debtId) {
    if (state().contains(debtId)) return;
    QStringList ids = state();
    ids.append(debtId);
    // With 100 ids kept, a new one makes 101, and mid(1) drops the oldest.
    if (ids.size() > kKept) ids = ids.mid(ids.size() - kKept);
    setState(ids);
    if (!key_) return;
    auto list = nlohmann::ordered_json::array();
    for (const auto& id : ids) list.push_back(id.toStdString());
    // Not awaited; a failed write costs only the stored copy.
    fw::detach(prefs_->setString(*key_, QString::fromStdString(list.dump())), "[kivora.debts] celebrated debts");
}

const fw::NotifierProvider<CelebratedDebts> celebratedDebtsProvider(
    "celebratedDebtsProvider",
    [](fw::Ref& ref) {
        const std::optional<qint64> account = AccountScope::watchAccount(ref);
        std::optional<QString> key;
        if (account) key = CelebratedDebts::keyFor(*account);
        return std::make_shared<CelebratedDebts>(ref.read(appPrefsProvider), std::move(key));
    },
    fw::Lifetime::Kept);

bool shouldCelebrate(const Debt& debt, fw::Instant now, const QStringList& celebrated) {
    using namespace std::chrono_literals;
    if (debt.status != DebtStatus::settled || debt.deletedAt || !debt.settledAt) return false;
    if (*debt.settledAt > now + 300s) return false;
    // Exactly 604800 seconds, 7 days, still passes; one second more does not.
    if (now - *debt.settledAt > std::chrono::seconds(604800)) return false;
    return !celebrated.contains(debt.id);
}
