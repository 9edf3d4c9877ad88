/*
 * Turns fixed code points of the icon font into one-symbol strings. C++ can use the namespace
 * directly, while QML reads a singleton whose constant properties go through the same helper, so
 * both sides draw the same symbol. Nothing here holds state.
 */
#pragma once
// The sign-in screens' symbols in the app's icon font (Material Design Icons code points).
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace auth_glyphs {
// The code points lie above U+FFFF, so each becomes a surrogate pair: 0xF01F0 gives the units
// 0xDB80 and 0xDDF0, a QString of size 2. Don't take its size or its first QChar for the whole
// symbol.
inline QString of(char32_t code) { return QString::fromUcs4(&code, 1); }
inline constexpr char32_t email = 0xF01F0;       // envelope
inline constexpr char32_t phone = 0xF011C;       // mobile phone
inline constexpr char32_t whatsapp = 0xF05A3;
inline constexpr char32_t sms = 0xF0369;         // text message
inline constexpr char32_t edit = 0xF03EB;        // pencil
inline constexpr char32_t codeLogin = 0xF0342;   // arrow into a door: sign in with a code
inline constexpr char32_t passwordLogin = 0xF0306;  // key
inline constexpr char32_t account = 0xF0004;     // the login field of the reset flow
inline constexpr char32_t lockReset = 0xF0773;
inline constexpr char32_t lockQuestion = 0xF033E;  // a lock
}  // namespace auth_glyphs

// A new symbol needs three parts: a code point above, a getter and a property here. The properties
// are CONSTANT, so a binding to one has no change signal to wait for.
class AuthGlyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString email READ email CONSTANT FINAL)
    Q_PROPERTY(QString phone READ phone CONSTANT FINAL)
    Q_PROPERTY(QString whatsapp READ whatsapp CONSTANT FINAL)
    Q_PROPERTY(QString sms READ sms CONSTANT FINAL)
    Q_PROPERTY(QString edit READ edit CONSTANT FINAL)
    Q_PROPERTY(QString codeLogin READ codeLogin CONSTANT FINAL)
    Q_PROPERTY(QString passwordLogin READ passwordLogin CONSTANT FINAL)
    Q_PROPERTY(QString account READ account CONSTANT FINAL)
    Q_PROPERTY(QString lockReset READ lockReset CONSTANT FINAL)
    Q_PROPERTY(QString lockQuestion READ lockQuestion CONSTANT FINAL)
public:
    using QObject::QObject;
    // The qualified name is needed: inside the class a bare `email` means this method, not the
    // code point.
    static QString email() { return auth_glyphs::of(auth_glyphs::email); }
    static QString phone() { return auth_glyphs::of(auth_glyphs::phone); }
    static QString whatsapp() { return auth_glyphs::of(auth_glyphs::whatsapp); }
    static QString sms() { return auth_glyphs::of(auth_glyphs::sms); }
    static QString edit() { return auth_glyphs::of(auth_glyphs::edit); }
    static QString codeLogin() { return auth_glyphs::of(auth_glyphs::codeLogin); }
    static QString passwordLogin() { return auth_glyphs::of(auth_glyphs::passwordLogin); }
    static QString account() { return auth_glyphs::of(auth_glyphs::account); }
    static QString lockReset() { return auth_glyphs::of(auth_glyphs::lockReset); }
    static QString lockQuestion() { return auth_glyphs::of(auth_glyphs::lockQuestion); }
};
