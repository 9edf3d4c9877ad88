#pragma once
// The PDF options row's words and the language sheet: ckb, ar, en, the current one checked; a choice answers
// also when unchanged, a dismissal answers none.
#include "app/core/l10n/app_language.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

using PdfSheetOpener = std::function<QCoro::Task<QVariant>(QObject* context, QUrl sheet, QVariantMap properties)>;
// Tests: the sheet's answer instead of the overlay; empty: the app sheet.
void setPdfSheetOpener(PdfSheetOpener opener);
QCoro::Task<QVariant> openPdfSheet(QObject* context, QUrl sheet, QVariantMap properties);

QCoro::Task<std::optional<AppLanguage>> pickPdfLanguage(QObject* context, AppLanguage current);
QUrl pdfLanguageSheetUrl();
// "ckb", "ar", "en"; none for any other text.
std::optional<AppLanguage> pdfLanguageFromCode(const QString& code);

// No state of its own: the words of the row and the sheet's run.
class PdfOptionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    // The language's own name.
    Q_INVOKABLE QString nativeName(const QString& code) const;
    // Opens the sheet; languageChosen with the choice, nothing on a dismissal.
    Q_INVOKABLE void pickLanguage(const QString& current);

signals:
    void languageChosen(const QString& code);
};
