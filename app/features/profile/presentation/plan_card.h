#pragma once
// The plan card of the profile: the plan whenever one is held (also while it reloads), an error card with retry
// when loading failed with none held, else the placeholder. Its texts come from planCardTexts.
//   PlanCard { model: PlanCardModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/plan_models.h"

#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// The card's lines: the name pill as sent; the usage line for a count (see usageLine); the bar only for a limit
// above 0; without a welcome the hint and the expiry, else the ring and the welcome lines.
struct PlanCardTexts {
    QString name;
    bool hasBar = false;
    bool welcome = false;
    QString hint;
    QString expiry;
    int perMille = 0;
    QString daysText;
    QString untilText;
    QString afterText;
    bool operator==(const PlanCardTexts&) const = default;
};

PlanCardTexts planCardTexts(const AppLocalizations& l10n, const PlanInfo& plan);
// The usage line for a shown count (an animated value), rounded half away from zero.
QString planUsageLine(const AppLocalizations& l10n, const LendingUsage& usage, double shownUsed);
// The bar's fill for a shown count: 0..1 of the limit.
double planBarFill(const LendingUsage& usage, double shownUsed);

class PlanCardModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(int used READ used NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    Q_PROPERTY(bool hasBar READ hasBar NOTIFY changed FINAL)
    Q_PROPERTY(bool welcome READ welcome NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(QString expiry READ expiry NOTIFY changed FINAL)
    Q_PROPERTY(int perMille READ perMille NOTIFY changed FINAL)
    Q_PROPERTY(int daysLeft READ daysLeft NOTIFY changed FINAL)
    Q_PROPERTY(int totalDays READ totalDays NOTIFY changed FINAL)
    Q_PROPERTY(QString daysText READ daysText NOTIFY changed FINAL)
    Q_PROPERTY(QString untilText READ untilText NOTIFY changed FINAL)
    Q_PROPERTY(QString afterText READ afterText NOTIFY changed FINAL)
public:
    enum Appearance { Loading, Failed, Shown };
    Q_ENUM(Appearance)
    explicit PlanCardModel(QObject* parent = nullptr);

    // Without a container (fixtures): this plan, shown.
    void setPlan(PlanInfo plan);

    Appearance appearance() const;
    std::optional<PlanInfo> plan() const;
    int used() const;
    QString name() const { return texts().name; }
    bool hasBar() const { return texts().hasBar; }
    bool welcome() const { return texts().welcome; }
    QString hint() const { return texts().hint; }
    QString expiry() const { return texts().expiry; }
    int perMille() const { return texts().perMille; }
    int daysLeft() const;
    int totalDays() const;
    QString daysText() const { return texts().daysText; }
    QString untilText() const { return texts().untilText; }
    QString afterText() const { return texts().afterText; }

    Q_INVOKABLE QString usageLine(double shownUsed) const;
    Q_INVOKABLE double barFill(double shownUsed) const;
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    PlanCardTexts texts() const;
    std::optional<PlanInfo> fixed_;
};
