/*
 * Holds the choices behind the poster sheet and turns them into a PDF that is printed or shared.
 * Both commands run through one coroutine, which asks the shop actions for the bytes and passes
 * them to the output ports found in the registry. A busy flag admits one run at a time, and one
 * signal tells QML to read the choices and the flag again.
 */
#include "app/features/shop/presentation/shop_poster_sheet.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/registry/app_registry.h"
#include "app/core/widgets/feedback.h"
#include "app/features/shop/application/shop_ports.h"
#include "app/features/shop/application/shop_providers.h"

#include <stdexcept>

ShopPosterSheetModel::ShopPosterSheetModel(QObject* parent) : L10nViewModel(parent) {
    // The language falls back to the app's locale while none is chosen, so new texts can change it
    // too.
    connect(this, &L10nViewModel::textsChanged, this, &ShopPosterSheetModel::changed);
}

AppLanguage ShopPosterSheetModel::effectiveLanguage() const {
    return chosen_.value_or(appLanguageFromCode(l10n().localeName()));
}

QVariantList ShopPosterSheetModel::formats() const {
    return {
        QVariantMap{
            {"value", QStringLiteral("a5")}, {"label", l10n().receiptsTexts().shopPosterA5()}, {"glyph", QString()}},
        QVariantMap{
            {"value", QStringLiteral("a6")}, {"label", l10n().receiptsTexts().shopPosterA6()}, {"glyph", QString()}}};
}

void ShopPosterSheetModel::chooseFormat(const QString& format) {
    // Anything other than "a6" selects A5, so an unknown word does not fail.
    const PosterFormat next = format == QLatin1String("a6") ? PosterFormat::a6 : PosterFormat::a5;
    if (next == format_) return;
    format_ = next;
    emit changed();
}

void ShopPosterSheetModel::chooseLanguage(const QString& code) {
    chosen_ = appLanguageFromCode(code);
    emit changed();
}

QCoro::QmlTask ShopPosterSheetModel::print() { return output(true); }
QCoro::QmlTask ShopPosterSheetModel::share() { return output(false); }

QCoro::Task<void> ShopPosterSheetModel::output(bool printing) {
    if (busy_ || !container()) co_return;
    // The sheet may be destroyed while the PDF is awaited, so members are touched afterwards only
    // once this pointer has been checked.
    QPointer<ShopPosterSheetModel> self(this);
    fw::ProviderContainer* c = container();
    // Language and format are read before the first await; a choice made while the PDF is on its
    // way counts for the next run only.
    const AppLanguage language = effectiveLanguage();
    const PosterFormat format = format_;
    const auto registry = read(appRegistryProvider);
    const PosterOutputPorts& out = registry->port<PosterOutputPorts>();
    busy_ = true;
    emit changed();
    // C++ allows no co_await inside a catch handler, so the handlers only record what happened and
    // the message is shown further down.
    std::optional<ApiException> refused;
    bool failed = false;
    try {
        QByteArray pdf = co_await c->read(shopActionsProvider)->poster(format, language);
        const QString name = QString::fromLatin1(kPosterFileName);
        if (printing) {
            co_await out.printPdf(*c, std::move(pdf), name);
        } else {
            co_await out.sharePdf(self, std::move(pdf), name);
        }
    } catch (const ApiException& e) { refused = e; } catch (...) {
        // The printing library missing, bytes that are no PDF, a failed share.
        failed = true;
    }
    if (!self) co_return;
    busy_ = false;
    emit changed();
    if (refused) {
        if (out.presentDebtError) co_await out.presentDebtError(self, *refused);
        else Toast::failure(self, std::make_exception_ptr(*refused));
    } else if (failed) {
        Toast::error(self, catalog()->frameTexts().errorUnknown());
    }
}
