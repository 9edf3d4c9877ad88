#pragma once
// The sheet that introduces the free welcome period: shown once per user and run while its intro is unseen, then
// marked seen at the server (a failure is ignored: the server asks again next run). The home runs it; the profile
// feature defines it. The held id is set before the sheet opens, so a second call meanwhile does nothing.
#include "app/core/records/plan_models.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class WelcomeIntro {
public:
    // Opens the sheet and completes when it closed, however it was closed.
    using SheetOpener =
        std::function<QCoro::Task<void>(QObject* context, WelcomePeriod period, std::optional<AfterWelcome> after)>;

    WelcomeIntro(fw::ProviderContainer& container, SheetOpener open);
    virtual ~WelcomeIntro() = default;

    // Completes after the sheet closed and the server call ended, or at once when nothing is to be shown.
    virtual QCoro::Task<void> maybeShow(QObject* context, std::optional<WelcomePeriod> period,
                                        std::optional<AfterWelcome> after);
    std::optional<qint64> shownFor() const { return shownFor_; }

protected:
    WelcomeIntro() = default;

private:
    fw::ProviderContainer* container_ = nullptr;
    SheetOpener open_;
    std::optional<qint64> shownFor_;
};

extern const fw::Provider<std::shared_ptr<WelcomeIntro>> welcomeIntroProvider;
