#pragma once
// The wizard's step pages: the person step (friends, search, the invitee card), the amount step (currency,
// amount, reason with suggestions, note), the due-date step (quick chips and the date field) and the review.
// Each reads the wizard's state through its frame's model and writes through its controller.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/date_field.h"
#include "app/core/widgets/form_support.h"
#include "app/features/debt_wizard/application/debt_wizard_providers.h"
#include "app/features/debt_wizard/presentation/create_debt_screen.h"

#include <QCoro/QCoroQmlTask>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The reason suggestions of a type, in order.
QStringList titleSuggestions(const AppLocalizations& l10n, std::optional<DebtType> type);
// The four quick due dates: one week, one month, three months, the next salary day.
QList<QDate> dueChips(const QDate& today, int salaryDay);
bool chipSelected(const std::optional<QDate>& due, const QDate& chip);
// The same month and day `years` later; a day the target year lacks rolls into the next month.
QDate yearsLater(const QDate& today, int years);
QDate dueDateLast(const QDate& today);
// The amount step's error text; none while the text is empty.
std::optional<QString> amountStepError(const AppLocalizations& l10n, const WizardState& state);
// Shows the wizard's own message under a field after every edit, also when it is the same message again.
void showFieldError(FieldState* field, const std::optional<QString>& error);
// The invited person a typed name makes.
PublicUser invitedPerson(const QString& name);

// Base of a step page's model: the frame's model, followed on every change of the state.
class WizardStepModel : public L10nViewModel {
    Q_OBJECT
    Q_PROPERTY(CreateDebtScreenModel* wizard READ wizard WRITE setWizard NOTIFY wizardChanged FINAL)
public:
    using L10nViewModel::L10nViewModel;
    CreateDebtScreenModel* wizard() const { return wizard_; }
    void setWizard(CreateDebtScreenModel* wizard);

signals:
    void wizardChanged();
    void changed();

protected:
    const WizardState& state() const;
    WizardController* controller() const;
    // The wizard is set and ready (once).
    virtual void onWizardReady() {}

private:
    void tryReady();
    QPointer<CreateDebtScreenModel> wizard_;
    bool readyCalled_ = false;
};

struct WizardFriendRow {
    Q_GADGET
    QML_VALUE_TYPE(wizardFriendRow)
    Q_PROPERTY(double userId MEMBER userId FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString username MEMBER username FINAL)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl FINAL)
    Q_PROPERTY(bool isBusiness MEMBER isBusiness FINAL)
    Q_PROPERTY(bool isDeleted MEMBER isDeleted FINAL)
    Q_PROPERTY(int deletionDaysLeft MEMBER deletionDaysLeft FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)
public:
    double userId = 0;
    QString name, username, avatarUrl;
    bool isBusiness = false;
    bool isDeleted = false;
    int deletionDaysLeft = -1;
    bool checked = false;
    bool operator==(const WizardFriendRow&) const = default;
};

// The person step: inside the wizard it follows `wizard`; elsewhere its inputs are set directly.
class FriendStepModel : public WizardStepModel {
    Q_OBJECT
    QML_ELEMENT
    // Rows: `person` (a wizardFriendRow).
    Q_PROPERTY(PagedListHandle* list READ list NOTIFY changed FINAL)
    Q_PROPERTY(QString heading READ heading WRITE setHeading NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(bool inviteeOffered READ inviteeOffered WRITE setInviteeOffered NOTIFY changed FINAL)
    Q_PROPERTY(QString inviteeTitle READ inviteeTitle NOTIFY changed FINAL)
    Q_PROPERTY(bool inviteeChecked READ inviteeChecked NOTIFY changed FINAL)
    Q_PROPERTY(bool searching READ searching NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyBody READ emptyBody NOTIFY changed FINAL)
    Q_PROPERTY(bool emptyFindFriends READ emptyFindFriends NOTIFY changed FINAL)
public:
    enum Role { PersonRole = Qt::UserRole + 1 };
    explicit FriendStepModel(QObject* parent = nullptr);

    PagedListHandle* list() const { return list_; }
    QString heading() const;
    void setHeading(const QString& heading);
    QString hint() const;
    bool inviteeOffered() const { return inviteeOffered_; }
    void setInviteeOffered(bool offered);
    QString inviteeTitle() const;
    bool inviteeChecked() const;
    bool searching() const;
    QString emptyTitle() const;
    QString emptyBody() const;
    bool emptyFindFriends() const { return !searching(); }

    std::optional<PublicUser> chosen() const;
    void setChosen(std::optional<PublicUser> person);
    // Outside the wizard (no onPick), a picked friend is announced by personPicked.
    std::function<void(PublicUser)> onPick;
    WizardFriendRow rowOf(const PublicUser& user) const;

    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void pick(double userId);
    Q_INVOKABLE QCoro::QmlTask invitee();
    Q_INVOKABLE void findFriends();

signals:
    void personPicked(double userId);

protected:
    void onContainerReady() override;
    void onWizardReady() override;

private:
    QCoro::Task<void> inviteeTask();
    void picked(PublicUser person);
    PagedListHandleOf<WizardFriendsController>* list_ = nullptr;
    QString heading_;
    bool inviteeOffered_ = true;
    std::optional<PublicUser> chosen_;
    bool chosenSet_ = false;
};

// The amount step: its three texts are made once from the state and never read from it again.
class AmountStepModel : public WizardStepModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(bool showAmount READ showAmount NOTIFY changed FINAL)
    Q_PROPERTY(bool amountAutofocus READ amountAutofocus NOTIFY changed FINAL)
    Q_PROPERTY(QString currency READ currencyName NOTIFY changed FINAL)
    Q_PROPERTY(AmountFieldModel* amount READ amount CONSTANT FINAL)
    Q_PROPERTY(FieldState* reason READ reason CONSTANT FINAL)
    Q_PROPERTY(FieldState* note READ note CONSTANT FINAL)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY changed FINAL)
    Q_PROPERTY(QString photoKey READ photoKey NOTIFY changed FINAL)
public:
    explicit AmountStepModel(QObject* parent = nullptr);

    QString heading() const;
    QString hint() const;
    bool showAmount() const { return state().type != DebtType::open; }
    bool amountAutofocus() const { return autofocus_; }
    QString currencyName() const { return state().currency == Currency::usd ? "usd" : "iqd"; }
    AmountFieldModel* amount() const { return amount_; }
    FieldState* reason() const { return reason_; }
    FieldState* note() const { return note_; }
    QStringList suggestions() const;
    QString photoKey() const { return wizard() ? wizard()->photoKey() : QString(); }

    Q_INVOKABLE void setCurrency(const QString& code);
    Q_INVOKABLE void suggest(int index);

protected:
    void onWizardReady() override;

private:
    void refreshError();
    AmountFieldModel* amount_;
    FieldState* reason_;
    FieldState* note_;
    bool autofocus_ = false;
};

struct DueChip {
    Q_GADGET
    QML_VALUE_TYPE(dueChip)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
public:
    QString label;
    bool selected = false;
    bool operator==(const DueChip&) const = default;
};

class DueDateStepModel : public WizardStepModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(QList<DueChip> chips READ chips NOTIFY changed FINAL)
    Q_PROPERTY(DateFieldModel* date READ date CONSTANT FINAL)
public:
    explicit DueDateStepModel(QObject* parent = nullptr);
    QString heading() const;
    QString hint() const;
    QList<DueChip> chips() const;
    DateFieldModel* date() const { return date_; }
    Q_INVOKABLE void choose(int index);

protected:
    void onWizardReady() override;

private:
    void follow();
    DateFieldModel* date_;
};

struct ReviewLine {
    Q_GADGET
    QML_VALUE_TYPE(reviewLine)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
public:
    QString label, value;
    bool operator==(const ReviewLine&) const = default;
};

struct ReviewRow {
    Q_GADGET
    QML_VALUE_TYPE(reviewRow)
    Q_PROPERTY(QString number MEMBER number FINAL)
    Q_PROPERTY(QString date MEMBER date FINAL)
    Q_PROPERTY(QString amount MEMBER amount FINAL)
public:
    QString number, date, amount;
    bool operator==(const ReviewRow&) const = default;
};

class ReviewStepModel : public WizardStepModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
    Q_PROPERTY(QString inviteeNote READ inviteeNote NOTIFY changed FINAL)
    Q_PROPERTY(QString deletionNote READ deletionNote NOTIFY changed FINAL)
    Q_PROPERTY(QString typeName READ typeName NOTIFY changed FINAL)
    Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString summarySubtitle READ summarySubtitle NOTIFY changed FINAL)
    Q_PROPERTY(QString amount READ amount NOTIFY changed FINAL)
    Q_PROPERTY(QString amountCaption READ amountCaption NOTIFY changed FINAL)
    Q_PROPERTY(QList<ReviewLine> lines READ lines NOTIFY changed FINAL)
    Q_PROPERTY(QList<ReviewRow> rows READ rows NOTIFY changed FINAL)
    Q_PROPERTY(QString closingNote READ closingNote NOTIFY changed FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
public:
    explicit ReviewStepModel(QObject* parent = nullptr);
    QString heading() const;
    QString hint() const;
    QString inviteeNote() const;
    QString deletionNote() const;
    QString typeName() const;
    QString summaryTitle() const;
    QString summarySubtitle() const;
    QString amount() const;
    QString amountCaption() const;
    QList<ReviewLine> lines() const;
    QList<ReviewRow> rows() const;
    QString closingNote() const;
    QString errorText() const { return wizard() ? wizard()->errorText() : QString(); }
    Q_INVOKABLE void editAmount();
    Q_INVOKABLE void editDates();

private:
    QString name() const;
    AppLanguage language() const;
};
