/*
 * Builds the rows of the help page from the FAQ in the current language, and the tiles of the
 * contact sheet from the loaded configuration. The free functions hold the grouping and tile rules
 * and depend only on their arguments; the two models feed them provider values and emit changed()
 * when those move. HelpScreenModel follows the language first and the FAQ of that language second,
 * so language_ must be set before its rows can hold server questions. A tile's key travels to QML
 * and back, and openContact picks the link by it.
 */
#include "app/features/profile/presentation/help_screen.h"

#include "app/core/config/remote_config.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/links.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/settle.h"

namespace {
const QmlFile kContactSheet("Profile", "ContactSupportSheet.qml");
}  // namespace

// The order here is the order on the page, and it also decides the number in each card's key.
QList<std::pair<QString, QString>> helpQuestions(const AppLocalizations& l10n) {
    return {{l10n.profileTexts().faqApprovalsQ(), l10n.profileTexts().faqApprovalsA()},
            {l10n.profileTexts().faqViewOnlyQ(), l10n.profileTexts().faqViewOnlyA()},
            {l10n.profileTexts().faqInstallmentsQ(), l10n.profileTexts().faqInstallmentsA()},
            {l10n.profileTexts().faqDeleteDebtQ(), l10n.profileTexts().faqDeleteDebtA()},
            {l10n.profileTexts().faqDeleteAccountQ(), l10n.profileTexts().faqDeleteAccountA()},
            {l10n.profileTexts().faqBorrowingQ(), l10n.profileTexts().faqBorrowingA()}};
}

QList<HelpSection> helpSections(const AppLocalizations& l10n, const std::optional<QList<FaqEntry>>& faq,
                                const std::function<QString(const QString&)>& shape) {
    // An absent list and an empty one are treated alike, so the page never comes up without
    // questions.
    if (!faq || faq->isEmpty()) return {HelpSection{std::nullopt, helpQuestions(l10n)}};
    // Only the server's questions and answers pass through shape, not the category labels or the
    // built-in texts. An empty function leaves the text as it is.
    const auto shaped = [&](const QString& t) { return shape ? shape(t) : t; };
    QList<HelpSection> out;
    for (const FaqEntry& e : *faq) {
        // Looks through all the groups so far, so entries of one category need not be adjacent:
        // labels A, B, A give group A with two pairs, then B with one.
        auto it =
            std::find_if(out.begin(), out.end(), [&](const HelpSection& s) { return s.title == e.categoryLabel; });
        if (it == out.end()) {
            out.append(HelpSection{e.categoryLabel, {}});
            // Appending may move the list's storage and invalidates the old iterator, so it is
            // taken again.
            it = out.end() - 1;
        }
        it->pairs.append({shaped(e.question), shaped(e.answer)});
    }
    return out;
}

HelpScreenModel::HelpScreenModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &HelpScreenModel::changed);
}

void HelpScreenModel::onContainerReady() {
    watch(languageProvider, [this] { follow(); });
    follow();
}

void HelpScreenModel::follow() {
    const QString code = languageCode(read(languageProvider));
    // The FAQ watch is renewed only for a new language code. language_ changes before changed()
    // goes out, because rowList reads the FAQ by it.
    if (code != language_) {
        language_ = code;
        watch("faq", faqProvider(code), [this] { emit changed(); });
    }
    emit changed();
}

QList<HelpRow> HelpScreenModel::rowList() const {
    // Stays empty before the container is there and while the FAQ has no value, as during a first
    // load or after its failure, so the built-in questions show until the server's arrive.
    std::optional<QList<FaqEntry>> faq;
    if (container() && !language_.isEmpty())
        if (auto value = read(faqProvider(language_)).valueOrNull()) faq = *value;
    const QList<HelpSection> sections = helpSections(l10n(), faq, [this](const QString& t) { return shaped(t); });
    QList<HelpRow> out;
    // Counts cards across all sections and skips headings: sections of two and one cards get
    // help-card-0, help-card-1 and help-card-2.
    int n = 0;
    for (const HelpSection& s : sections) {
        // A heading only tells sections apart: one section shows none (an empty label still takes its place).
        if (s.title && sections.size() >= 2) out.append(HelpRow{true, *s.title, {}, QString()});
        for (const auto& [q, a] : s.pairs) out.append(HelpRow{false, q, a, QStringLiteral("help-card-%1").arg(n++)});
    }
    return out;
}

QCoro::QmlTask HelpScreenModel::contactSupport() {
    return fw::settle(showContactSupport(this), "[kivora.profile] contact support");
}

// The isolation from isolateLtr is for display only, keeping numbers and addresses readable in
// right-to-left text. openContact builds its links from the plain values.
QList<LinkTile> contactTiles(const AppLocalizations& l10n, const SupportContacts& contacts) {
    QList<LinkTile> out;
    if (contacts.whatsapp && !contacts.whatsapp->isEmpty())
        out.append({QStringLiteral("contact-whatsapp"), Icon::text(Icon::Whatsapp),
                    l10n.profileTexts().contactWhatsapp(), isolateLtr(*contacts.whatsapp)});
    if (contacts.email && !contacts.email->isEmpty())
        out.append({QStringLiteral("contact-email"), Icon::text(Icon::EmailOutline), l10n.profileTexts().contactEmail(),
                    isolateLtr(*contacts.email)});
    return out;
}

// The keys must match those set in contactTiles. An unknown key, or a channel that is no longer
// configured, opens nothing.
void openContact(QObject* context, const SupportContacts& contacts, const QString& key) {
    if (key == QLatin1String("contact-whatsapp") && contacts.whatsapp)
        Links::openApp(context, Links::whatsapp(*contacts.whatsapp));
    else if (key == QLatin1String("contact-email") && contacts.email)
        Links::openApp(context, Links::email(*contacts.email));
}

ContactSupportModel::ContactSupportModel(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &ContactSupportModel::changed);
}

void ContactSupportModel::onContainerReady() {
    watch(loadedAppConfigProvider, [this] { emit changed(); });
    emit changed();
}

// Until a configuration is loaded this gives no contacts, so the sheet shows no tiles and the
// contactNone text.
SupportContacts ContactSupportModel::contacts() const {
    if (!container()) return {};
    const auto config = read(loadedAppConfigProvider);
    return config ? config->support : SupportContacts{};
}

// Decided by the tiles themselves, not the raw contacts, so the text and the tiles agree even when
// a contact is present but empty.
QString ContactSupportModel::message() const {
    return contactTiles(l10n(), contacts()).isEmpty() ? l10n().profileTexts().contactNone()
                                                      : l10n().profileTexts().contactSupportBody();
}

QList<LinkTile> ContactSupportModel::tiles() const { return contactTiles(l10n(), contacts()); }

// Reads the contacts anew at the tap, so the link follows the latest configuration.
void ContactSupportModel::open(const QString& key) { openContact(this, contacts(), key); }

// The sheet's result is dropped; callers only learn that it has closed.
QCoro::Task<void> showContactSupport(QObject* context) { co_await showAppSheet<bool>(context, kContactSheet.url()); }
