#include "app/core/l10n/l10n_view_model.h"

#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/localization_chain.h"

#include <QQmlEngine>

L10nViewModel::~L10nViewModel() = default;

L10nScope* L10nViewModel::scope() const {
    if (scope_) return scope_;
    if (host_) return host_->scope();
    if (followsEngine_) return nullptr;
    if (L10nScope* own = L10nScope::of(qmlEngine(this))) return own;
    // Made in C++ by a view model after that one was complete (a sheet's model): its maker's texts.
    if (auto* maker = qobject_cast<const L10nViewModel*>(parent())) return maker->scope();
    // Made in C++ for an item of a screen (a sheet opened from a page): the texts of that item's engine.
    for (const QObject* owner = parent(); owner; owner = owner->parent())
        if (const QQmlEngine* engine = qmlEngine(owner)) return L10nScope::of(engine);
    return nullptr;
}

void L10nViewModel::setL10nScope(L10nScope* scope) {
    followsEngine_ = false;
    follow(scope);
    adoptHelpers();
    emit textsChanged();
}

void L10nViewModel::follow(L10nScope* scope) {
    if (scope_) disconnect(scope_, nullptr, this, nullptr);
    scope_ = scope;
    if (scope) connect(scope, &L10nScope::changed, this, &L10nViewModel::textsChanged);
}

void L10nViewModel::componentComplete() {
    fw::PageViewModel::componentComplete();
    // The engine's scope, and the one the root app installs later in place of the boot's.
    if (!scope_) {
        if (L10nScopeSlot* slot = L10nScope::slotOf(qmlEngine(this), true)) {
            followsEngine_ = true;
            follow(slot->scope);
            connect(slot, &L10nScopeSlot::scopeChanged, this, [this, slot] {
                follow(slot->scope);
                emit textsChanged();
            });
        }
    }
    adoptHelpers();
}

void L10nViewModel::adoptHelpers() {
    for (L10nViewModel* helper : findChildren<L10nViewModel*>(Qt::FindDirectChildrenOnly)) {
        if (helper->scope_ || helper->host_ == this || qmlEngine(helper)) continue;
        helper->host_ = this;
        connect(this, &L10nViewModel::textsChanged, helper, &L10nViewModel::textsChanged);
        emit helper->textsChanged();
    }
}

std::shared_ptr<const AppLocalizations> L10nViewModel::catalog() const {
    if (L10nScope* s = scope()) return s->catalog();
    if (!fallback_) fallback_ = lookupAppLocalizations(u"en");
    return fallback_;
}

const AppLocalizations& L10nViewModel::l10n() const {
    if (L10nScope* s = scope()) return *s->catalog();
    if (!fallback_) fallback_ = lookupAppLocalizations(u"en");
    return *fallback_;
}

QString L10nViewModel::shaped(const QString& text) const {
    const L10nScope* s = scope();
    return displayDigits(text, s ? s->numerals() : DisplayDigits::current);
}

bool L10nViewModel::rightToLeft() const {
    const L10nScope* s = scope();
    return s && s->layoutDirection() == Qt::RightToLeft;
}
