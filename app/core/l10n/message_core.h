#pragma once
// The untyped core under the generated catalog interface: every typed member funnels into compose(), which a
// plain catalog answers from its table and the digit facade answers by shaping what it wraps.
#include <QString>
#include <QStringView>
#include <span>

// One argument of a message: a whole number or a text, held only for the duration of the call.
struct L10nArg {
    L10nArg(int number) : number(number) {}        // NOLINT(google-explicit-constructor)
    L10nArg(const QString& text) : text(&text) {}  // NOLINT(google-explicit-constructor)
    int number = 0;
    const QString* text = nullptr;
};

// One message of one language. Parameters are written as U+E000 + their index, the web host as U+E0FF.
struct L10nEntry {
    const char16_t* text;      // the only text, or the "other" form of a plural
    const char16_t* forms[5];  // zero, one, two, few, many; null when the message lacks the form
    signed char pluralArg;     // index of the count that chooses the form, -1 when there is one text
};

struct L10nMessageInfo {
    const char* name;
    const char* params;  // "name:String,count:int", in order
    int paramCount;
};

class L10nCatalogCore {
public:
    virtual ~L10nCatalogCore() = default;
    L10nCatalogCore(const L10nCatalogCore&) = delete;
    L10nCatalogCore& operator=(const L10nCatalogCore&) = delete;

    // "ckb", "ar" or "en"; the plural choice uses it.
    const QString& localeName() const { return localeName_; }

    // The finished text of message `id` (an L10nMsg) with its arguments in order. The typed members call this;
    // generic callers (QML, tests) may too. An unknown id or missing arguments give an empty text.
    QString message(int id, std::span<const L10nArg> args) const { return compose(id, args); }

protected:
    explicit L10nCatalogCore(QString localeName) : localeName_(std::move(localeName)) {}
    virtual QString compose(int id, std::span<const L10nArg> args) const = 0;

    static QString composeOf(const L10nCatalogCore& other, int id, std::span<const L10nArg> args) {
        return other.compose(id, args);
    }
    // Plural choice and plain concatenation over one language's table.
    QString composeEntry(int id, int count, const L10nEntry* table, std::span<const L10nArg> args) const;

private:
    QString localeName_;
};

// Puts the arguments into an encoded text (exposed for the table code and its tests).
QString l10nFill(QStringView encoded, std::span<const L10nArg> args);
