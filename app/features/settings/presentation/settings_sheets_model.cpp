/*
 * Fills the row lists behind the settings sheets and carries a pick back to the service that keeps
 * the setting. Watched providers lead to load(), which copies their values into members and has
 * rebuildChoices() write the rows with the current value marked. A pick goes the other way: a
 * choose method starts a detached coroutine on a service, and the members change only when load()
 * runs again after a provider has changed. The coroutines that report back hold the model through
 * a QPointer, because it may be destroyed while they wait. The two account settings also share
 * saving_, which lets one request through at a time.
 */
#include "app/features/settings/presentation/settings_sheets_model.h"

#include "app/core/crash/crash_reporting.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/l10n/settings_labels.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/gate_session.h"
#include "app/core/session/preferences_service.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"
#include "framework/ui/sheet_host.h"

#include <QPointer>
#include <QQmlEngine>

namespace {

// A failure that is not the server's answer goes on to crash reporting, as an unhandled error would, and is logged.
void reportUnexpected(const char* what) {
    qWarning().noquote() << "[kivora.settings]" << what << "failed";
    // Call this only from inside a catch block: elsewhere std::current_exception() is null and the
    // report would carry no error.
    CrashReporting::recordNonFatal(std::current_exception(), QString::fromLatin1(what));
}

const QmlFile kLanguageSheet("Settings", "LanguageSheet.qml");
const QmlFile kNumeralsSheet("Settings", "NumeralsSheet.qml");
const QmlFile kThemeSheet("Settings", "ThemeSheet.qml");
const QmlFile kCurrencySheet("Settings", "CurrencySheet.qml");
const QmlFile kSalaryDaySheet("Settings", "SalaryDaySheet.qml");

// The parameters are taken by value so that the coroutine frame owns them while the sheet is open.
// With neither a given host nor a root one the task ends at once, which a caller cannot tell from
// a sheet that was closed.
QCoro::Task<> openSheet(QPointer<fw::SheetHost> host, QUrl sheet) {
    if (!host) host = fw::rootSheetHost();
    if (!host) co_return;
    co_await host->open(sheet, {});
}

}  // namespace

QCoro::Task<> showLanguageSheet(fw::SheetHost* host) { return openSheet(host, kLanguageSheet); }
QCoro::Task<> showNumeralsSheet(fw::SheetHost* host) { return openSheet(host, kNumeralsSheet); }
QCoro::Task<> showThemeSheet(fw::SheetHost* host) { return openSheet(host, kThemeSheet); }
QCoro::Task<> showCurrencySheet(fw::SheetHost* host) { return openSheet(host, kCurrencySheet); }
QCoro::Task<> showSalaryDaySheet(fw::SheetHost* host) { return openSheet(host, kSalaryDaySheet); }

SettingsSheetsModel::SettingsSheetsModel(QObject* parent) : L10nViewModel(parent) {
    // The labels are stored in the rows as finished strings, so a change of texts has to write
    // them again. The rebuild below runs on the members' initial values: no language is marked
    // yet, while salary day 1 is.
    connect(this, &L10nViewModel::textsChanged, this, &SettingsSheetsModel::rebuildChoices);
    rebuildChoices();
}

void SettingsSheetsModel::onContainerReady() {
    auto update = [this] { load(); };
    watch(languageProvider, update);
    watch(numeralsSettingProvider, update);
    watch(appThemeModeProvider, update);
    watch(gateSessionProvider, update);
    // Takes the first values here, without relying on a watch to deliver them.
    load();
}

void SettingsSheetsModel::load() {
    language_ = languageCode(read(languageProvider));
    numerals_ = numeralsName(read(numeralsSettingProvider));
    themeMode_ = themeModeName(read(appThemeModeProvider));
    const GateSession session = read(gateSessionProvider);
    signedIn_ = session.isSignedIn();
    // The user is read only when signed in. Signed out, the currency becomes empty and the day 1,
    // whatever the last account had.
    displayCurrency_ = signedIn_ ? session.user->displayCurrency : QString();
    salaryDay_ = signedIn_ ? session.user->salaryDay : 1;
    // The rows are rebuilt before the signal, so a handler of changed finds the lists and the
    // properties in agreement.
    rebuildChoices();
    emit changed();
}

void SettingsSheetsModel::rebuildChoices() {
    const AppLocalizations& t = l10n();
    // The mark is a plain string comparison, so these codes must be spelled as languageCode()
    // returns them. Codes and order are the same on each rebuild, which lets setChoices() update
    // rows in place; sorting by label would break that.
    languages_.setChoices({{"ckb", t.frameTexts().languageNameCkb(), {}, {}, language_ == u"ckb"},
                           {"ar", t.frameTexts().languageNameAr(), {}, {}, language_ == u"ar"},
                           {"en", t.frameTexts().languageNameEn(), {}, {}, language_ == u"en"}});
    // The sample digits are part of the labels and never reshaped.
    numeralsChoices_.setChoices({{"western", ::numeralsLabel(t, Numerals::western), {}, {}, numerals_ == u"western"},
                                 {"eastern", ::numeralsLabel(t, Numerals::eastern), {}, {}, numerals_ == u"eastern"}});
    // Automatic, light and dark from the icon font we ship.
    QList<SettingsChoice> looks;
    // The row's code and its mark both use themeModeName(), the function load() fills themeMode_
    // with, so the two cannot drift apart.
    for (auto [mode, icon] : {std::pair{ThemeMode::system, iconUtf16<Icon::ThemeLightDark>},
                              std::pair{ThemeMode::light, iconUtf16<Icon::WhiteBalanceSunny>},
                              std::pair{ThemeMode::dark, iconUtf16<Icon::WeatherNight>}})
        looks.append({themeModeName(mode),
                      ::themeLabel(t, mode),
                      {},
                      QString::fromUtf16(icon),
                      themeMode_ == themeModeName(mode)});
    themes_.setChoices(looks);
    currencies_.setChoices(
        {{"USD", ::currencyLabel(t, Currency::usd), "USD", {}, signedIn_ && displayCurrency_ == u"USD"},
         {"IQD", ::currencyLabel(t, Currency::iqd), "IQD", {}, signedIn_ && displayCurrency_ == u"IQD"}});
    QList<SettingsChoice> days;
    // The code keeps plain digits and only the label is shaped. With salaryDay_ at 25, the row at
    // index 24 has the code "25" and is the marked one.
    for (int day = 1; day <= 31; ++day)
        days.append({QString::number(day), shaped(QString::number(day)), {}, {}, day == salaryDay_});
    salaryDays_.setChoices(days);
}

QString SettingsSheetsModel::errorText(const ApiException& error) const { return error.displayMessage(l10n()); }

void SettingsSheetsModel::chooseLanguage(const QString& code) {
    // A code other than "ar" and "en" selects ckb, yet chosen still passes on the code as it was
    // given.
    const AppLanguage language = code == QLatin1String("ar")   ? AppLanguage::ar
                                 : code == QLatin1String("en") ? AppLanguage::en
                                                               : AppLanguage::ckb;
    // The lambda captures nothing and gets everything as parameters: those are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement.
    fw::detach(
        [](QPointer<SettingsSheetsModel> self, std::shared_ptr<PreferencesService> s, AppLanguage l,
           QString code) -> QCoro::Task<> {
            try {
                co_await s->setLanguage(l);
            } catch (const std::exception&) {
                reportUnexpected("language change");
                co_return;
            }
            // Reached only when setLanguage() ended without throwing; after a failure no chosen is
            // sent.
            if (self) emit self->chosen(code);
        }(this, read(preferencesServiceProvider), language, code),
        "[kivora.settings] language change");
}

void SettingsSheetsModel::chooseNumerals(const QString& code) {
    const Numerals numerals = code == QLatin1String("eastern") ? Numerals::eastern : Numerals::western;
    // The shared pointer keeps the notifier alive across the await, even when the model is gone by
    // then.
    fw::detach(
        [](QPointer<SettingsSheetsModel> self, std::shared_ptr<NumeralsSetting> h, Numerals n,
           QString code) -> QCoro::Task<> {
            try {
                co_await h->set(n);
            } catch (const std::exception&) {
                reportUnexpected("digits change");
                co_return;
            }
            if (self) emit self->chosen(code);
        }(this, read(numeralsSettingProvider.notifier()), numerals, code),
        "[kivora.settings] digits change");
}

void SettingsSheetsModel::chooseTheme(const QString& name) {
    // This coroutine takes no pointer to the model because it sends no chosen. The mark moves when
    // appThemeModeProvider changes and load() runs; a failure is only logged.
    fw::detach(
        [](std::shared_ptr<PreferencesService> s, ThemeMode m) -> QCoro::Task<> {
            try {
                co_await s->setThemeMode(m);
            } catch (const std::exception& e) { qWarning().noquote() << "theme change failed:" << e.what(); }
        }(read(preferencesServiceProvider), themeModeFromName(name)),
        "[kivora.settings] theme change");
}

void SettingsSheetsModel::saveAccountSetting(const char* what, std::function<QCoro::Task<>()> send, QVariant value) {
    // One request at a time: a second pick while the first is on its way would race it.
    if (saving_) return;
    // Each way out of the coroutine must clear this flag while the model lives, or later picks of
    // currency and salary day would be ignored.
    saving_ = true;
    fw::detach(
        [](QPointer<SettingsSheetsModel> self, const char* what, std::function<QCoro::Task<>()> send,
           QVariant value) -> QCoro::Task<> {
            try {
                // The request is created inside the try, so an exception thrown while building it
                // is handled like one from the request itself. The frame owns send, and with it
                // the captured service and value, until the request ends.
                co_await send();
            } catch (const ApiException& e) {
                // An ApiException is shown to the user and not passed to crash reporting; other
                // exceptions go the opposite way, reported without a toast.
                if (self) {
                    self->saving_ = false;
                    Toast::error(self, self->errorText(e));
                }
                co_return;
            } catch (const std::exception&) {
                if (self) self->saving_ = false;
                reportUnexpected(what);
                co_return;
            }
            if (self) {
                // Cleared before the signal, so a handler of chosen that starts another account
                // change is not turned away.
                self->saving_ = false;
                emit self->chosen(value);
            }
        }(this, what, std::move(send), std::move(value)),
        "[kivora.settings] account setting");
}

void SettingsSheetsModel::chooseCurrency(const QString& code) {
    saveAccountSetting(
        "currency change", [s = read(preferencesServiceProvider), code] { return s->setDisplayCurrency(code); }, code);
}

void SettingsSheetsModel::chooseSalaryDay(int day) {
    // The day goes into the QVariant as a number, so chosen carries an int here and a string for
    // the other settings.
    saveAccountSetting(
        "salary day change", [s = read(preferencesServiceProvider), day] { return s->setSalaryDay(day); }, day);
}

QCoro::QmlTask SettingsSheetsModel::show(const QString& sheet) {
    if (sheet == QLatin1String("language")) return showLanguageSheet();
    if (sheet == QLatin1String("numerals")) return showNumeralsSheet();
    if (sheet == QLatin1String("theme")) return showThemeSheet();
    if (sheet == QLatin1String("currency")) return showCurrencySheet();
    if (sheet == QLatin1String("salaryDay")) return showSalaryDaySheet();
    // An unknown name gives a task that is already finished, so a QML caller waiting on it still
    // continues.
    return []() -> QCoro::Task<> { co_return; }();
}
