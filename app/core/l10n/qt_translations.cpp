/*
 * Gives Qt's own dialogs the language of the app. Kurdish texts come from a table compiled in here
 * and served by a translator class, Arabic ones from Qt's translation file, and English needs no
 * translator. apply() swaps the installed translator and then sets the layout direction; the
 * binding calls it from its listener on the language provider. The translators are owned here
 * while the application only points to them, so they are removed from it before they are freed.
 */
#include "app/core/l10n/qt_translations.h"

#include "app/core/l10n/language_settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's texts of the file dialog, the print dialog and the message boxes they raise, in Kurdish. Keyed by Qt's
// context and English text; a text missing here stays English.
struct KurdishQtText {
    // Context and source together identify a text and must match Qt's spelling exactly, including
    // "&", colons and line breaks; a source that differs by one character is simply not found.
    const char* context;
    const char* source;
    const char16_t* text;
};

// A translation must keep placeholders such as %1, which Qt fills in after the lookup. The same
// source may appear under several contexts, as "Open" does, but a repeated pair of context and
// source would replace the earlier text.
constexpr KurdishQtText kKurdishQtTexts[] = {
    {"QGuiApplication", "QT_LAYOUT_DIRECTION", u"RTL"},
    // Buttons of every dialog.
    {"QPlatformTheme", "OK", u"باشە"},
    {"QPlatformTheme", "Save", u"پاشەکەوتکردن"},
    {"QPlatformTheme", "Open", u"کردنەوە"},
    {"QPlatformTheme", "Cancel", u"هەڵوەشاندنەوە"},
    {"QPlatformTheme", "Close", u"داخستن"},
    {"QPlatformTheme", "Apply", u"جێبەجێکردن"},
    {"QPlatformTheme", "Reset", u"ڕێکخستنەوە"},
    {"QPlatformTheme", "Help", u"یارمەتی"},
    {"QPlatformTheme", "Discard", u"فڕێدان"},
    {"QPlatformTheme", "&Yes", u"بەڵێ"},
    {"QPlatformTheme", "&No", u"نەخێر"},
    {"QPlatformTheme", "Yes to &All", u"بەڵێ بۆ هەموو"},
    {"QPlatformTheme", "N&o to All", u"نەخێر بۆ هەموو"},
    {"QPlatformTheme", "Abort", u"وەستاندن"},
    {"QPlatformTheme", "Retry", u"دووبارە"},
    {"QPlatformTheme", "Ignore", u"پشتگوێخستن"},
    // The file dialog.
    {"QFileDialog", "Save As", u"پاشەکەوتکردن وەک"},
    {"QFileDialog", "Open", u"کردنەوە"},
    {"QFileDialog", "&Save", u"پاشەکەوتکردن"},
    {"QFileDialog", "&Open", u"کردنەوە"},
    {"QFileDialog", "&Choose", u"هەڵبژاردن"},
    {"QFileDialog", "Look in:", u"شوێن:"},
    {"QFileDialog", "File &name:", u"ناوی فایل:"},
    {"QFileDialog", "File name", u"ناوی فایل"},
    {"QFileDialog", "Files of type:", u"جۆری فایل:"},
    {"QFileDialog", "Directory:", u"بوخچە:"},
    {"QFileDialog", "Back", u"دواوە"},
    {"QFileDialog", "Forward", u"پێشەوە"},
    {"QFileDialog", "Parent Directory", u"بوخچەی سەرەوە"},
    {"QFileDialog", "Create New Folder", u"دروستکردنی بوخچەی نوێ"},
    {"QFileDialog", "New Folder", u"بوخچەی نوێ"},
    {"QFileDialog", "&New Folder", u"بوخچەی نوێ"},
    {"QFileDialog", "List View", u"پیشاندان بە لیست"},
    {"QFileDialog", "Detail View", u"پیشاندان بە وردەکاری"},
    {"QFileDialog", "All Files (*)", u"هەموو فایلەکان (*)"},
    {"QFileDialog", "&Rename", u"ناوگۆڕین"},
    {"QFileDialog", "&Delete", u"سڕینەوە"},
    {"QFileDialog", "Show &hidden files", u"پیشاندانی فایلە شاراوەکان"},
    {"QFileDialog", "Recent Places", u"شوێنە تازەکان"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", u"%1 هەیە.\nدەتەوێت بیگۆڕیت؟"},
    {"QFileSystemModel", "Name", u"ناو"},
    {"QFileSystemModel", "Size", u"قەبارە"},
    {"QFileSystemModel", "Type", u"جۆر"},
    {"QFileSystemModel", "Date Modified", u"دوایین گۆڕان"},
    {"QFileSystemModel", "Computer", u"کۆمپیوتەر"},
    {"QFileSystemModel", "My Computer", u"کۆمپیوتەر"},
    // The print dialog.
    {"QPrintDialog", "Print", u"چاپکردن"},
    {"QPrintDialog", "&Print", u"چاپکردن"},
    {"QPrintDialog", "&Options >>", u"هەڵبژاردنەکان >>"},
    {"QPrintDialog", "&Options <<", u"هەڵبژاردنەکان <<"},
    {"QPrintDialog", "Print to File (PDF)", u"چاپکردن بۆ فایل (PDF)"},
    {"QPrintDialog", "Local file", u"فایلی ناوخۆیی"},
    {"QPrintDialog", "Write PDF file", u"نووسینی فایلی PDF"},
    {"QPrintDialog", "Print To File ...", u"چاپکردن بۆ فایل ..."},
    {"QPrintWidget", "Printer", u"چاپکەر"},
    {"QPrintWidget", "&Name:", u"ناو:"},
    {"QPrintWidget", "P&roperties", u"تایبەتمەندییەکان"},
    {"QPrintWidget", "Location:", u"شوێن:"},
    {"QPrintWidget", "Preview", u"پێشبینین"},
    {"QPrintWidget", "Type:", u"جۆر:"},
    {"QPrintWidget", "Output &file:", u"فایلی دەرچوو:"},
    {"QPrintSettingsOutput", "Copies", u"کۆپییەکان"},
    {"QPrintSettingsOutput", "Copies:", u"ژمارەی کۆپی:"},
    {"QPrintSettingsOutput", "Collate", u"ڕیزکردن"},
    {"QPrintSettingsOutput", "Reverse", u"پێچەوانە"},
    {"QPrintSettingsOutput", "Options", u"هەڵبژاردنەکان"},
    {"QPrintSettingsOutput", "Color Mode", u"ڕەنگ"},
    {"QPrintSettingsOutput", "Color", u"ڕەنگاوڕەنگ"},
    {"QPrintSettingsOutput", "Grayscale", u"ڕەش و سپی"},
    {"QPrintSettingsOutput", "Duplex Printing", u"چاپی دوو ڕوو"},
    {"QPrintSettingsOutput", "None", u"هیچ"},
    {"QPrintSettingsOutput", "Long side", u"لای درێژ"},
    {"QPrintSettingsOutput", "Short side", u"لای کورت"},
    {"QPrintSettingsOutput", "Print range", u"ماوەی چاپ"},
    {"QPrintSettingsOutput", "Print all", u"چاپکردنی هەموو"},
    {"QPrintSettingsOutput", "Pages from", u"پەڕەکان لە"},
    {"QPrintSettingsOutput", "to", u"تا"},
    {"QPrintSettingsOutput", "Current Page", u"پەڕەی ئێستا"},
    {"QPrintSettingsOutput", "Selection", u"دیاریکراو"},
    {"QPrintSettingsOutput", "Page Set:", u"پەڕەکان:"},
    {"QPrintSettingsOutput", "All Pages", u"هەموو پەڕەکان"},
    {"QPrintSettingsOutput", "Odd Pages", u"پەڕە تاکەکان"},
    {"QPrintSettingsOutput", "Even Pages", u"پەڕە جووتەکان"},
};

// Answers Qt's lookups from a hash filled once at construction, with no translation file behind
// it. The disambiguation and the plural count are ignored, so texts that differ only in those
// share one translation.
class KurdishQtTranslator : public QTranslator {
public:
    KurdishQtTranslator() {
        // The texts are copied into QString here, so a lookup later builds only its key.
        for (const KurdishQtText& t : kKurdishQtTexts)
            texts_.insert(key(t.context, t.source), QString::fromUtf16(t.text));
    }
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
        if (!context || !sourceText) return {};
        // A pair that is not in the table gives a null QString, which tells Qt to ask the next
        // translator and in the end to use the source text.
        return texts_.value(key(context, sourceText));
    }
    // The base class judges by loaded file data, and there is none here. Qt does not send the
    // language change event for a translator that reports itself empty.
    bool isEmpty() const override { return false; }

private:
    // The separator keeps the two parts apart: without it "AB" with "C" and "A" with "BC" would
    // give the same key.
    static QByteArray key(const char* context, const char* source) { return QByteArray(context) + '\x1f' + source; }
    QHash<QByteArray, QString> texts_;
};

}  // namespace

// An empty folder means the translations directory of the Qt installation in use.
QtTranslations::QtTranslations(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

// The application does not own installed translators, so they are taken out before the member
// releases them.
QtTranslations::~QtTranslations() {
    for (const auto& t : installed_) QCoreApplication::removeTranslator(t.get());
}

void QtTranslations::apply(AppLanguage language) {
    // Removing first keeps at most one translator of this object installed, even when the same
    // language is applied twice. The order matters: clear() destroys the objects that the loop
    // still needs.
    for (const auto& t : installed_) QCoreApplication::removeTranslator(t.get());
    installed_.clear();
    if (language == AppLanguage::ckb) {
        installed_.push_back(std::make_unique<KurdishQtTranslator>());
    } else if (language == AppLanguage::ar) {
        auto qt = std::make_unique<QTranslator>();
        // On failure the translator is dropped and the language is still applied: the dialogs keep
        // their English texts but run right to left.
        if (qt->load(QStringLiteral("qtbase_ar"), folder_)) {
            installed_.push_back(std::move(qt));
        } else {
            qWarning().noquote() << "[kivora.l10n] no Qt translations for ar in" << folder_;
        }
    }
    // For English the list is empty, so nothing is installed and Qt shows its source texts.
    for (const auto& t : installed_) QCoreApplication::installTranslator(t.get());
    // Set, not detected: without a translation the dialogs still read in the language's direction.
    QGuiApplication::setLayoutDirection(layoutDirectionOf(language));
}

// The callback reaches translations_ through this, so translations_ has to be constructed before
// the listener can run. Members are built in the order of their declaration in the class, not in
// the order of this list, so moving them there can break it. The former language is ignored, since
// apply() starts afresh each time.
QtTranslationsBinding::QtTranslationsBinding(fw::ProviderContainer& container, QString folder)
    : translations_(std::move(folder)),
      language_(container.listen(
          languageProvider,
          [this](const std::optional<AppLanguage>&, const AppLanguage& language) { translations_.apply(language); },
          true)) {}
