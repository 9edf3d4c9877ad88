/*
 * Turns a message number and its arguments into finished text. composeEntry takes the message's
 * row from one language's table, lets the count choose the plural form, and hands that text to
 * l10nFill, which replaces the marks in it. Bad input raises no error: an id outside the table
 * gives an empty text.
 */
#include "app/core/l10n/message_core.h"

#include "app/core/config/env.h"
#include "app/core/l10n/plural_rules.h"

namespace {
// Parameters take U+E000 to U+E0FE, so indexes 0 to 254; index 255 would collide with the host
// mark.
constexpr char16_t kParamMark = 0xE000;
constexpr char16_t kWebHostMark = 0xE0FF;
}  // namespace

QString l10nFill(QStringView encoded, std::span<const L10nArg> args) {
    QString out;
    out.reserve(encoded.size() + 16);
    qsizetype literalStart = 0;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char16_t c = encoded[i].unicode();
        if (c < kParamMark || c > kWebHostMark) continue;
        out.append(encoded.mid(literalStart, i - literalStart));
        literalStart = i + 1;
        if (c == kWebHostMark) {
            // Isolated so that digit shaping keeps the host as it is (it holds letters) and it reads left to right.
            out.append(QChar(0x2066));
            out.append(Env::webHost());
            out.append(QChar(0x2069));
            continue;
        }
        const size_t index = c - kParamMark;
        // literalStart is already past the mark, so a parameter without an argument vanishes:
        // U+E002 with two arguments leaves nothing.
        if (index >= args.size()) continue;
        const L10nArg& arg = args[index];
        if (arg.text) out.append(*arg.text);
        else out.append(QString::number(arg.number));
    }
    out.append(encoded.mid(literalStart));
    return out;
}

QString L10nCatalogCore::composeEntry(int id, int count, const L10nEntry* table, std::span<const L10nArg> args) const {
    if (id < 0 || id >= count) return {};
    const L10nEntry& entry = table[id];
    const char16_t* text = entry.text;
    // Without the count argument the "other" text stays.
    if (entry.pluralArg >= 0 && static_cast<size_t>(entry.pluralArg) < args.size()) {
        const std::array<bool, 5> has{entry.forms[0] != nullptr, entry.forms[1] != nullptr, entry.forms[2] != nullptr,
                                      entry.forms[3] != nullptr, entry.forms[4] != nullptr};
        const PluralForm form = choosePluralForm(localeName(), args[entry.pluralArg].number, has);
        if (form != PluralForm::other) text = entry.forms[static_cast<int>(form)];
    }
    return l10nFill(QStringView(text), args);
}
