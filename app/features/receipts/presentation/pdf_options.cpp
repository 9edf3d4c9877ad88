/*
 * Runs the choice of a PDF language from the current code to the signal. pickLanguage reads the
 * code, pickPdfLanguage opens the sheet with it and turns the sheet's answer back into a language,
 * and languageChosen carries the result. The sheet opens through openPdfSheet, where an opener set
 * for the whole process takes the place of the app sheet.
 */
#include "pdf_options.h"

#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"

#include <QPointer>

const QmlFile kPdfLanguageSheet("Receipts", "PdfLanguageSheet.qml");

QUrl pdfLanguageSheetUrl() { return kPdfLanguageSheet; }

namespace {
PdfSheetOpener& opener() {
    static PdfSheetOpener o;
    return o;
}
}  // namespace

void setPdfSheetOpener(PdfSheetOpener o) { opener() = std::move(o); }

QCoro::Task<QVariant> openPdfSheet(QObject* context, QUrl sheet, QVariantMap properties) {
    if (opener()) co_return co_await opener()(context, std::move(sheet), std::move(properties));
    const auto v = co_await showAppSheet<QVariant>(context, std::move(sheet), std::move(properties));
    co_return v.value_or(QVariant());
}

std::optional<AppLanguage> pdfLanguageFromCode(const QString& code) {
    for (const AppLanguage l : {AppLanguage::ckb, AppLanguage::ar, AppLanguage::en})
        if (languageCode(l) == code) return l;
    return std::nullopt;
}

QCoro::Task<std::optional<AppLanguage>> pickPdfLanguage(QObject* context, AppLanguage current) {
    const QVariant v =
        co_await openPdfSheet(context, pdfLanguageSheetUrl(), {{QStringLiteral("current"), languageCode(current)}});
    // An invalid QVariant is a dismissal; a valid answer with an unknown code ends as none too,
    // through pdfLanguageFromCode.
    if (!v.isValid()) co_return std::nullopt;
    co_return pdfLanguageFromCode(v.toString());
}

QString PdfOptionsModel::nativeName(const QString& code) const {
    const auto l = pdfLanguageFromCode(code);
    return l ? ::nativeName(*l, *catalogFor(this)) : QString();
}

void PdfOptionsModel::pickLanguage(const QString& current) {
    // An unknown or empty code opens the sheet with ckb checked.
    const AppLanguage now = pdfLanguageFromCode(current).value_or(AppLanguage::ckb);
    QPointer<PdfOptionsModel> self(this);
    fw::detach(
        [](QPointer<PdfOptionsModel> self, AppLanguage now) -> QCoro::Task<void> {
            const auto chosen = co_await pickPdfLanguage(self, now);
            // The model can be destroyed while the sheet is open, so self is tested after the
            // wait.
            if (self && chosen) emit self->languageChosen(languageCode(*chosen));
        }(self, now),
        "[kivora.receipts] pdf language");
}
