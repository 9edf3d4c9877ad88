#pragma once
// What the reports ask of the PDF output; the composition root binds it.
#include "app/core/registry/port.h"
#include "framework/providers/providers.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

struct ReportPrintPorts {
    // The system print dialog for a PDF.
    Port<QCoro::Task<void>(fw::ProviderContainer&, QByteArray pdf, QString documentName)> printPdf{"printPdf"};
};
