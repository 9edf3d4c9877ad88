#pragma once
// The home tab ("/home"): the signed-in user, the dashboard with its analytics, the hidden-amounts flag and the
// unread count; which currency the analytics show; loading, failed or loaded; every navigation of the dashboard;
// pull-to-refresh; and the one-time prompts of other features after a drawn frame.
//   HomeScreenState { screen: homeScreen }
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/debts/qml/widgets/activity_tile.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/home/presentation/home_page_model.h"
#include "app/features/home/presentation/home_rows.h"

#include <QCoro/QCoroQmlTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

class HomeScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* screen READ screen WRITE setScreen NOTIFY screenChanged FINAL)
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(QString userName READ userName NOTIFY changed FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed FINAL)
    // The business mark: only on the loaded dashboard.
    Q_PROPERTY(bool headerBusiness READ headerBusiness NOTIFY changed FINAL)
    Q_PROPERTY(bool hidden READ hidden NOTIFY changed FINAL)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed FINAL)
    Q_PROPERTY(QString chosenCurrency READ chosenCurrency NOTIFY changed FINAL)
    // The currency whose analytics show; empty without card currencies.
    Q_PROPERTY(QString analyticsCurrency READ analyticsCurrency NOTIFY changed FINAL)
    Q_PROPERTY(bool currencySwitch READ currencySwitch NOTIFY changed FINAL)
    Q_PROPERTY(bool shopModeSuggested READ shopModeSuggested NOTIFY changed FINAL)
    Q_PROPERTY(QList<HomeCurrencyCard> cards READ cards NOTIFY changed FINAL)
    Q_PROPERTY(QList<HomeCard> gridCards READ gridCards NOTIFY changed FINAL)
    Q_PROPERTY(HomePageModel* compactRows READ compactRows CONSTANT FINAL)
    Q_PROPERTY(HomePageModel* desktopRows READ desktopRows CONSTANT FINAL)
    // False until the loaded page has drawn its first frame: the pages' lists make no rows beyond the window
    // before it.
    Q_PROPERTY(bool pageDrawn READ pageDrawn NOTIFY pageDrawnChanged FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
public:
    enum Appearance { Loaded, Failed, Loading };
    Q_ENUM(Appearance)

    explicit HomeScreenState(QObject* parent = nullptr);
    ~HomeScreenState() override;

    QQuickItem* screen() const { return screen_; }
    void setScreen(QQuickItem* screen);
    Appearance appearance() const { return appearance_; }
    QString userName() const { return userName_; }
    QString avatarUrl() const { return avatarUrl_; }
    bool headerBusiness() const { return appearance_ == Loaded && business_; }
    bool hidden() const { return hidden_; }
    int unreadCount() const { return unreadCount_; }
    QString chosenCurrency() const { return chosen().code(); }
    QString analyticsCurrency() const;
    bool currencySwitch() const;
    bool shopModeSuggested() const { return inputs_.dashboard.shopModeSuggested; }
    QList<HomeCurrencyCard> cards() const;
    QList<HomeCard> gridCards() const;
    HomePageModel* compactRows() const { return compact_; }
    HomePageModel* desktopRows() const { return desktop_; }
    bool pageDrawn() const { return pageDrawn_; }
    QString errorTitle() const;
    QString errorMessage() const;
    bool errorOffline() const;

    // The picked currency, else the first card currency, else the dinar.
    Currency chosen() const;
    const HomeInputs& inputs() const { return inputs_; }

    Q_INVOKABLE void pickCurrency(const QString& code);
    Q_INVOKABLE void toggleHidden();
    Q_INVOKABLE void retry();
    // "open" pushes above the shell; "switch" replaces the location (the debts tab).
    Q_INVOKABLE void open(const QString& location);
    Q_INVOKABLE void switchTo(const QString& location);
    Q_INVOKABLE void openQr();
    Q_INVOKABLE void openNotifications();
    Q_INVOKABLE void openWaiting();
    Q_INVOKABLE void seeAllDebts();
    Q_INVOKABLE void seeAllActivity();
    Q_INVOKABLE void openDebt(const QString& debtId);
    // Ends when the pending actions and the dashboard both finished loading, whether they succeeded or not.
    Q_INVOKABLE QCoro::QmlTask refresh();

    // A loaded page (compact or desktop) was made: pageDrawn turns true after the window's next frame.
    Q_INVOKABLE void pageMade(QQuickItem* page);

    Q_INVOKABLE static int gridColumns(double width);
    Q_INVOKABLE static QVariantList dealCards(int count, int columns);

signals:
    void changed();
    void screenChanged();
    void pageDrawnChanged();

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> runRefresh();
    void update();
    void arrangePrompts();
    void scheduleOffer();
    void scheduleWelcome();
    QVariant rowData(const HomeRow& row, bool desktop) const;
    ActivityTileTexts activityData(int index) const;

    QPointer<QQuickItem> screen_;
    HomePageModel* compact_;
    HomePageModel* desktop_;
    Appearance appearance_ = Loading;
    std::exception_ptr error_;
    bool hasDashboard_ = false;
    HomeInputs inputs_;
    QList<AnalyticsCardSpec> analyticsCards_;
    std::optional<CurrencyAnalytics> block_;
    std::optional<Currency> picked_;
    QString userName_;
    QString avatarUrl_;
    bool business_ = false;
    bool hidden_ = false;
    int unreadCount_ = 0;
    bool pageDrawn_ = false;
    bool promptsArranged_ = false;
    bool offerScheduled_ = false;
    bool welcomeScheduled_ = false;
    fw::Subscription sessionPrompt_;
    fw::Subscription dashboardPrompt_;
};
