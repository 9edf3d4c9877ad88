/*
 * Backs the lock settings screen and its timeout sheet with models that copy provider values and
 * announce changes to QML. AppLockSettingsModel changes nothing itself: the biometric switch goes
 * to the AppLock notifier, PIN actions open the flow's route, and the timeout is chosen in a
 * sheet. The new values come back through the watched providers, so the screen follows the state
 * and not the tap.
 */
#include "app/features/security/presentation/app_lock_settings_screen.h"

#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

#include <QCoro/QCoroQmlTask>

const QmlFile kLockTimeoutSheet("Security", "LockTimeoutSheet.qml");

QString timeoutLabel(const AppLocalizations& l10n, LockTimeout timeout) {
    switch (timeout.value()) {
    case LockTimeout::immediately: return l10n.accountsTexts().timeoutImmediately();
    case LockTimeout::oneMinute: return l10n.accountsTexts().timeoutOneMinute();
    case LockTimeout::fiveMinutes: return l10n.accountsTexts().timeoutFiveMinutes();
    }
    return l10n.accountsTexts().timeoutOneMinute();
}

void AppLockSettingsModel::onContainerReady() {
    // These callbacks share update(), which reads all three values anew, so the order in which the
    // providers change does not matter.
    watch(appLockProvider, [this] { update(); });
    watch(lockTimeoutSettingProvider, [this] { update(); });
    // Watched so that it is built and applied.
    watch(blockScreenshotsProvider, [] {});
    watch(windowGuardProvider, [] {});
    watch(biometricsAvailableProvider, [this] { update(); });
    // Fills the fields for the first time, so the screen does not wait for a provider to change.
    update();
}

void AppLockSettingsModel::update() {
    state_ = read(appLockProvider);
    timeout_ = read(lockTimeoutSettingProvider);
    // Absent while it is asked, when it answers false, and when it failed.
    biometricsAvailable_ = read(biometricsAvailableProvider).valueOrNull().value_or(false);
    emit changed();
}

QString AppLockSettingsModel::badgeGlyph() const {
    return Icon::text(state_.enabled ? Icon::Lock : Icon::LockOpenVariant);
}
QString AppLockSettingsModel::lockGlyph() const { return Icon::text(Icon::Lock); }
QString AppLockSettingsModel::changePinGlyph() const { return Icon::text(Icon::LockReset); }
QString AppLockSettingsModel::biometricGlyph() const { return Icon::text(Icon::Fingerprint); }
QString AppLockSettingsModel::timeoutGlyph() const { return Icon::text(Icon::TimerOutline); }

void AppLockSettingsModel::openFlow(PinFlowMode mode) {
    // The flow's result is not used: this screen follows the lock state.
    read(routerProvider)->router().push(QStringLiteral("/profile/app-lock/pin"), mode);
}

void AppLockSettingsModel::setBiometric(bool on) {
    auto lock = read(appLockProvider.notifier());
    // Detached because QML does not wait for the answer; the label names the task.
    fw::detach(lock->setBiometric(on), "[kivora.app_lock] biometric choice");
}

void AppLockSettingsModel::chooseTimeout() {
    fw::detach(showAppSheet<bool>(this, kLockTimeoutSheet), "[kivora.app_lock] timeout sheet");
}

void LockTimeoutSheetModel::onContainerReady() {
    // The watch returns the current value and its callback takes in later ones; the emit after it
    // announces the first.
    timeout_ = watch(lockTimeoutSettingProvider, [this] {
        timeout_ = read(lockTimeoutSettingProvider);
        emit changed();
    });
    emit changed();
}

QStringList LockTimeoutSheetModel::labels() const {
    // Follows the order of LockTimeout::all(), as selected() and choose() do, so one index means
    // the same timeout in all three.
    QStringList out;
    for (LockTimeout t : LockTimeout::all()) out << timeoutLabel(l10n(), t);
    return out;
}

int LockTimeoutSheetModel::selected() const { return int(LockTimeout::all().indexOf(timeout_)); }

QCoro::QmlTask LockTimeoutSheetModel::choose(int index) {
    const auto all = LockTimeout::all();
    // An index outside the list, such as -1, answers false and leaves the setting alone.
    if (index < 0 || index >= all.size()) return QCoro::QmlTask([]() -> QCoro::Task<bool> { co_return false; }());
    auto setting = read(lockTimeoutSettingProvider.notifier());
    const LockTimeout value = all.at(index);
    // The lambda captures nothing: it is a temporary, and captures would be gone once the
    // coroutine resumes. Parameters live in the coroutine's frame, so the setting stays alive even
    // if the sheet closes first. True is answered only after set() has finished; an exception from
    // it takes the place of the answer.
    return QCoro::QmlTask([](std::shared_ptr<LockTimeoutSetting> s, LockTimeout v) -> QCoro::Task<bool> {
        co_await s->set(v);
        co_return true;
    }(setting, value));
}
