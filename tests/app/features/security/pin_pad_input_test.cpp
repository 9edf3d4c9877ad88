/*
 * Checks that the PIN pad takes a key only when its text is a single ASCII digit; the two Arabic
 * forms of three are refused although Unicode, and so QChar::isDigit, counts them as digits.
 */
#include "app/features/security/presentation/pin_pad_input.h"

#include <gtest/gtest.h>

namespace {

TEST(PinPadInput, TakesOneAsciiDigitAndNothingElse) {
    const struct {
        QString key;
        bool taken;
    } cases[] = {
        {QStringLiteral("0"), true},
        {QStringLiteral("9"), true},
        {QString(), false},
        {QStringLiteral("12"), false},
        {QStringLiteral("a"), false},
        {QString(QChar(0x0663)), false},  // Arabic-Indic three
        {QString(QChar(0x06F3)), false},  // Extended Arabic-Indic three
    };
    for (const auto& c : cases) EXPECT_EQ(pin_pad::isDigitKey(c.key), c.taken) << c.key.toStdString();
}

}  // namespace
