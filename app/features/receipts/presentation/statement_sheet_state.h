#pragma once
// The statement sheet: the PDF language chosen here (never stored), then Print, Save or Share of the statement,
// which is downloaded each time. The sheet stays open after each.
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/features/receipts/presentation/pdf_output_flow.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>

QUrl statementSheetUrl();

class StatementSheetState : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString debtId READ debtId WRITE setDebtId NOTIFY changed FINAL)
    Q_PROPERTY(QString language READ language NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
public:
    explicit StatementSheetState(QObject* parent = nullptr);
    QString debtId() const { return debtId_; }
    void setDebtId(const QString& id);
    QString language() const;
    bool busy() const { return busy_; }

    Q_INVOKABLE void setLanguage(const QString& code);
    Q_INVOKABLE void print() { output(PdfOutputKind::print); }
    Q_INVOKABLE void share() { output(PdfOutputKind::share); }
    Q_INVOKABLE void save() { output(PdfOutputKind::save); }
    void output(PdfOutputKind kind);

signals:
    void changed();

private:
    QCoro::Task<void> outputTask(PdfOutputKind kind);
    QString debtId_;
    std::optional<AppLanguage> chosen_;
    bool busy_ = false;
};
