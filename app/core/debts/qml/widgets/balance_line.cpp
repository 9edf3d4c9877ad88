/*
 * Turns a friend's per-currency balances into two presentations: sentence lines that leave out
 * settled currencies, and cards that include them. Each has a first step that picks wording and
 * amounts, and a view step that adds theme colours and the forms QML reads. BalanceRows holds the
 * name and balances and runs these steps anew on every call to lines() or cards(). It caches no
 * result, so its changed signal has to cover language, theme, name and balances alike.
 */
#include "app/core/debts/qml/widgets/balance_line.h"

#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/money/amount_words.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/saturating.h"
#include "app/core/widgets/emphasis.h"

namespace {
// Drops the sign because the direction is told separately: -25000 becomes 25000. Negation
// saturates since the lowest integer has no positive counterpart and a plain minus would overflow.
Money absolute(const Money& m) { return Money(m.amount < 0 ? negateSaturating(m.amount) : m.amount, m.currency); }
}  // namespace

// The sentence is built with the emphasis marker still inside and the amount kept beside it;
// balanceLinesView later splits the one and merges in the other. When every currency is settled
// the list is empty.
QList<BalanceLineRow> balanceLines(const AppLocalizations& l10n, const QString& name,
                                   const QList<CurrencyBalance>& balances) {
    const QString isolated = isolate(name);
    const QString marker = QString(QChar(kEmphasisMarker));
    const AppLanguage language = appLanguageFromCode(l10n.localeName());
    QList<BalanceLineRow> rows;
    for (const CurrencyBalance& b : balances) {
        if (b.direction == BalanceDirection::settledUp) continue;
        const QString sentence = b.direction == BalanceDirection::theyOweMe
                                     ? l10n.detailTexts().heroOwesYou(isolated, marker)
                                     : l10n.detailTexts().heroYouOwe(isolated, marker);
        rows.append({b.direction, sentence, spokenMoney(l10n, absolute(b.net), language)});
    }
    return rows;
}

QList<BalanceCardRow> friendBalanceCards(const AppLocalizations& l10n, const QString& name,
                                         const QList<CurrencyBalance>& balances) {
    const QString isolated = isolate(name);
    QList<BalanceCardRow> rows;
    for (const CurrencyBalance& b : balances) {
        // Only USD is tested, so any other currency takes the IQD short name; a third currency
        // would need its own branch here.
        const QString currency =
            b.currency == Currency::usd ? l10n.homeTexts().currencyShortUsd() : l10n.homeTexts().currencyShortIqd();
        QString sentence;
        switch (b.direction) {
        case BalanceDirection::settledUp: sentence = l10n.homeTexts().allSquare(); break;
        case BalanceDirection::iOweThem: sentence = l10n.reportsTexts().youOwe(isolated); break;
        case BalanceDirection::theyOweMe: sentence = l10n.reportsTexts().owesYou(isolated); break;
        }
        // The amount stays a Money, not text as in balanceLines, so the view can pass number and
        // currency code on separately.
        rows.append({b.direction, currency, absolute(b.net), sentence});
    }
    return rows;
}

QString directionName(BalanceDirection direction) {
    switch (direction) {
    case BalanceDirection::theyOweMe: return QStringLiteral("theyOweMe");
    case BalanceDirection::iOweThem: return QStringLiteral("iOweThem");
    case BalanceDirection::settledUp: break;
    }
    // Settled up leaves the switch and ends here, which also makes it the answer for a value
    // without a case.
    return QStringLiteral("settledUp");
}

QList<BalanceLineView> balanceLinesView(const AppLocalizations& l10n, const ThemeData& theme, const QString& name,
                                        const QList<CurrencyBalance>& balances) {
    QList<BalanceLineView> out;
    const bool rightToLeft = layoutDirectionOf(appLanguageFromCode(l10n.localeName())) == Qt::RightToLeft;
    for (const BalanceLineRow& row : balanceLines(l10n, name, balances)) {
        // Two arrows are enough, because balanceLines has already dropped the settled rows.
        const char32_t glyph =
            row.direction == BalanceDirection::theyOweMe ? Icon::ArrowBottomLeftThick : Icon::ArrowTopRightThick;
        const QList<EmphasisRun> runs = emphasisRuns(splitEmphasis(row.sentence), row.amount);
        QString spoken;
        // Joins the runs in their logical order into one plain sentence with the amount in it. The
        // word views beside it are made from the same runs but also take the layout direction, so
        // the two should not be swapped.
        for (const EmphasisRun& run : runs) spoken += run.text;
        out.append({directionName(row.direction), Icon::text(glyph), balanceColor(theme, row.direction), row.sentence,
                    row.amount, spoken, emphasisWordViews(emphasisWords(runs, rightToLeft))});
    }
    return out;
}

QVariantList friendBalanceCardsView(const AppLocalizations& l10n, const ThemeData& theme, const QString& name,
                                    const QList<CurrencyBalance>& balances) {
    QVariantList out;
    for (const BalanceCardRow& row : friendBalanceCards(l10n, name, balances)) {
        // The amount is passed as a double, the number type of QML's JavaScript; whole amounts are
        // exact up to 2^53, and larger ones may be rounded. The keys are plain strings that the
        // QML side has to match exactly.
        out.append(QVariantMap{{"direction", directionName(row.direction)},
                               {"color", balanceColor(theme, row.direction)},
                               {"currency", row.currency},
                               {"amount", double(row.net.amount)},
                               {"currencyCode", row.net.currency.code()},
                               {"sentence", row.sentence}});
    }
    return out;
}

BalanceRows::BalanceRows(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &BalanceRows::changed);
    // Colours are part of the computed rows, so a theme change has to announce new rows just as a
    // language change does.
    connect(&ThemeController::instance(), &ThemeController::changed, this, &BalanceRows::changed);
}

void BalanceRows::setName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    emit changed();
}

// Unlike setName there is no comparison with the old value, so each assignment emits changed, even
// with equal balances.
void BalanceRows::setBalances(const QVariant& balances) {
    // Through a QML property the list may arrive as a sequence of its elements.
    if (balances.canConvert<QList<CurrencyBalance>>() &&
        balances.metaType() == QMetaType::fromType<QList<CurrencyBalance>>()) {
        // Reached only when the variant holds exactly this list type. Being convertible isn't
        // enough, so other sequences are unpacked element by element below.
        balances_ = balances.value<QList<CurrencyBalance>>();
    } else {
        // Cleared first because the loop appends. Elements that are not a CurrencyBalance are
        // skipped, and a value that is no list gives an empty one, which leaves no rows.
        balances_.clear();
        for (const QVariant& b : balances.toList())
            if (b.canConvert<CurrencyBalance>()) balances_.append(b.value<CurrencyBalance>());
    }
    emit changed();
}

QList<BalanceLineView> BalanceRows::lines() const {
    // Theme and catalog are read at the time of the call, so a result fetched before a changed
    // signal keeps its old colours and wording.
    return balanceLinesView(l10n(), ThemeController::instance().current(), name_, balances_);
}

QVariantList BalanceRows::cards() const {
    return friendBalanceCardsView(l10n(), ThemeController::instance().current(), name_, balances_);
}
