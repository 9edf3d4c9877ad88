#pragma once
// What the five settings sheets show and do: the current choices (watched, so a change made elsewhere moves the
// marks) and the actions. Labels come from the catalog in QML.
#include "framework/providers/providers.h"

#include <QCoro/QCoroQmlTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SettingsSheetsModel : public fw::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QString numerals READ numerals NOTIFY changed)
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString displayCurrency READ displayCurrency NOTIFY changed)
    Q_PROPERTY(int salaryDay READ salaryDay NOTIFY changed)
public:
    explicit SettingsSheetsModel(QObject* parent = nullptr) : fw::ViewModel(parent) {}

    QString language() const { return language_; }
    QString numerals() const { return numerals_; }
    QString themeMode() const { return themeMode_; }
    bool signedIn() const { return signedIn_; }
    QString displayCurrency() const { return displayCurrency_; }
    int salaryDay() const { return salaryDay_; }

    // Each gives an empty text on success, else the error text to show (the account-only settings).
    Q_INVOKABLE QCoro::QmlTask chooseLanguage(const QString& code);
    Q_INVOKABLE QCoro::QmlTask chooseNumerals(const QString& code);
    Q_INVOKABLE void chooseTheme(const QString& name);
    Q_INVOKABLE QCoro::QmlTask chooseCurrency(const QString& code);
    Q_INVOKABLE QCoro::QmlTask chooseSalaryDay(int day);

    // Opens a sheet on the root overlay: "language", "numerals", "theme", "currency", "salaryDay".
    Q_INVOKABLE static void show(const QString& sheet);

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void load();
    QCoro::Task<QString> accountSetting(bool currency, QString code, int day);

    QString language_, numerals_, themeMode_ = QStringLiteral("system"), displayCurrency_;
    bool signedIn_ = false;
    int salaryDay_ = 1;
};
