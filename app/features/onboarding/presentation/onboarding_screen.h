#pragma once
// The three onboarding pages: their scenes and texts (the server's slide at a page's position replaces the
// catalog's title and body where it has them), the current page, and the way out (Skip, or Get started on the
// last page) that marks the onboarding seen.
//   OnboardingScreen { model: OnboardingScreenState {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/app_config.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One page: its scene (an ArtScene value) and texts.
struct OnboardingPageView {
    Q_GADGET
    QML_VALUE_TYPE(onboardingPage)
    Q_PROPERTY(int scene MEMBER scene FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString body MEMBER body FINAL)
public:
    int scene = 0;
    QString title, body;
    bool operator==(const OnboardingPageView&) const = default;
};

class OnboardingScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OnboardingPageView> pages READ pages NOTIFY changed FINAL)
    Q_PROPERTY(int index READ index NOTIFY changed FINAL)
    Q_PROPERTY(bool lastPage READ lastPage NOTIFY changed FINAL)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed FINAL)
public:
    static constexpr int kPageCount = 3;

    explicit OnboardingScreenState(QObject* parent = nullptr);

    QList<OnboardingPageView> pages() const;
    int index() const { return index_; }
    bool lastPage() const { return index_ == kPageCount - 1; }
    QString primaryLabel() const;

    // The pager settled on a page (by a swipe or by the button).
    Q_INVOKABLE void settle(int index);
    // Next: asks the pager to move on (moveTo); on the last page it finishes.
    Q_INVOKABLE QCoro::QmlTask primary();
    // Finishes, except on the last page, where Skip is hidden and does nothing.
    Q_INVOKABLE QCoro::QmlTask skip();

signals:
    void changed();
    void moveTo(int index);

protected:
    void onContainerReady() override;

private:
    void followLanguage();
    // Marks the onboarding seen; the route gates move on.
    QCoro::Task<void> finish();

    int index_ = 0;
    QList<OnboardingText> server_;
};
