#pragma once
// What the five settings sheets show and do: the current choices (watched, so a change made elsewhere moves the
// marks), their labels and the actions; and the openers that return when the sheet is closed.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/l10n/language_sheet.h"
#include "app/features/settings/presentation/choice_list_model.h"
#include "framework/providers/providers.h"
#include "framework/providers/view_model.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace fw {
class SheetHost;
}
class ApiException;
class AppLocalizations;

// Each opens its sheet on the given host (the root one when none) and returns when the sheet is closed.
QCoro::Task<> showNumeralsSheet(fw::SheetHost* host = nullptr);
QCoro::Task<> showThemeSheet(fw::SheetHost* host = nullptr);
QCoro::Task<> showCurrencySheet(fw::SheetHost* host = nullptr);
QCoro::Task<> showSalaryDaySheet(fw::SheetHost* host = nullptr);

class SettingsSheetsModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The rows of each sheet, labelled in the active language and marked with the current value: languages
    // (each in its own language), digit styles, looks (with icons), currencies (code as second line) and the
    // salary days 1 to 31 in the chosen digits.
    Q_PROPERTY(ChoiceListModel* languageChoices READ languageChoices CONSTANT FINAL)
    Q_PROPERTY(ChoiceListModel* numeralsChoices READ numeralsChoices CONSTANT FINAL)
    Q_PROPERTY(ChoiceListModel* themeChoices READ themeChoices CONSTANT FINAL)
    Q_PROPERTY(ChoiceListModel* currencyChoices READ currencyChoices CONSTANT FINAL)
    Q_PROPERTY(ChoiceListModel* salaryDayChoices READ salaryDayChoices CONSTANT FINAL)
    Q_PROPERTY(QString language READ language NOTIFY changed FINAL)
    Q_PROPERTY(QString numerals READ numerals NOTIFY changed FINAL)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
    Q_PROPERTY(QString displayCurrency READ displayCurrency NOTIFY changed FINAL)
    Q_PROPERTY(int salaryDay READ salaryDay NOTIFY changed FINAL)
public:
    explicit SettingsSheetsModel(QObject* parent = nullptr);

    ChoiceListModel* languageChoices() { return &languages_; }
    ChoiceListModel* numeralsChoices() { return &numeralsChoices_; }
    ChoiceListModel* themeChoices() { return &themes_; }
    ChoiceListModel* currencyChoices() { return &currencies_; }
    ChoiceListModel* salaryDayChoices() { return &salaryDays_; }

    QString language() const { return language_; }
    QString numerals() const { return numerals_; }
    QString themeMode() const { return themeMode_; }
    bool signedIn() const { return signedIn_; }
    QString displayCurrency() const { return displayCurrency_; }
    int salaryDay() const { return salaryDay_; }

    // Each choice ends with `chosen` when the sheet is to close, or an error toast with the error's text in the
    // active language (the account-only settings); neither comes once the sheet, and this model with it, is gone.
    Q_INVOKABLE void chooseLanguage(const QString& code);
    Q_INVOKABLE void chooseNumerals(const QString& code);
    // The sheet stays open; the mark and the app follow the state at once.
    Q_INVOKABLE void chooseTheme(const QString& name);
    Q_INVOKABLE void chooseCurrency(const QString& code);
    Q_INVOKABLE void chooseSalaryDay(int day);

    // Opens a sheet on the root overlay: "language", "numerals", "theme", "currency", "salaryDay"; the task ends
    // when it is closed.
    Q_INVOKABLE static QCoro::QmlTask show(const QString& sheet);

signals:
    void changed();
    void chosen(const QVariant& value);

protected:
    void onContainerReady() override;

private:
    void load();
    // The rows of every list from the current values and the active catalog.
    void rebuildChoices();
    QString errorText(const ApiException& error) const;
    void saveAccountSetting(const char* what, std::function<QCoro::Task<>()> send, QVariant value);

    QString language_, numerals_, themeMode_ = QStringLiteral("system"), displayCurrency_;
    bool signedIn_ = false;
    int salaryDay_ = 1;
    bool saving_ = false;  // an account setting on its way to the server
    ChoiceListModel languages_, numeralsChoices_, themes_, currencies_, salaryDays_;
};
