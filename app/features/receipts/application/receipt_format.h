#pragma once
// The receipt PDF layout.
#include <QString>

// The receipt layout; its wire text is the "format" of a receipt PDF and the stored preference.
enum class ReceiptFormat { a4, roll };

// "a4" or "80mm".
QString wireText(ReceiptFormat format);
// roll for exactly "80mm", a4 for anything else.
ReceiptFormat receiptFormatFromApi(const QString& text);
