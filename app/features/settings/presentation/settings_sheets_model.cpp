#include "app/features/settings/presentation/settings_sheets_model.h"

#include "app/core/l10n/language_settings.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/gate_session.h"
#include "app/features/settings/application/preferences_service.h"
#include "framework/ui/sheet_host.h"

#include <QPointer>

void SettingsSheetsModel::onContainerReady() {
    auto update = [this] { load(); };
    watch(languageProvider, update);
    watch(numeralsSettingProvider, update);
    watch(appThemeModeProvider, update);
    watch(gateSessionProvider, update);
    load();
}

void SettingsSheetsModel::load() {
    language_ = languageCode(read(languageProvider));
    numerals_ = read(numeralsSettingProvider) == Numerals::eastern ? QStringLiteral("eastern") : QStringLiteral("western");
    themeMode_ = themeModeName(read(appThemeModeProvider));
    const GateSession session = read(gateSessionProvider);
    signedIn_ = session.isSignedIn();
    displayCurrency_ = signedIn_ ? session.user->displayCurrency : QString();
    salaryDay_ = signedIn_ ? session.user->salaryDay : 1;
    emit changed();
}

QCoro::QmlTask SettingsSheetsModel::chooseLanguage(const QString& code) {
    auto service = read(preferencesServiceProvider);
    const AppLanguage language = code == QLatin1String("ar")   ? AppLanguage::ar
                                 : code == QLatin1String("en") ? AppLanguage::en
                                                               : AppLanguage::ckb;
    return [](std::shared_ptr<PreferencesService> s, AppLanguage l) -> QCoro::Task<QString> {
        co_await s->setLanguage(l);
        co_return QString();
    }(service, language);
}

QCoro::QmlTask SettingsSheetsModel::chooseNumerals(const QString& code) {
    auto holder = read(numeralsSettingProvider.notifier());
    const Numerals numerals = code == QLatin1String("eastern") ? Numerals::eastern : Numerals::western;
    return [](std::shared_ptr<NumeralsSetting> h, Numerals n) -> QCoro::Task<QString> {
        co_await h->set(n);
        co_return QString();
    }(holder, numerals);
}

void SettingsSheetsModel::chooseTheme(const QString& name) {
    auto service = read(preferencesServiceProvider);
    // The sheet stays open; the mark and the app follow the state at once.
    [](std::shared_ptr<PreferencesService> s, ThemeMode m) -> QCoro::Task<void> {
        try {
            co_await s->setThemeMode(m);
        } catch (const std::exception& e) {
            qWarning().noquote() << "theme change failed:" << e.what();
        }
    }(service, themeModeFromName(name));
}

QCoro::Task<QString> SettingsSheetsModel::accountSetting(bool currency, QString code, int day) {
    auto service = read(preferencesServiceProvider);
    try {
        if (currency) co_await service->setDisplayCurrency(code);
        else co_await service->setSalaryDay(day);
    } catch (const ApiException& e) {
        co_return e.message().value_or(QStringLiteral("errorUnknown"));
    }
    co_return QString();
}

QCoro::QmlTask SettingsSheetsModel::chooseCurrency(const QString& code) { return accountSetting(true, code, 0); }
QCoro::QmlTask SettingsSheetsModel::chooseSalaryDay(int day) { return accountSetting(false, {}, day); }

void SettingsSheetsModel::show(const QString& sheet) {
    static const QHash<QString, QString> files = {{"language", "LanguageSheet.qml"},   {"numerals", "NumeralsSheet.qml"},
                                                  {"theme", "ThemeSheet.qml"},         {"currency", "CurrencySheet.qml"},
                                                  {"salaryDay", "SalaryDaySheet.qml"}};
    auto* host = fw::rootSheetHost();
    if (!host || !files.contains(sheet)) return;
    QPointer<fw::SheetHost> guard = host;
    [](QPointer<fw::SheetHost> h, QUrl url) -> QCoro::Task<void> {
        if (h) co_await h->open(url, {});
    }(guard, QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Settings/") + files.value(sheet)));
}
