#pragma once
// The profile screens' symbols in the app's icon font (Material Design Icons code points).
#include <QString>

namespace profile_glyphs {
inline QString of(char32_t code) { return QString::fromUcs4(&code, 1); }
inline constexpr char32_t email = 0xF01F0;     // envelope
inline constexpr char32_t phone = 0xF011C;     // mobile phone
inline constexpr char32_t whatsapp = 0xF05A3;
inline constexpr char32_t sms = 0xF0369;       // text message
inline constexpr char32_t devices = 0xF0FB0;   // a phone before a screen: the devices row and sign-out everywhere
inline constexpr char32_t signOut = 0xF0343;   // exit arrow
inline constexpr char32_t othersOut = 0xF1094; // several phones crossed out: all other devices
inline constexpr char32_t android = 0xF0032;
inline constexpr char32_t ios = 0xF0035;       // apple
inline constexpr char32_t otherDevice = 0xF0379;  // a monitor
inline constexpr char32_t qrReset = 0xF0432;   // qr code
inline constexpr char32_t grace = 0xF051F;     // timer sand
inline constexpr char32_t deleteForever = 0xF01B4;
inline constexpr char32_t accountEdit = 0xF06BC;
inline constexpr char32_t pencil = 0xF03EB;
inline constexpr char32_t password = 0xF07F5;  // form-textbox-password
inline constexpr char32_t key = 0xF0306;
inline constexpr char32_t google = 0xF02AD;
inline constexpr char32_t reports = 0xF0128;   // chart-bar
inline constexpr char32_t language = 0xF05CA;  // translate
inline constexpr char32_t theme = 0xF050E;     // theme-light-dark
inline constexpr char32_t currency = 0xF0114;  // cash
inline constexpr char32_t store = 0xF04DC;
inline constexpr char32_t customers = 0xF0849; // account-group
inline constexpr char32_t salaryDay = 0xF0E17; // calendar-month
inline constexpr char32_t numerals = 0xF03A0;  // numeric
inline constexpr char32_t bell = 0xF009A;
inline constexpr char32_t settings = 0xF0493;  // cog
inline constexpr char32_t blocked = 0xF073A;   // cancel
inline constexpr char32_t lock = 0xF033E;
inline constexpr char32_t help = 0xF0625;      // help-circle-outline
inline constexpr char32_t question = 0xF02D7;  // help-circle
inline constexpr char32_t support = 0xF0D70;   // face-agent
inline constexpr char32_t info = 0xF02FD;      // information-outline
inline constexpr char32_t document = 0xF0219;  // file-document-outline
inline constexpr char32_t shield = 0xF0498;    // shield-account
inline constexpr char32_t camera = 0xF0100;
inline constexpr char32_t gallery = 0xF02E9;   // image
inline constexpr char32_t removePhoto = 0xF09E7;  // delete-outline
inline constexpr char32_t verified = 0xF0791;  // check-decagram
inline constexpr char32_t website = 0xF059F;   // web
inline constexpr char32_t link = 0xF0339;      // link-variant
inline constexpr char32_t instagram = 0xF02FE;
inline constexpr char32_t facebook = 0xF020C;
inline constexpr char32_t tiktok = 0xF075A;    // music-note: the font has no mark of its own
inline constexpr char32_t telegram = 0xF048A;  // send
inline constexpr char32_t xMark = 0xF0B3D;     // alpha-x
inline constexpr char32_t youtube = 0xF05C3;
inline constexpr char32_t linkedin = 0xF033B;
inline constexpr char32_t licenses = 0xF0219;
}  // namespace profile_glyphs
