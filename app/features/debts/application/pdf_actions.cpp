#include "app/features/debts/application/pdf_actions.h"

QString wireText(ReceiptFormat format) {
    return format == ReceiptFormat::roll ? QStringLiteral("80mm") : QStringLiteral("a4");
}

ReceiptFormat receiptFormatFromApi(const QString& text) {
    return text == QLatin1String("80mm") ? ReceiptFormat::roll : ReceiptFormat::a4;
}
