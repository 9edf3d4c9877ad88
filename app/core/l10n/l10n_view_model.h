#pragma once
// Base of every view model that gives texts: the catalog of its engine's localization scope (plain or
// digit-shaping), digit shaping with the scope's digit setting, and textsChanged whenever the language or the
// digits change, so text properties that notify with it re-evaluate in QML. View models that one makes in C++ as
// its direct children take its texts once it is complete; made later (a sheet's model), they read its catalog.
// A routed page's view model is one too: it gets its page (`page: screen.pageContext`) and reads the typed record.
#include "framework/ui/page_view_model.h"

#include <QPointer>
#include <QString>
#include <memory>

class AppLocalizations;
class L10nScope;

class L10nViewModel : public fw::PageViewModel {
    Q_OBJECT
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY textsChanged FINAL)
public:
    using fw::PageViewModel::PageViewModel;
    ~L10nViewModel() override;

    bool rightToLeft() const;
    // For view models made in C++ (tests): follow this scope instead of the engine's.
    void setL10nScope(L10nScope* scope);

    // The active catalog: the followed scope's, else the scope installed in this object's engine, else (made
    // outside any scope, as in tests) the plain English one. Never throws.
    const AppLocalizations& l10n() const;
    std::shared_ptr<const AppLocalizations> catalog() const;
    // A finished text in the scope's digit style.
    QString shaped(const QString& text) const;

signals:
    void textsChanged();

protected:
    void componentComplete() override;

private:
    L10nScope* scope() const;
    void follow(L10nScope* scope);
    void adoptHelpers();

    QPointer<L10nScope> scope_;
    // The view model that made this one in C++ (a filter bar of a screen): it has no engine of its own, so it
    // takes that one's scope and its textsChanged.
    QPointer<const L10nViewModel> host_;
    bool followsEngine_ = false;
    mutable std::shared_ptr<const AppLocalizations> fallback_;
};
