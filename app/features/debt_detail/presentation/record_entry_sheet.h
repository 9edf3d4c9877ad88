#pragma once
// The entry sheet: records a payment, a charge or a discount, edits one's own waiting entry, or asks to change an
// accepted one. Checks the amount against the debt's limits, shows the balance afterwards, says whether the entry
// counts at once, and sends through the debt actions (a new entry through the outbox).
#include "app/core/debts/application/new_entry.h"
#include "app/core/debts/domain/entry_preview.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/date_field.h"
#include "app/core/widgets/form_support.h"
#include "framework/providers/providers.h"

#include <QColor>
#include <QCoro/QCoroQmlTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

enum class EntrySheetMode { record, editPending, request };

struct EntrySheetOptions {
    std::optional<ChargeDirection> direction;
    std::optional<Entry> entry;
    bool forgive = false;
    std::optional<Money> initialAmount;
    EntrySheetMode mode = EntrySheetMode::record;
};

class RecordEntrySheetModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showRecordEntrySheet")
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed FINAL)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(bool showToggle READ showToggle NOTIFY changed FINAL)
    Q_PROPERTY(bool received READ iReceived NOTIFY changed FINAL)
    Q_PROPERTY(QString gaveLabel READ gaveLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString receivedLabel READ receivedLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString toggleHint READ toggleHint NOTIFY changed FINAL)
    Q_PROPERTY(bool showAmount READ showAmount NOTIFY changed FINAL)
    Q_PROPERTY(bool amountAutofocus READ amountAutofocus NOTIFY changed FINAL)
    Q_PROPERTY(AmountFieldModel* amount READ amount CONSTANT FINAL)
    Q_PROPERTY(bool discountOffered READ discountOffered NOTIFY changed FINAL)
    Q_PROPERTY(bool discountOpen READ discountOpen NOTIFY changed FINAL)
    Q_PROPERTY(bool discountRemovable READ discountRemovable NOTIFY changed FINAL)
    Q_PROPERTY(AmountFieldModel* discount READ discount CONSTANT FINAL)
    Q_PROPERTY(bool showPreview READ showPreview NOTIFY changed FINAL)
    Q_PROPERTY(QString previewNow READ previewNow NOTIFY changed FINAL)
    Q_PROPERTY(QString previewAfter READ previewAfter NOTIFY changed FINAL)
    Q_PROPERTY(QColor previewAfterColor READ previewAfterColor NOTIFY changed FINAL)
    Q_PROPERTY(bool showFullChip READ showFullChip NOTIFY changed FINAL)
    Q_PROPERTY(bool showCloseChip READ showCloseChip NOTIFY changed FINAL)
    Q_PROPERTY(DateFieldModel* date READ date CONSTANT FINAL)
    Q_PROPERTY(FieldState* note READ note CONSTANT FINAL)
    Q_PROPERTY(bool withPhotos READ withPhotos NOTIFY changed FINAL)
    Q_PROPERTY(QString photoKey READ photoKey NOTIFY changed FINAL)
    Q_PROPERTY(bool countsAtOnce READ countsAtOnce NOTIFY changed FINAL)
    Q_PROPERTY(QString infoText READ infoText NOTIFY changed FINAL)
    Q_PROPERTY(QString generalError READ generalError NOTIFY changed FINAL)
public:
    RecordEntrySheetModel(Debt debt, EntryKind kind, EntrySheetOptions options, QObject* parent = nullptr);
    ~RecordEntrySheetModel() override;

    // The context the sheet was opened from: a refusal that closes the sheet is explained there.
    void setOpener(QObject* opener) { opener_ = opener; }

    // Derived values.
    bool editing() const { return mode_ != EntrySheetMode::record; }
    bool isPayment() const { return kind_ == EntryKind::payment; }
    bool iReceived() const { return direction_ == ChargeDirection::iReceived; }
    bool withPhotos() const { return mode_ != EntrySheetMode::request; }
    QString photoKey() const;
    qint64 paidMinor() const;
    bool discountOffered() const;
    qint64 discountMinor() const;
    bool receivedPayment() const;
    bool capped() const;
    std::optional<qint64> maximum() const;
    // The maximum when capped and above 0.
    std::optional<qint64> effectiveMax() const;
    bool countsAtOnce() const;

    QString title() const;
    QString subtitle() const;
    QString buttonLabel() const;
    bool buttonEnabled() const;
    bool busy() const { return submit_->busy(); }
    bool showToggle() const { return !isPayment() && !forgive_; }
    QString gaveLabel() const;
    QString receivedLabel() const;
    QString toggleHint() const;
    bool showAmount() const { return !forgive_; }
    bool amountAutofocus() const { return mode_ == EntrySheetMode::record && !forgive_; }
    AmountFieldModel* amount() const { return amount_; }
    bool discountOpen() const { return discountOpen_; }
    bool discountRemovable() const { return !forgive_; }
    AmountFieldModel* discount() const { return discount_; }
    bool showPreview() const { return mode_ == EntrySheetMode::record; }
    EntryPreviewText preview() const;
    QString previewNow() const { return preview().now; }
    QString previewAfter() const { return preview().after.value_or(QString()); }
    QColor previewAfterColor() const;
    bool showFullChip() const;
    bool showCloseChip() const;
    DateFieldModel* date() const { return date_; }
    FieldState* note() const { return note_; }
    QString infoText() const;
    QString generalError() const;

    Q_INVOKABLE void chooseDirection(bool received);
    Q_INVOKABLE void openDiscount();
    Q_INVOKABLE void removeDiscount();
    Q_INVOKABLE void payFullRemaining();
    Q_INVOKABLE void closeWithDiscount();
    Q_INVOKABLE QCoro::QmlTask send();

    // The body the sheet would send in record and edit mode.
    NewEntry newEntry() const;

signals:
    void changed();
    // The sheet closes with this outcome.
    void closeRequested(bool sent);

protected:
    void onContainerReady() override;

private:
    QCoro::Task<void> sendTask();
    QCoro::Task<void> run();
    void rebuild();
    std::optional<QString> amountError() const;
    std::optional<QString> discountError() const;
    QString maxMessage() const;

    Debt debt_;
    EntryKind kind_;
    std::optional<Entry> entry_;
    bool forgive_ = false;
    EntrySheetMode mode_;
    ChargeDirection direction_ = ChargeDirection::iGave;
    bool discountOpen_ = false;
    std::optional<qint64> serverMax_;
    AmountFieldModel* amount_;
    AmountFieldModel* discount_;
    DateFieldModel* date_;
    FieldState* note_;
    FormValidation form_;
    FormSubmit* submit_;
    QPointer<QObject> opener_;
    bool started_ = false;
};

// Opens the sheet; true once it closed after a successful send, false when dismissed or closed because the debt
// changed or became read-only (the refusal is then explained in the context).
QCoro::Task<bool> showRecordEntrySheet(QObject* context, Debt debt, EntryKind kind, EntrySheetOptions options = {});
QUrl recordEntrySheetUrl();
