#pragma once
// What the shop's customer screen and poster sheet ask of the debt screens and of the PDF output; the composition
// root binds them.
#include "app/core/money/money.h"
#include "app/core/network/api_exception.h"
#include "app/core/records/debt_models.h"
#include "app/core/registry/port.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AppLocalizations;

struct CustomerDebtPorts {
    // A charge the user gave (direction "i_gave") recorded through the outbox; true when it was queued.
    Port<QCoro::Task<bool>(fw::ProviderContainer&, Debt debt, Money amount, QDate date, QString note)> addCharge{
        "addCharge"};
    // The record-entry sheet of a charge preset to money received; ends when it closes.
    Port<QCoro::Task<void>(QObject* context, Debt debt)> recordReceived{"recordReceived"};
    // The shared amount check of amount fields (required, readable, above 0, at most the currency's default
    // maximum); none when fine.
    Port<std::optional<QString>(const AppLocalizations&, const QString& text, Currency)> validateAmount{
        "validateAmount"};
    // A debt's detail now (none while it first loads; the last one while it reloads or after a failed reload) and
    // at every later change, for as long as the subscription is kept.
    Port<fw::Subscription(fw::ProviderContainer&, QString debtId, std::function<void(std::optional<Debt>)>)> watchDebt{
        "watchDebt"};
};

struct PosterOutputPorts {
    // The system print dialog for a PDF, and the system share of a PDF file.
    Port<QCoro::Task<void>(fw::ProviderContainer&, QByteArray pdf, QString documentName)> printPdf{"printPdf"};
    Port<QCoro::Task<void>(QObject* context, QByteArray pdf, QString fileName)> sharePdf{"sharePdf"};
    // The debt screens' feedback for a refused command.
    Port<QCoro::Task<void>(QObject* context, ApiException error)> presentDebtError{"presentDebtError"};
};
