/*
 * Runs a three-page pager whose texts come from two sources: the catalog behind l10n(), and the
 * server's slides in server_, which followLanguage() fetches again for each language. The page
 * index changes only in settle(); primary() just asks the pager to move and waits for it to report
 * where it came to rest. Both ways out end in finish(), which goes through the launch flags'
 * notifier.
 */
#include "app/features/onboarding/presentation/onboarding_screen.h"

#include "app/core/config/remote_config.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/routing/launch_flags.h"
#include "app/core/widgets/scene_painter.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"

#include <QVariantMap>

namespace {
// The answer of a command that has nothing to do.
QCoro::Task<void> nothingToDo() { co_return; }
constexpr const char* kFinishing = "[kivora.onboarding] onboarding seen";
}  // namespace

OnboardingScreenState::OnboardingScreenState(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &OnboardingScreenState::changed);
}

void OnboardingScreenState::onContainerReady() {
    watch(languageProvider, [this] { followLanguage(); });
    followLanguage();
}

// The slides of the current language; while they load, or without any, the catalog's texts stand.
void OnboardingScreenState::followLanguage() {
    const QString language = languageCode(read(languageProvider));
    // The language is captured by value, so the callback reads the provider of the same language
    // that this watch was set on.
    auto slides = watch("slides", onboardingTextsProvider(language), [this, language] {
        server_ = read(onboardingTextsProvider(language)).valueOrNull().value_or(QList<OnboardingText>{});
        emit changed();
    });
    // The watch also returns the present value, and the callback covers later ones. No value
    // becomes an empty list, which drops the former language's slides.
    server_ = slides.valueOrNull().value_or(QList<OnboardingText>{});
    emit changed();
}

QList<OnboardingPageView> OnboardingScreenState::pages() const {
    const AppLocalizations& t = l10n();
    struct Page {
        int scene;
        QString title, body;
    };
    const Page catalog[kPageCount] = {
        {ArtScene::Ledger, t.accountsTexts().onboardingTitle1(), t.accountsTexts().onboardingBody1()},
        {ArtScene::Agree, t.accountsTexts().onboardingTitle2(), t.accountsTexts().onboardingBody2()},
        {ArtScene::Reminder, t.accountsTexts().onboardingTitle3(), t.accountsTexts().onboardingBody3()},
    };
    QList<OnboardingPageView> out;
    for (int i = 0; i < kPageCount; ++i) {
        Page p = catalog[i];
        // Title and body are replaced separately. With a single slide that has only a title, page
        // 0 shows that title over the catalog's body, pages 1 and 2 stay wholly catalog, and a
        // fourth slide would never be read.
        if (i < server_.size()) {
            if (server_[i].title) p.title = shaped(*server_[i].title);
            if (server_[i].body) p.body = shaped(*server_[i].body);
        }
        out.append({p.scene, p.title, p.body});
    }
    return out;
}

QString OnboardingScreenState::primaryLabel() const {
    return lastPage() ? l10n().accountsTexts().onboardingStart() : l10n().accountsTexts().actionNext();
}

void OnboardingScreenState::settle(int index) {
    // Keeps index_ within 0 to 2, so settle(5) lands on 2 and settle(-1) on 0; lastPage() relies
    // on that range.
    const int next = std::clamp(index, 0, kPageCount - 1);
    if (next == index_) return;
    index_ = next;
    emit changed();
}

QCoro::QmlTask OnboardingScreenState::primary() {
    if (lastPage()) return fw::settle(finish(), kFinishing);
    emit moveTo(index_ + 1);
    return nothingToDo();
}

QCoro::QmlTask OnboardingScreenState::skip() { return fw::settle(lastPage() ? nothingToDo() : finish(), kFinishing); }

QCoro::Task<void> OnboardingScreenState::finish() {
    auto flags = read(launchFlagsProvider.notifier());
    co_await flags->markOnboardingSeen();
}
