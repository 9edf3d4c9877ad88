#pragma once
// The receipt screen: the paper while a receipt is at hand (also while reloading or after a failed reload), the
// error view when the first load failed or the receipt cannot be drawn, else the placeholder; the stored paper format,
// the PDF language chosen here (never stored), and one print or share at a time.
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/receipts/presentation/pdf_output_flow.h"
#include "app/features/receipts/presentation/receipt_paper.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

class ReceiptScreenState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString entryId READ entryId WRITE setEntryId NOTIFY changed FINAL)
    Q_PROPERTY(Appearance appearance READ appearance NOTIFY changed FINAL)
    Q_PROPERTY(ReceiptPaperContent paper READ paper NOTIFY changed FINAL)
    Q_PROPERTY(QString format READ format NOTIFY changed FINAL)
    Q_PROPERTY(int paperWidth READ paperWidth NOTIFY changed FINAL)
    // The chosen PDF language, else the app's.
    Q_PROPERTY(QString language READ language NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
public:
    enum Appearance { Loading, Loaded, Failed };
    Q_ENUM(Appearance)

    explicit ReceiptScreenState(QObject* parent = nullptr);

    QString entryId() const { return entryId_; }
    void setEntryId(const QString& id);
    Appearance appearance() const;
    ReceiptPaperContent paper() const;
    QString format() const;
    int paperWidth() const;
    QString language() const;
    bool busy() const { return busy_; }
    QString errorTitle() const;
    QString errorMessage() const;
    bool errorOffline() const;

    // "a4" or "80mm": stored for every receipt.
    Q_INVOKABLE void setFormat(const QString& wire);
    Q_INVOKABLE void setLanguage(const QString& code);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void print() { output(PdfOutputKind::print); }
    Q_INVOKABLE void share() { output(PdfOutputKind::share); }
    Q_INVOKABLE void save() { output(PdfOutputKind::save); }
    // The print dialog (print) or the file share of the receipt's PDF; ignored while one runs.
    void output(PdfOutputKind kind);

signals:
    void changed();

protected:
    void onContainerReady() override;
    void onPageSet() override;

private:
    QCoro::Task<void> outputTask(PdfOutputKind kind);
    void follow();
    std::optional<Receipt> receipt() const;
    // Why the screen shows the error view: the failed first load, or a receipt whose paper cannot be drawn (an
    // amendment time that is not a timestamp); none otherwise.
    std::exception_ptr failure() const;

    QString entryId_;
    QString followed_;
    std::optional<AppLanguage> chosen_;
    bool busy_ = false;
};
