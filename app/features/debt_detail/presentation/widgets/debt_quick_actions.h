#pragma once
// The debt's two groups of main commands: the bottom bar (accept, reject, cancel, edit, add debt, record a
// payment) from the loaded debt's permissions, and the quick actions under the header (receive by QR, remind,
// promise): the reminder runs here, the promise opens its sheet.
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "framework/platform/instant.h"

#include <QCoro/QCoroQmlTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppLocalizations;

// One button of the bar.
struct BarButton {
    Q_GADGET
    QML_VALUE_TYPE(barButton)
    Q_PROPERTY(QString action MEMBER action FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(bool primary MEMBER primary FINAL)
public:
    QString action;  // the DebtAction's name
    QString label;
    QString glyph;  // empty: label only
    bool primary = false;
    bool operator==(const BarButton&) const = default;
};
QString nameOf(DebtAction action);
// The last is primary unless it is cancel; icons only on a lone button, never for reject.
QList<BarButton> actionBarButtons(const AppLocalizations& l10n, const std::optional<DebtPermissions>& permissions);

// One quick action.
struct QuickActionView {
    Q_GADGET
    QML_VALUE_TYPE(quickAction)
    Q_PROPERTY(QString action MEMBER action FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(bool enabled MEMBER enabled FINAL)
    Q_PROPERTY(bool busy MEMBER busy FINAL)
    Q_PROPERTY(QString caption MEMBER caption FINAL)
public:
    QString action;
    QString label;
    QString glyph;
    bool enabled = false;
    bool busy = false;
    QString caption;
    bool operator==(const QuickActionView&) const = default;
};
QString nameOf(QuickDebtAction action);
// The reminder's caption shows the wait's UTC+3 date; `shape` shapes its digits.
QList<QuickActionView> quickActionViews(const AppLocalizations& l10n, const Debt& debt, fw::Instant now, bool running,
                                        const std::function<QString(const QString&)>& shape);

// The bar over the loaded debt; empty without one.
class DebtActionBarModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail screen")
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
public:
    explicit DebtActionBarModel(QObject* parent = nullptr);
    void setDebt(std::optional<Debt> loaded);
    int count() const { return int(buttons_.size()); }
    Q_INVOKABLE BarButton button(int index) const;
    // accept/reject answer the debt, cancel cancels it, edit opens the wizard, add debt and record payment open
    // the entry sheet.
    Q_INVOKABLE void trigger(int index);

signals:
    void changed();

private:
    std::optional<Debt> debt_;
    QList<BarButton> buttons_;
};

class DebtQuickActionsModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail screen")
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    Q_PROPERTY(bool running READ running NOTIFY changed FINAL)
public:
    explicit DebtQuickActionsModel(QObject* parent = nullptr);
    // The shown debt, with the loaded debt's permissions.
    void setDebt(std::optional<Debt> debt);
    int count() const;
    bool running() const { return running_; }
    // Drawn now: the reminder's wait is read from the clock at each call.
    Q_INVOKABLE QuickActionView action(int index) const;
    Q_INVOKABLE QCoro::QmlTask trigger(int index);

signals:
    void changed();
    // The receive-by-QR sheet of the debt, which the view opens.
    void receiveByQrRequested(const QString& debtId);

private:
    QList<QuickActionView> views() const;
    QCoro::Task<void> remind(Debt debt);

    std::optional<Debt> debt_;
    bool running_ = false;
};
