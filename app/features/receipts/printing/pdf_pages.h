#pragma once
// Drawing a PDF onto a paged device (a printer), in the printing library.
#include <QtGlobal>

class QPdfDocument;
class QPagedPaintDevice;

#if defined(KIVORA_PRINTING_LIBRARY)
#define KIVORA_PRINTING_EXPORT Q_DECL_EXPORT
#else
#define KIVORA_PRINTING_EXPORT Q_DECL_IMPORT
#endif

// Draws every page of the document onto the device, one device page each, in its own shape fitted to the printable
// area and top-centred, in bands; gives the number of pages drawn.
KIVORA_PRINTING_EXPORT int renderPdfPages(QPdfDocument& document, QPagedPaintDevice& device);
