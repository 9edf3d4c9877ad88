#!/usr/bin/env python3
"""Generates the `Icon` enum from the icon font's own glyph names.

    python3 generate.py --font FONT.ttf --out icon.h

Reads the font's character map and its glyph names (the `post` table), and writes one enumerator per named glyph:
"arrow-left" at U+F004D becomes `ArrowLeft = 0xF004D`. A glyph reached by several code points takes the lowest.
Leaves the file alone when its content would not change. Fails on a name that two glyphs would share.
"""

import argparse
import os
import struct
import sys

sys.dont_write_bytecode = True

# The 258 standard Macintosh glyph names that `post` format 2 refers to by index below 258.
MAC_GLYPHS = (
    ".notdef .null nonmarkingreturn space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft "
    "parenright asterisk plus comma hyphen period slash zero one two three four five six seven eight nine colon "
    "semicolon less equal greater question at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z bracketleft "
    "backslash bracketright asciicircum underscore grave a b c d e f g h i j k l m n o p q r s t u v w x y z "
    "braceleft bar braceright asciitilde Adieresis Aring Ccedilla Eacute Ntilde Odieresis Udieresis aacute agrave "
    "acircumflex adieresis atilde aring ccedilla eacute egrave ecircumflex edieresis iacute igrave icircumflex "
    "idieresis ntilde oacute ograve ocircumflex odieresis otilde uacute ugrave ucircumflex udieresis dagger degree "
    "cent sterling section bullet paragraph germandbls registered copyright trademark acute dieresis notequal AE "
    "Oslash infinity plusminus lessequal greaterequal yen mu partialdiff summation product pi integral ordfeminine "
    "ordmasculine Omega ae oslash questiondown exclamdown logicalnot radical florin approxequal Delta guillemotleft "
    "guillemotright ellipsis nonbreakingspace Agrave Atilde Otilde OE oe endash emdash quotedblleft quotedblright "
    "quoteleft quoteright divide lozenge ydieresis Ydieresis fraction currency guilsinglleft guilsinglright fi fl "
    "daggerdbl periodcentered quotesinglbase quotedblbase perthousand Acircumflex Ecircumflex Aacute Edieresis "
    "Egrave Iacute Icircumflex Idieresis Igrave Oacute Ocircumflex apple Ograve Uacute Ucircumflex Ugrave dotlessi "
    "circumflex tilde macron breve dotaccent ring cedilla hungarumlaut ogonek caron Lslash lslash Scaron scaron "
    "Zcaron zcaron brokenbar Eth eth Yacute yacute Thorn thorn minus multiply onesuperior twosuperior threesuperior "
    "onehalf onequarter threequarters franc Gbreve gbreve Idotaccent Scedilla scedilla Cacute cacute Ccaron ccaron "
    "dcroat").split()


def tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    out = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        out[tag.decode("latin-1")] = data[offset:offset + length]
    return out


def glyph_names(post):
    if struct.unpack_from(">I", post, 0)[0] != 0x00020000:
        raise ValueError("the font's post table holds no glyph names (format 2 expected)")
    count = struct.unpack_from(">H", post, 32)[0]
    indexes = struct.unpack_from(f">{count}H", post, 34)
    pos = 34 + 2 * count
    extra = []
    while pos < len(post):
        n = post[pos]
        extra.append(post[pos + 1:pos + 1 + n].decode("latin-1"))
        pos += 1 + n
    return [MAC_GLYPHS[i] if i < 258 else extra[i - 258] for i in indexes]


def code_points(cmap):
    """Code point -> glyph index, from the full-repertoire subtable (format 12)."""
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        _, _, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if struct.unpack_from(">H", cmap, offset)[0] != 12:
            continue
        groups = struct.unpack_from(">I", cmap, offset + 12)[0]
        out = {}
        for g in range(groups):
            start, end, glyph = struct.unpack_from(">III", cmap, offset + 16 + 12 * g)
            for cp in range(start, end + 1):
                out[cp] = glyph + cp - start
        return out
    raise ValueError("the font has no format 12 character map")


def enumerator(name):
    words = [w for w in name.replace("_", "-").split("-") if w]
    ident = "".join(w[:1].upper() + w[1:] for w in words)
    if not ident or not ident[0].isalpha() or not ident.isidentifier():
        ident = "Icon" + ident
    return ident


def icons(font_path):
    with open(font_path, "rb") as f:
        data = f.read()
    t = tables(data)
    names = glyph_names(t["post"])
    by_name = {}
    for cp, glyph in sorted(code_points(t["cmap"]).items()):
        if cp < 0xE000:  # only the private-use symbols; the font's few plain characters are not icons
            continue
        name = names[glyph]
        if name.startswith(".") or name in by_name:
            continue
        by_name[name] = cp
    out = {}
    for name, cp in by_name.items():
        ident = enumerator(name)
        if ident in out:
            raise ValueError(f"'{name}' and another glyph both become {ident}")
        out[ident] = (cp, name)
    return out


def header(entries, font_name):
    lines = [f"// Generated by tools/icon_gen/generate.py from {font_name}. Do not edit.",
             "#pragma once", "",
             "#include <QObject>", "#include <QString>", "#include <QtQml/qqmlregistration.h>", "",
             "// The icon font's symbols by their glyph names: `Icon.ArrowLeft` in QML, `Icon::text(Icon::ArrowLeft)` in C++.",
             "namespace Icon {",
             "Q_NAMESPACE",
             "QML_ELEMENT",
             "",
             "enum Name : int {"]
    for ident, (cp, name) in sorted(entries.items(), key=lambda e: e[1][0]):
        lines.append(f"    {ident} = 0x{cp:05X},  // {name}")
    lines += ["};",
              "Q_ENUM_NS(Name)",
              "",
              "// Takes a Name, or a code kept in a table of symbols.",
              "inline QString text(char32_t code) { return QString::fromUcs4(&code, 1); }",
              "}  // namespace Icon", "",
              "// The UTF-16 form of a symbol, for the places that take a u\"\" literal.",
              "template <Icon::Name icon>",
              "inline constexpr char16_t iconUtf16[] = {char16_t(0xD800 + ((icon - 0x10000) >> 10)),",
              "                                         char16_t(0xDC00 + ((icon - 0x10000) & 0x3FF)), 0};", ""]
    return "\n".join(lines)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args(argv)
    try:
        content = header(icons(args.font), os.path.basename(args.font))
    except (ValueError, KeyError, struct.error) as e:
        print(f"icon_gen: error: {e}", file=sys.stderr)
        return 1
    if os.path.exists(args.out):
        with open(args.out, encoding="utf-8") as f:
            if f.read() == content:
                return 0
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
