#pragma once
// The debt wizard's frame at "/debts/new" and "/debts/:id/edit": which step shows, the progress strip, the top
// bar's leading button, the continue/send button, leaving (with the discard question) and sending with its outcome
// and refusal tables. The step pages read the same controller through `wizard`.
//   CreateDebtScreen { }   (the route hands its record through `page`)
#include "app/core/debts/application/photo_queue.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/network/api_exception.h"
#include "app/core/records/debt_models.h"
#include "app/features/debt_wizard/application/wizard_controller.h"
#include "framework/platform/haptics.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroQmlTask>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AppLocalizations;

QString stepNameOf(const AppLocalizations& l10n, WizardStep step);
// The first message of the first field in the server's order, else the error's display text.
QString refusalText(const AppLocalizations& l10n, const ApiException& error);

class CreateDebtScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Step step READ step NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool editing READ editing NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool installment READ installment NOTIFY shownChanged FINAL)
    Q_PROPERTY(int position READ position NOTIFY shownChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString stepName READ stepName NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString progressShort READ progressShort NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString progressAccessible READ progressAccessible NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool leadingClose READ leadingClose NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString leadingTooltip READ leadingTooltip NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool showAllocationBar READ showAllocationBar NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool showButton READ showButton NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool buttonSends READ buttonSends NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY shownChanged FINAL)
    Q_PROPERTY(QString photoKey READ photoKey NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool ready READ ready NOTIFY shownChanged FINAL)
public:
    enum class Step { Type, Friend, Amount, Dates, Review };
    Q_ENUM(Step)

    explicit CreateDebtScreenModel(QObject* parent = nullptr);
    ~CreateDebtScreenModel() override;

    // Without a page (tests, fixtures): the preset person or the debt to edit.
    void setInputs(std::optional<PublicUser> preset, std::optional<Debt> debt);

    bool ready() const { return controller_ != nullptr; }
    std::shared_ptr<WizardController> controller() const { return controller_; }
    const WizardState& state() const;
    std::optional<PhotoQueueState> queueState() const;

    Step step() const { return Step(int(state().step)); }
    bool editing() const { return args_.mode == WizardMode::edit; }
    bool installment() const { return state().type == DebtType::installment; }
    int position() const { return int(std::max<qsizetype>(0, state().stepIndex())); }
    int count() const { return int(state().steps().size()); }
    QString stepName() const;
    QString progressShort() const;
    QString progressAccessible() const;
    bool leadingClose() const { return state().isFirstStep(); }
    QString leadingTooltip() const;
    QString title() const;
    bool showAllocationBar() const;
    bool showButton() const { return state().step != WizardStep::type; }
    QString buttonLabel() const;
    bool buttonSends() const { return state().step == WizardStep::review; }
    bool buttonEnabled() const;
    bool busy() const { return busy_; }
    QString errorText() const;
    std::optional<ApiException> error() const { return error_; }
    QString photoKey() const;

    Q_INVOKABLE void pickType(const QString& typeName);
    Q_INVOKABLE void goTo(Step step);
    Q_INVOKABLE void next();
    Q_INVOKABLE void pressButton();
    Q_INVOKABLE QCoro::QmlTask back();
    // The page's guard: runs back() and keeps the page.
    Q_INVOKABLE bool guard();
    Q_INVOKABLE QCoro::QmlTask send();
    void pickFriend(PublicUser person);

    // The page's way out and the new debt's page; the router by default, replaced in tests.
    std::function<void()> leave;
    std::function<void(const Debt&)> openDebt;
    // Drops the keyboard focus (the view sets it).
    std::function<void()> dropFocus;

signals:
    // The wizard's state, the queue, the texts or the busy state changed (the step pages follow it).
    void changed();
    // A property above differs. The button's state has its own: a keystroke in one row of a schedule changes it
    // and none of the rest.
    void shownChanged();
    void buttonEnabledChanged();

protected:
    void onContainerReady() override;
    void onPageSet() override;
    // A frame over the wizard in another mode (the reschedule screen) gives its own arguments.
    void setArgs(WizardArgs args);
    const WizardArgs& args() const { return args_; }

private:
    struct Shown {
        Step step = Step::Type;
        bool editing = false, installment = false;
        int position = 0, count = 0;
        QString stepName, progressShort, progressAccessible;
        bool leadingClose = false;
        QString leadingTooltip, title;
        bool showAllocationBar = false, showButton = false;
        QString buttonLabel;
        bool buttonSends = false, busy = false;
        QString errorText, photoKey;
        bool ready = false;
        bool operator==(const Shown&) const = default;
    };
    void refreshShown();
    QCoro::Task<void> backTask();
    QCoro::Task<void> sendTask();
    void open();
    void haptic(fw::HapticKind kind);
    void setBusy(bool busy, std::optional<ApiException> error, bool clearError);

    bool inputsSet_ = false;
    bool opened_ = false;
    WizardArgs args_;
    std::shared_ptr<WizardController> controller_;
    std::shared_ptr<PhotoQueue> queue_;
    bool busy_ = false;
    std::optional<ApiException> error_;
    Shown shown_;
    bool buttonEnabled_ = false;
};
