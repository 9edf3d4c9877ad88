/*
 * Backs the language picker with language_, a local copy of the app's language that a watch on
 * languageProvider keeps current. A tap does not touch that copy: choose() sets the provider's
 * notifier, and the new value comes back through the watch, which emits changed() so that QML
 * reads choices() again with the selected mark moved.
 */
#include "app/features/onboarding/presentation/language_screen.h"

#include "app/core/l10n/language_settings.h"
#include "app/core/session/preferences_service.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <QVariantMap>

LanguageScreenState::LanguageScreenState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &LanguageScreenState::changed);
}

void LanguageScreenState::onContainerReady() {
    language_ = watch(languageProvider, [this] {
        language_ = read(languageProvider);
        emit changed();
    });
    emit changed();
}

QList<LanguageChoice> LanguageScreenState::choices() const {
    QList<LanguageChoice> out;
    for (AppLanguage l : kSupportedLanguages) out.append({languageCode(l), nativeName(l, l10n()), l == language_});
    return out;
}

QCoro::QmlTask LanguageScreenState::choose(const QString& code) {
    return fw::settle(runChoose(appLanguageFromCode(code)), "[kivora.language] language choice");
}

QCoro::Task<void> LanguageScreenState::runChoose(AppLanguage language) {
    auto holder = read(languageProvider.notifier());
    co_await holder->set(language);
}

QCoro::QmlTask LanguageScreenState::proceed() {
    return fw::settle(runProceed(), "[kivora.language] language confirmed");
}

QCoro::Task<void> LanguageScreenState::runProceed() {
    auto service = read(preferencesServiceProvider);
    // Confirms the copy kept by the watch, so pressing on without a tap passes along the language
    // already in force.
    co_await service->setLanguage(language_);
}
