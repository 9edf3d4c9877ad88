/*
 * Gives QML the debt style as strings, colours and lists. DebtStyleQml answers by name, parsing
 * the text into an enum value and then reading the shared tables. DebtValues holds one debt and
 * works out each value when it is read, so a single changed signal is enough to refresh every
 * binding after a new debt, language or theme.
 */
#include "app/core/debts/qml/widgets/debt_style_qml.h"

#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"

namespace {

// Takes either the type's own name or its wire word, which is how typeName can turn a wire word
// into the own name. Other text, including a different letter case, gives nullopt.
std::optional<DebtType> typeFromText(const QString& text) {
    for (DebtType type : {DebtType::oneTime, DebtType::open, DebtType::installment}) {
        if (text == QLatin1String(kDebtTypeNames[int(type)]) || text == QLatin1String(wireWordOf(type))) return type;
    }
    return std::nullopt;
}

QString directionName(BalanceDirection direction) { return QLatin1String(kBalanceDirectionNames[int(direction)]); }

}  // namespace

QStringList DebtStyleQml::kinds() {
    QStringList names;
    for (DebtStatusKind kind : kDebtStatusKinds) names << nameOf(kind);
    return names;
}

QStringList DebtStyleQml::types() {
    return {QStringLiteral("oneTime"), QStringLiteral("open"), QStringLiteral("installment")};
}

qreal DebtStyleQml::tileRadius() { return kTypeTileRadius; }
qreal DebtStyleQml::tileIcon() { return kTypeTileIcon; }

QString DebtStyleQml::chipGlyph(const QString& kind) const {
    const auto k = debtStatusKindFromName(kind);
    return k ? Icon::text(chipStyleOf(*k).glyph) : QString();
}

QString DebtStyleQml::chipTone(const QString& kind) const {
    const auto k = debtStatusKindFromName(kind);
    return k ? nameOf(chipStyleOf(*k).tone) : QString();
}

QString DebtStyleQml::chipLabelKey(const QString& kind) const {
    const auto k = debtStatusKindFromName(kind);
    return k ? QString::fromLatin1(chipStyleOf(*k).key) : QString();
}

QString DebtStyleQml::typeName(const QString& type) const {
    const auto t = typeFromText(type);
    return t ? QString::fromLatin1(kDebtTypeNames[int(*t)]) : QString();
}

QString DebtStyleQml::typeGlyph(const QString& type) const {
    const auto t = typeFromText(type);
    return t ? Icon::text(DebtTypeStyle::iconOf(*t)) : QString();
}

QString DebtStyleQml::typeLabelKey(const QString& type) const {
    const auto t = typeFromText(type);
    return t ? QString::fromLatin1(DebtTypeStyle::labelKeyOf(*t)) : QString();
}

DebtValues::DebtValues(QObject* parent) : L10nViewModel(parent) {
    connect(this, &L10nViewModel::textsChanged, this, &DebtValues::changed);
    // The controller is a shared instance that this object may not outlive. With this as the
    // receiver, Qt drops the connection when the object is destroyed.
    connect(&ThemeController::instance(), &ThemeController::changed, this, &DebtValues::changed);
}

void DebtValues::setDebt(const QVariant& value) {
    // Kept exactly as given, so the debt property reads back what was set even when no debt can be
    // taken from it.
    source_ = value;
    // Both branches ask for the exact stored type, so a value that is merely convertible is not
    // taken. A shared pointer is shared with the caller, while a plain Debt is copied and does not
    // follow later edits to the original.
    if (value.canConvert<std::shared_ptr<const Debt>>() &&
        value.metaType() == QMetaType::fromType<std::shared_ptr<const Debt>>())
        debt_ = value.value<std::shared_ptr<const Debt>>();
    else if (value.metaType() == QMetaType::fromType<Debt>()) debt_ = std::make_shared<const Debt>(value.value<Debt>());
    else debt_.reset();
    // Sent even when the same value is set again, as there is no comparison with the old one.
    emit changed();
}

QString DebtValues::direction() const { return debt_ ? directionName(debtDirection(*debt_)) : QString(); }

QString DebtValues::sentence() const { return debt_ ? debtDirectionSentence(l10n(), *debt_) : QString(); }

QString DebtValues::directionGlyph() const { return debt_ ? Icon::text(debtDirectionIcon(*debt_)) : QString(); }

// Without a debt the colour is onSurface, the same as for a debt that is not active.
QColor DebtValues::directionColor() const {
    const ThemeData theme = ThemeController::instance().current();
    return debt_ ? debtDirectionColor(theme, *debt_) : theme.scheme.onSurface;
}

QStringList DebtValues::kinds() const {
    QStringList names;
    if (debt_)
        for (DebtStatusKind kind : debtStatusKinds(*debt_)) names << nameOf(kind);
    return names;
}

QString DebtValues::type() const { return debt_ ? QLatin1String(kDebtTypeNames[int(debt_->type)]) : QString(); }

QString DebtValues::typeLabel() const { return debt_ ? DebtTypeStyle::labelOf(l10n(), debt_->type) : QString(); }

QString DebtValues::whenLabel() const { return debt_ ? debtWhenLabel(l10n(), *debt_).value_or(QString()) : QString(); }

QString DebtValues::paidBack() const {
    if (!debt_) return {};
    // With a principal of 100 and 30 repaid, the caption is about 30 of 100; with no principal and
    // 80 lent, the total is 80. The language is taken from the catalog itself, so the wording and
    // the number format cannot disagree.
    const Money total = debt_->principal.value_or(debt_->balance.totalLent);
    return paidBackCaption(l10n(), appLanguageFromCode(l10n().localeName()), debt_->balance.totalRepaid, total);
}
