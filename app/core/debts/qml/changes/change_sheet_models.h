/*
 * Declares the models behind the three sheets and the functions that open them. A sheet binds to a
 * model's properties, edits the field objects that the model hands out, and calls send. The model
 * answers with two signals: changed, when state such as busy or the error text must be read again,
 * and closeRequested, when the sheet should go. Texts follow textsChanged instead, so they renew
 * when the language does.
 */
#pragma once
// The three request forms: the debt's reason and note, more time, and photos to add or remove. Each sends one
// body through sendChangeRequest and closes only once the server took it.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/widgets/date_field.h"
#include "app/core/widgets/form_support.h"

#include <QCoro/QCoroQmlTask>
#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Starts from the debt's present title and note. The reason must not be blank, the note may be,
// and sending with nothing changed shows a toast instead of making a request.
class DebtEditSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by requestDebtEdit")
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString agreementNote READ agreementNote NOTIFY textsChanged FINAL)
    Q_PROPERTY(FieldState* reason READ reason CONSTANT FINAL)
    Q_PROPERTY(FieldState* note READ note CONSTANT FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    explicit DebtEditSheetModel(Debt debt, QObject* parent = nullptr);

    QString sheetTitle() const;
    QString agreementNote() const;
    FieldState* reason() const { return reason_; }
    FieldState* note() const { return note_; }
    bool busy() const { return submit_->busy(); }
    QString generalError() const;

    Q_INVOKABLE QCoro::QmlTask send();

    static constexpr int kReasonMax = 100;
    static constexpr int kNoteMax = 1000;

signals:
    void changed();
    void closeRequested();

private:
    QCoro::Task<void> run();
    void rebuild();

    Debt debt_;
    // The fields and the submit helper are QObject children of the model, so they are deleted with
    // it and need no delete here.
    FieldState* reason_;
    FieldState* note_;
    // Handed to submit_ by address, so it has to be a member rather than a local of the
    // constructor.
    FormValidation form_;
    FormSubmit* submit_;
};

// The days of an extension, all Baghdad days: the chips count from `base`, the picker starts at `first`.
struct ExtensionDates {
    // The due date, or today when there is none or it has passed, so a chip does not count from a
    // past day.
    QDate base;
    // The day after the due date, but not before today.
    QDate first;
    // Ten years after `first`.
    QDate last;
};
ExtensionDates extensionDates(const std::optional<QDate>& dueDate, QDate today);

// Picks a later due date. The chips and the picker write to the same date_, so there is one chosen
// date and no second state to keep in step; the range is fixed at construction.
class ExtendSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by requestExtension")
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString agreementNote READ agreementNote NOTIFY textsChanged FINAL)
    Q_PROPERTY(QStringList chipLabels READ chipLabels NOTIFY textsChanged FINAL)
    Q_PROPERTY(int selectedChip READ selectedChip NOTIFY changed FINAL)
    Q_PROPERTY(DateFieldModel* date READ date CONSTANT FINAL)
    Q_PROPERTY(FieldState* reason READ reason CONSTANT FINAL)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    // today: the Baghdad today.
    ExtendSheetModel(Debt debt, QDate today, QObject* parent = nullptr);

    QString sheetTitle() const;
    // Only with a due date.
    QString message() const;
    QString agreementNote() const;
    ExtensionDates dates() const { return dates_; }
    // "+1 week" and "+1 month" from the base.
    QList<QDate> chipDates() const;
    // In the order of chipDates: the index of a label is the index of its date.
    QStringList chipLabels() const;
    // -1 when no date is picked or the date belongs to no chip.
    int selectedChip() const;
    DateFieldModel* date() const { return date_; }
    FieldState* reason() const { return reason_; }
    // The date alone decides, as the reason is optional.
    bool canSend() const { return date_->date().has_value(); }
    bool busy() const { return submit_->busy(); }
    QString generalError() const;

    Q_INVOKABLE void chooseChip(int index);
    Q_INVOKABLE QCoro::QmlTask send();

    static constexpr int kReasonMax = 500;

signals:
    void changed();
    void closeRequested();

private:
    QCoro::Task<void> sendTask();
    QCoro::Task<void> run();
    void rebuild();

    // Must stay above dates_: members are initialized in the order of declaration, and dates_ is
    // computed from this debt's due date.
    Debt debt_;
    ExtensionDates dates_;
    DateFieldModel* date_;
    FieldState* reason_;
    FormSubmit* submit_;
};

// Works on one target, the entry if there is one and else the debt, in one of two modes. Adding
// sends the uploads of the queue under key_, removing sends the ids in chosen_; removing_ says
// which mode is on, and both end in the same run.
class PhotoChangeSheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by requestPhotoChange")
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString agreementNote READ agreementNote NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString photoKey READ photoKey CONSTANT FINAL)
    Q_PROPERTY(bool showToggle READ showToggle CONSTANT FINAL)
    Q_PROPERTY(bool removing READ removing NOTIFY changed FINAL)
    // [{id, url, chosen, name}] of the target's photos.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed FINAL)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    PhotoChangeSheetModel(Debt debt, std::optional<Entry> entry, QObject* parent = nullptr);

    QString sheetTitle() const;
    QString agreementNote() const;
    QString photoKey() const { return key_; }
    // The target as it was when the sheet opened. An entry without photos gives an empty list and
    // does not fall back to the debt's.
    QList<Attachment> current() const { return entry_ ? entry_->attachments : debt_.attachments; }
    // Can be a CONSTANT property because neither the debt nor the entry is changed after
    // construction.
    bool showToggle() const { return !current().isEmpty(); }
    bool removing() const { return removing_; }
    QStringList chosen() const { return chosen_; }
    QVariantList tiles() const;
    bool canSend() const;
    bool busy() const { return submit_->busy(); }
    QString generalError() const;

    // Has no effect on a target without photos, which stays in adding mode.
    Q_INVOKABLE void setRemoving(bool removing);
    Q_INVOKABLE void toggle(const QString& attachmentId);
    Q_INVOKABLE QCoro::QmlTask send();

signals:
    void changed();
    void closeRequested();

protected:
    // The queue is set up here and not in the constructor, because providers can be reached only
    // once the container is set.
    void onContainerReady() override;

private:
    QCoro::Task<void> sendTask();
    QCoro::Task<void> run();

    Debt debt_;
    std::optional<Entry> entry_;
    // Set once in the constructor, as the CONSTANT photoKey property requires.
    QString key_;
    bool removing_ = false;
    // Ids in the order of choosing; they outlast a switch of mode but are sent only when removing.
    QStringList chosen_;
    FormSubmit* submit_;
};

// Each opens its form; ends when it closes.
QCoro::Task<void> requestDebtEdit(QObject* context, Debt debt);
QCoro::Task<void> requestExtension(QObject* context, Debt debt);
// Leaving out the entry asks for a change to the debt's own photos.
QCoro::Task<void> requestPhotoChange(QObject* context, Debt debt, std::optional<Entry> entry = std::nullopt);
