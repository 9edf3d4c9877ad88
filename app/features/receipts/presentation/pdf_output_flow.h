#pragma once
// One print, share or save of a server PDF, as the receipt screen and the statement sheet run it: the bytes, then
// the print dialog, the file share or the save dialog (a saved file says where it went); a refusal explained by the
// debt-error presenter, any other failure as errorUnknown, a cancelled dialog or dismissed share silently; nothing
// shown once the owner is gone.
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

using PdfFetch = std::function<QCoro::Task<QByteArray>()>;

enum class PdfOutputKind { print, share, save };

QCoro::Task<void> runPdfOutput(QPointer<QObject> owner, fw::ProviderContainer* container, PdfFetch fetch,
                               QString fileName, PdfOutputKind kind);
