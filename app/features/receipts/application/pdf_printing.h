#pragma once
// The seam to the printing library (Qt Pdf and Print Support behind it), which the app loads the first time it
// prints, so that neither is loaded at start. The library links no part of the app.
#include <QByteArray>
#include <QFuture>
#include <QString>

class PdfPrinting {
public:
    virtual ~PdfPrinting() = default;
    // Opens the system print dialog, window-modal, and when it is accepted draws every page at the printer's
    // resolution in the document's layout; the future finishes when that is done. It holds false, with no
    // dialog, when the bytes are not a readable PDF, and false when an accepted dialog drew no page. documentName is
    // the print job's name as it is.
    virtual QFuture<bool> print(const QByteArray& pdf, const QString& documentName) = 0;
};

// The library's one exported function: the instance for the whole run, owned by the library.
using PdfPrintingEntry = PdfPrinting* (*)();
inline constexpr char kPdfPrintingEntry[] = "kivoraPdfPrinting";
// Its file's base name, beside the executable.
inline constexpr char kPdfPrintingLibrary[] = "kivora_printing";
