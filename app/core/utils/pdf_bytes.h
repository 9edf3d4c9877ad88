#pragma once
// The one test every PDF from the server passes before it is kept, printed or shared: the file starts with its
// header. A marker further in (an HTML page quoting it) is no PDF.
#include <QByteArray>

inline bool isPdfBytes(const QByteArray& bytes) { return bytes.startsWith("%PDF-"); }
