/*
 * Turns a Markdown description into blocks of escaped markup and serves them to QML, along with
 * version lines, link tiles and licence rows. The parser's callbacks fill one Walk, blockMarkup
 * renders each finished block, and the anchors it writes are indexes that openLink looks up in the
 * same document's link list. In AboutScreenModel a change of language, server info or texts leads
 * to readDocument, which parses on a pool thread; the watcher's handler then replaces document_
 * and blocks_ together. Tile keys work like the anchors: followTiles writes an index into the key
 * and openFollow reads it back.
 */
#include "app/features/profile/presentation/about_screen.h"

#include "app/core/config/remote_config.h"
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/routing/app_router.h"
#include "app/core/startup/boot.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/links.h"
#include "app/features/profile/application/library_licenses.h"
#include "app/features/profile/presentation/help_screen.h"

#include <QMap>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <md4c.h>
#include <utility>

QString urlLabel(const QString& url) {
    // A bare domain without a scheme still parses, but as a relative path, so its host and the
    // label come out empty.
    const QUrl parsed(url, QUrl::StrictMode);
    QString label = parsed.isValid() ? parsed.host() : url;
    if (label.startsWith(QLatin1String("www."))) label = label.mid(4);
    return label;
}

namespace {
struct Social {
    const char* type;
    const char* title;
    char32_t glyph;
};
constexpr Social kSocials[] = {
    {"instagram", "Instagram", Icon::Instagram},
    {"facebook", "Facebook", Icon::Facebook},
    {"tiktok", "TikTok", Icon::Music},
    {"telegram", "Telegram", Icon::Send},
    {"x", "X", Icon::AlphaX},
    {"youtube", "YouTube", Icon::Youtube},
    {"linkedin", "LinkedIn", Icon::Linkedin},
};
// The match is case-sensitive. The pointer leads into a static table, so it stays valid; callers
// must handle null, which stands for an unknown type.
const Social* socialOf(const QString& type) {
    for (const Social& s : kSocials)
        if (type == QLatin1String(s.type)) return &s;
    return nullptr;
}

// The Markdown walk: the open block's runs, the span state, and the finished blocks.
struct Walk {
    AboutDocument doc;
    // Unset between blocks; add() opens a paragraph when text arrives without one.
    std::optional<AboutBlock> open;
    // Spans and quotes can nest, so these are depths and not flags: leaving an inner one must not
    // end the outer one.
    int quoteDepth = 0;
    int strongDepth = 0;
    int imageDepth = 0;
    // Indexes into doc.links, innermost link last. The last entry marks the runs that add()
    // creates.
    QList<int> linkStack;

    // Closing the previous block first keeps nested blocks apart. In a loose list, the item opens
    // a block and its paragraph opens another; the item's block is still blank then, so finish()
    // drops it.
    void start(AboutBlock::Kind kind, int level) {
        finish();
        AboutBlock b;
        // Inside a quote the kind is overridden: a level 2 heading there becomes a quote block
        // with level 0.
        b.kind = quoteDepth > 0 ? AboutBlock::quote : kind;
        b.level = b.kind == AboutBlock::heading ? level : 0;
        open = b;
    }
    // Drops blocks that hold only whitespace. Calling it with nothing open does nothing, so an
    // inner and an outer block may both end with it.
    void finish() {
        if (!open) return;
        bool blank = true;
        for (const AboutRun& r : open->runs)
            if (!r.text.trimmed().isEmpty()) blank = false;
        if (!blank) doc.blocks.append(*open);
        open.reset();
    }
    void add(const QString& text) {
        if (imageDepth > 0 || text.isEmpty()) return;
        // Text can come with no block open, for example when a list item's own text resumes after
        // a nested code block has ended.
        if (!open) start(AboutBlock::paragraph, 0);
        const bool strong = strongDepth > 0;
        const int link = linkStack.isEmpty() ? -1 : linkStack.last();
        // The parser delivers text in pieces, so neighbours with the same style are joined: "a
        // &amp; b" arrives as three texts and gives one run. Two adjacent links to the same target
        // stay separate, because each has its own index.
        if (!open->runs.isEmpty() && open->runs.last().strong == strong && open->runs.last().link == link)
            open->runs.last().text += text;
        else open->runs.append({text, strong, link});
    }
};

// The parser's strings carry a size and have no terminating zero, so the length must be passed.
QString attribute(const MD_ATTRIBUTE& a) { return QString::fromUtf8(a.text, int(a.size)); }

// Receives the entity as written, with its "&" and ";". Whatever it can't decode is returned
// unchanged and so appears literally.
QString entity(const QString& raw) {
    static const QMap<QString, QString> named{{"&amp;", "&"},   {"&lt;", "<"},   {"&gt;", ">"},
                                              {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", QString(QChar(0x00A0))}};
    if (auto it = named.constFind(raw); it != named.cend()) return *it;
    if (raw.startsWith(QLatin1String("&#"))) {
        bool ok = false;
        // Cuts the leading "&#" and the final ";": "&#233;" has 6 characters, so 3 are taken from
        // position 2, giving "233". "&#xE9;" leaves "xE9", which is read as hexadecimal E9, also
        // 233.
        const QString digits = raw.mid(2, raw.size() - 3);
        const uint code = digits.startsWith(QLatin1Char('x'), Qt::CaseInsensitive) ? digits.mid(1).toUInt(&ok, 16)
                                                                                   : digits.toUInt(&ok, 10);
        // Zero, surrogates and values above the Unicode range are not characters, so they fall
        // through to the raw text.
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    return raw;
}

// Returning 0 from a callback lets the parse go on; any other value would stop it.
int enterBlock(MD_BLOCKTYPE type, void* detail, void* user) {
    auto* w = static_cast<Walk*>(user);
    switch (type) {
    case MD_BLOCK_QUOTE:
        // Ends the text before the quote as a block of its own. From here the depth makes start()
        // turn each new block into a quote.
        w->finish();
        ++w->quoteDepth;
        break;
    case MD_BLOCK_H: {
        const int level = int(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
        // Levels 4 to 6 are shown as plain paragraphs with level 0.
        if (level <= 3) w->start(AboutBlock::heading, level);
        else w->start(AboutBlock::paragraph, 0);
        break;
    }
    // Each table cell becomes its own paragraph, so a row of three filled cells gives three
    // blocks. Lists, tables and rows need no case, since their text arrives inside these inner
    // blocks.
    case MD_BLOCK_P:
    case MD_BLOCK_LI:
    case MD_BLOCK_CODE:
    case MD_BLOCK_TH:
    case MD_BLOCK_TD: w->start(AboutBlock::paragraph, 0); break;
    default: break;
    }
    return 0;
}

int leaveBlock(MD_BLOCKTYPE type, void*, void* user) {
    auto* w = static_cast<Walk*>(user);
    switch (type) {
    case MD_BLOCK_QUOTE:
        // Closed before the depth drops, so text after the quote starts a fresh block with its
        // normal kind.
        w->finish();
        --w->quoteDepth;
        break;
    case MD_BLOCK_H:
    case MD_BLOCK_P:
    case MD_BLOCK_LI:
    case MD_BLOCK_CODE:
    case MD_BLOCK_TH:
    case MD_BLOCK_TD: w->finish(); break;
    default: break;
    }
    return 0;
}

// Emphasis, inline code and strikethrough are not tracked; their text joins the surrounding run
// unstyled.
int enterSpan(MD_SPANTYPE type, void* detail, void* user) {
    auto* w = static_cast<Walk*>(user);
    if (type == MD_SPAN_STRONG) ++w->strongDepth;
    if (type == MD_SPAN_IMG) ++w->imageDepth;
    if (type == MD_SPAN_A) {
        // Every link gets a new entry, even for a repeated target, so the index is the size after
        // appending less one: the first link is 0.
        w->doc.links.append(attribute(static_cast<MD_SPAN_A_DETAIL*>(detail)->href));
        w->linkStack.append(int(w->doc.links.size()) - 1);
    }
    return 0;
}

int leaveSpan(MD_SPANTYPE type, void*, void* user) {
    auto* w = static_cast<Walk*>(user);
    if (type == MD_SPAN_STRONG) --w->strongDepth;
    if (type == MD_SPAN_IMG) --w->imageDepth;
    if (type == MD_SPAN_A && !w->linkStack.isEmpty()) w->linkStack.removeLast();
    return 0;
}

int onText(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* user) {
    auto* w = static_cast<Walk*>(user);
    const QString t = QString::fromUtf8(text, int(size));
    switch (type) {
    // A soft break, a mere line end in the source, counts as a real line break too; blockMarkup
    // later shows both alike.
    case MD_TEXT_SOFTBR:
    case MD_TEXT_BR: w->add(QStringLiteral("\n")); break;
    case MD_TEXT_NULLCHAR: w->add(QString(QChar(0xFFFD))); break;
    case MD_TEXT_ENTITY: w->add(entity(t)); break;
    default: w->add(t); break;
    }
    return 0;
}
}  // namespace

QString socialTitle(const QString& type, const QString& url) {
    if (const Social* s = socialOf(type)) return QString::fromLatin1(s->title);
    return urlLabel(url);
}

QString socialIcon(const QString& type) {
    const Social* s = socialOf(type);
    return Icon::text(s ? s->glyph : Icon::LinkVariant);
}

// Works only on its argument and local state, which lets readDocument run it on another thread.
AboutDocument aboutBlocks(const QString& markdown) {
    Walk walk;
    // Value-initialised, so callbacks that are not set below stay null.
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_DIALECT_GITHUB | MD_FLAG_NOHTML;
    parser.enter_block = &enterBlock;
    parser.leave_block = &leaveBlock;
    parser.enter_span = &enterSpan;
    parser.leave_span = &leaveSpan;
    parser.text = &onText;
    // A named local, because the parser reads this buffer through a raw pointer for the whole
    // call.
    const QByteArray utf8 = markdown.toUtf8();
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &walk);
    // Keeps the text of a block left open if the parse stops early; otherwise there is nothing to
    // close.
    walk.finish();
    return walk.doc;
}

QString blockMarkup(const AboutBlock& block) {
    QString out;
    for (const AboutRun& r : block.runs) {
        // Escaping must come first: done after the line breaks, it would escape the break tags
        // themselves.
        QString text = r.text.toHtmlEscaped();
        text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        if (r.strong) text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
        // The text goes in with the last arg(), so a "%1" or "%2" within it is not taken for a
        // placeholder.
        if (r.link >= 0) text = QStringLiteral("<a href=\"#%1\"><u>%2</u></a>").arg(r.link).arg(text);
        out += text;
    }
    return out;
}

QList<LinkTile> followTiles(const AppLocalizations& l10n, const AboutInfo& about) {
    QList<LinkTile> out;
    if (about.website)
        out.append({QStringLiteral("about-website"), Icon::text(Icon::Web), l10n.profileTexts().aboutWebsite(),
                    isolateLtr(urlLabel(*about.website))});
    // The key carries the position in about.social, which openFollow uses to find the link again;
    // both must keep the same format.
    for (int i = 0; i < about.social.size(); ++i) {
        const SocialLink& s = about.social[i];
        out.append(
            {QStringLiteral("about-social-%1").arg(i), socialIcon(s.type), socialTitle(s.type, s.url), QString()});
    }
    return out;
}

AboutScreenModel::AboutScreenModel(QObject* parent) : L10nViewModel(parent) {
    // The shown text may be the translated fallback, so new texts can call for a new read.
    connect(this, &L10nViewModel::textsChanged, this, [this] {
        readDocument();
        emit changed();
    });
    connect(&reading_, &QFutureWatcherBase::finished, this, [this] {
        // A cancelled future may hold no result, so result() must not be reached for it.
        if (!readingText_ || reading_.isCanceled()) return;
        document_ = reading_.result();
        // Moves the pending text over to the finished one in one step, which is what documentReady
        // compares with the shown text.
        documentText_ = std::exchange(readingText_, std::nullopt);
        // Rebuilt from the document just stored, because the anchors in the markup are indexes
        // into document_.links.
        blocks_.clear();
        for (const AboutBlock& b : document_.blocks) {
            const auto kind = b.kind == AboutBlock::heading ? AboutBlockKind::Heading
                              : b.kind == AboutBlock::quote ? AboutBlockKind::Quote
                                                            : AboutBlockKind::Paragraph;
            blocks_.append(AboutTextBlock{kind, b.level, blockMarkup(b)});
        }
        emit changed();
    });
}

void AboutScreenModel::onContainerReady() {
    watch(languageProvider, [this] { follow(); });
    follow();
}

void AboutScreenModel::follow() {
    const QString code = languageCode(read(languageProvider));
    if (code != language_) {
        // Set before anything reads the info, because about() picks its provider by language_.
        language_ = code;
        watch("about", aboutInfoProvider(code), [this] {
            readDocument();
            emit changed();
        });
    }
    readDocument();
    emit changed();
}

// The fallback also shows while the info has not loaded. A description that is present but empty
// counts as a description.
QString AboutScreenModel::shownText() const {
    const auto a = about();
    return a && a->description ? *a->description : l10n().accountsTexts().welcomeSubtitle();
}

bool AboutScreenModel::documentReady() const { return container() && documentText_ == shownText(); }

void AboutScreenModel::readDocument() {
    if (!container()) return;
    const QString text = shownText();
    // Both optionals start unset and so equal no text, which means that even an empty first text
    // is read.
    if (text == documentText_ || text == readingText_) return;
    // A long text takes a while to read: the window keeps drawing meanwhile, and the watcher drops an older read.
    readingText_ = text;
    // The text is captured by value, so the worker touches no member of the model.
    reading_.setFuture(QtConcurrent::run([text] { return aboutBlocks(text); }));
}

// Gives nothing before the container is set, before follow() has stored a language, or while the
// provider has no value.
std::optional<AboutInfo> AboutScreenModel::about() const {
    if (!container() || language_.isEmpty()) return std::nullopt;
    if (auto value = read(aboutInfoProvider(language_)).valueOrNull()) return *value;
    return std::nullopt;
}

QString aboutVersionText(const AppLocalizations& l10n, const AppVersion& v,
                         const std::function<QString(const QString&)>& shape) {
    if (v.version.isEmpty()) return {};
    // With the English pattern, version 2.1.0 and build 45 give "Version 2.1.0 (45)". An empty
    // build leaves "Version 2.1.0 ()", which the step below trims to "Version 2.1.0".
    QString line = l10n.profileTexts().aboutVersionBuild(isolateLtr(shape(v.version)),
                                                         v.build.isEmpty() ? QString() : isolateLtr(shape(v.build)));
    // A build without its own number shows no empty brackets.
    if (v.build.isEmpty()) line = line.remove(QStringLiteral("()")).trimmed();
    return line;
}

QString AboutScreenModel::versionLine() const {
    if (!container()) return {};
    return aboutVersionText(l10n(), read(appVersionProvider), [this](const QString& t) { return shaped(t); });
}

QList<LinkTile> AboutScreenModel::followTileList() const {
    if (const auto a = about()) return followTiles(l10n(), *a);
    return {};
}

QList<LinkTile> AboutScreenModel::contactTileList() const {
    if (const auto a = about()) return contactTiles(l10n(), a->support);
    return {};
}

QString AboutScreenModel::madeBy() const {
    const auto a = about();
    return a && a->company ? l10n().frameTexts().aboutMadeBy(isolate(*a->company)) : QString();
}

// The key is resolved against the present info, not the one the tiles were built from, so a key
// that no longer fits is ignored.
void AboutScreenModel::openFollow(const QString& key) {
    const auto a = about();
    if (!a) return;
    if (key == QLatin1String("about-website") && a->website) {
        Links::openPage(this, *a->website);
        return;
    }
    const QString prefix = QStringLiteral("about-social-");
    if (!key.startsWith(prefix)) return;
    bool ok = false;
    const int i = key.mid(prefix.size()).toInt(&ok);
    // "about-social-2" gives index 2, which needs at least three links in the list.
    if (ok && i >= 0 && i < a->social.size()) Links::openApp(this, QUrl(a->social[i].url, QUrl::StrictMode));
}

void AboutScreenModel::openContact(const QString& key) {
    // The "::" is needed: the member of the same name hides the free function.
    if (const auto a = about()) ::openContact(this, a->support, key);
}

void AboutScreenModel::openLink(const QString& anchor) {
    if (!anchor.startsWith(QLatin1Char('#'))) return;
    bool ok = false;
    const int i = anchor.mid(1).toInt(&ok);
    const QStringList& links = document_.links;
    if (!ok || i < 0 || i >= links.size()) return;
    // A target that fails strict parsing has an empty scheme, so the check below refuses it too.
    // QUrl lowercases the scheme, so "HTTPS" passes.
    const QUrl url(links[i], QUrl::StrictMode);
    // Other schemes (mailto among them) stay inert here.
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) return;
    Links::openPage(this, links[i]);
}

void AboutScreenModel::showLicenses() {
    if (container()) read(routerProvider)->router().push(QStringLiteral("/profile/about/licenses"));
}

LicensesScreenModel::LicensesScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &LicensesScreenModel::changed);
}

// Only the shaped number, without the word or the build that the about screen shows.
QString LicensesScreenModel::versionLine() const {
    if (!container()) return {};
    const AppVersion v = read(appVersionProvider);
    return v.version.isEmpty() ? QString() : isolateLtr(shaped(v.version));
}

QList<LicenseRow> LicensesScreenModel::entries() const {
    // One entry per package, its licences in the order they were registered; the fonts, then the libraries.
    QList<LicenseRow> rows;
    for (const LicenseEntry& e : collectLicenses() + libraryLicenses()) {
        // A linear search keeps the packages in order of first appearance. A package met twice
        // ends with count 2 and both texts, a blank line between them.
        auto it = std::find_if(rows.begin(), rows.end(), [&](const LicenseRow& r) { return r.package == e.package; });
        if (it == rows.end()) rows.append({e.package, 1, e.text});
        else {
            ++it->count;
            it->text += QStringLiteral("\n\n") + e.text;
        }
    }
    return rows;
}
