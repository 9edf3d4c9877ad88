// Stored files and entries, as the app reads them back: the lock record and the invitation code in the secure
// storage, the preferences file and the values read from it, the sync messages kept while in the background,
// outbox rows, and snapshot rows read by the record readers they were saved from. What is written back must
// read as the same value. Outbox rows take the input's lines as payload, display, photos, kind and status;
// everything else takes the whole input.
#include "app/core/data/pending_sync.h"
#include "app/core/debts/application/celebrations.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/numerals.h"
#include "app/core/offline/db_rows.h"
#include "app/core/outbox/data/outbox_store.h"
#include "app/core/records/app_config.h"
#include "app/core/records/debt_models.h"
#include "app/core/records/friend_models.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/theme/app_theme_mode.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/domain/pending_invitation_code.h"
#include "app/features/receipts/application/receipt_format.h"
#include "app/features/security/data/app_lock_store.h"
#include "app/features/security/domain/lock_policy.h"
#include "framework/platform/bounded_json.h"
#include "framework/platform/key_value_store.h"
#include "fuzz_support.h"
#include "tests/support/run_task.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using json = nlohmann::ordered_json;
using fuzz::quietly;
using testing_support::runTask;

namespace {

const QString& folder() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) __builtin_trap();
}

void lockRecord(const QString& text) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    storage->entries[SecureAppLockStore::kKey] = text;
    SecureAppLockStore store(storage);
    std::optional<AppLockData> record;
    try {
        record = runTask(store.read());
    } catch (const UnreadableLockRecord&) {
        return;  // kept as it is, the app locked
    }
    if (!record) return;
    runTask(store.write(*record));
    if (runTask(store.read()) != record) __builtin_trap();
}

void invitation(const QString& text) {
    (void)normalizeInviteCode(text);
    if (const auto code = PendingInvitationCode::fromJsonText(text)) {
        const auto again = PendingInvitationCode::fromJsonText(code->toJsonText());
        if (!again || again->code != code->code || again->method != code->method) __builtin_trap();
    }
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    storage->entries[SecureInvitationCodeStore::kStorageKey] = text;
    auto pending = std::make_shared<PendingInvitation>(std::make_shared<SecureInvitationCodeStore>(storage));
    runTask(pending->load());
}

void preferences(const QByteArray& raw) {
    const QString path = folder() + QStringLiteral("/preferences.json");
    writeFile(path, raw);
    const auto store = runTask(fw::JsonFileStore::open(path));
    const auto prefs = std::make_shared<SharedAppPrefs>(store);
    (void)LockTimeout::fromCode(prefs->getString(QStringLiteral("lock_timeout")));
    (void)appLanguageFromCode(prefs->getString(QStringLiteral("language")).value_or(QString()));
    (void)numeralsFromCode(prefs->getString(QStringLiteral("numerals")));
    (void)themeModeFromName(prefs->getString(QStringLiteral("theme_mode")));
    (void)receiptFormatFromApi(prefs->getString(QStringLiteral("receipt_format")).value_or(QString()));
    (void)CelebratedDebts(prefs, CelebratedDebts::keyFor(1)).state();
    // The values as they are, under every key the file holds.
    for (const auto& [key, value] : store->all()) {
        if (const auto* text = std::get_if<QString>(&value)) {
            (void)LockTimeout::fromCode(*text);
            (void)appLanguageFromCode(*text);
            (void)numeralsFromCode(*text);
            (void)themeModeFromName(*text);
        }
    }
}

void pendingSync(const QByteArray& raw) {
    PendingSync::directory() = [] { return folder(); };
    writeFile(PendingSync::filePath(), raw);
    quietly([] { (void)runTask(PendingSync::take()); });
}

void outboxRow(const QByteArray& raw) {
    const QList<QByteArray> lines = raw.split('\n');
    const auto line = [&](int i) { return QString::fromUtf8(i < lines.size() ? lines[i] : raw); };
    OutboxRow row;
    row.id = QStringLiteral("0b5e7c1e-8f6a-4c3d-9a21-5d4f3e2b1a09");
    row.accountId = 1;
    row.payload = line(0);
    row.display = line(1);
    row.photos = line(2);
    row.kind = lines.size() > 3 ? QString::fromUtf8(lines[3]) : QStringLiteral("recordEntry");
    row.status = lines.size() > 4 ? QString::fromUtf8(lines[4]) : QStringLiteral("queued");
    quietly([&] {
        const OutboxItem item = outboxItemFromRow(row);
        const OutboxRowsCompanion written = outboxRowFromItem(item);
        OutboxRow back = row;
        back.kind = *written.kind;
        back.payload = *written.payload;
        back.display = *written.display;
        back.photos = *written.photos;
        back.status = *written.status;
        if (outboxItemFromRow(back) != item) __builtin_trap();
    });
}

// A snapshot is saved with toJson and read with fromJson: it must read back as what was saved.
template <typename T>
void readsBack(const json& value) {
    std::optional<T> record;
    quietly([&] { record = T::fromJson(JsonReader(value)); });
    if (!record) return;
    try {
        if (T::fromJson(JsonReader(record->toJson())) != *record) __builtin_trap();
    } catch (const std::exception&) { __builtin_trap(); }
}

void snapshotRow(const QByteArray& raw) {
    const std::optional<json> saved = fw::parseBoundedJson(raw);
    if (!saved) return;
    if (saved->is_object()) {
        readsBack<Dashboard>(*saved);
        readsBack<Debt>(*saved);
        quietly([&] { (void)AppConfig::fromJson(JsonReader(*saved)); });
        quietly([&] { (void)AboutInfo::fromJson(JsonReader(*saved)); });
    } else if (saved->is_array()) {
        for (const json& element : *saved) {
            if (!element.is_object()) continue;
            readsBack<Debt>(element);
            readsBack<Entry>(element);
            readsBack<ChangeRequest>(element);
            readsBack<Friend>(element);
        }
    }
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // The readers log every refusal; the log is not under test here.
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw = fuzz::bytes(data, size);
    const QString text = QString::fromUtf8(raw);
    lockRecord(text);
    invitation(text);
    preferences(raw);
    pendingSync(raw);
    outboxRow(raw);
    snapshotRow(raw);
    return 0;
}
