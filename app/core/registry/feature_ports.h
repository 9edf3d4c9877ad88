#pragma once
// What one feature asks of another's commands and sheets without including it; the composition root binds each.
// An unbound port throws std::logic_error when called.
#include "app/core/money/money.h"
#include "app/core/network/api_exception.h"
#include "app/core/records/debt_models.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AppLocalizations;

struct FeaturePorts {
    // A charge the user gave (direction "i_gave") recorded through the outbox; true when it was queued.
    std::function<QCoro::Task<bool>(fw::ProviderContainer&, Debt debt, Money amount, QDate date, QString note)>
        addCharge;
    // The record-entry sheet of a charge preset to money received; ends when it closes.
    std::function<QCoro::Task<void>(QObject* context, Debt debt)> recordReceived;
    // The debt screens' feedback for a refused command.
    std::function<QCoro::Task<void>(QObject* context, ApiException error)> presentDebtError;
    // The system print dialog for a PDF, and the system share of a PDF file.
    std::function<QCoro::Task<void>(fw::ProviderContainer&, QByteArray pdf, QString documentName)> printPdf;
    std::function<QCoro::Task<void>(QObject* context, QByteArray pdf, QString fileName)> sharePdf;
    // The shared amount check of amount fields (required, readable, above 0, at most the currency's default
    // maximum); none when fine.
    std::function<std::optional<QString>(const AppLocalizations&, const QString& text, Currency)> validateAmount;
    // A debt's statement sheet (language, format and output); ends when it closes.
    std::function<QCoro::Task<void>(QObject* context, QString debtId)> showStatementSheet;
    // The optional reason before a rejection, trimmed (empty is an answer); none when dismissed.
    std::function<QCoro::Task<std::optional<QString>>(QObject* context, QString title, QString body)> askRejectReason;
    // Shop mode on or off for the signed-in user.
    std::function<QCoro::Task<void>(fw::ProviderContainer&, bool on)> setShopMode;
};
