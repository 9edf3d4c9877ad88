#pragma once
// The router as QML sees it: one list of pages per stack (the root stack and each shell branch), changed in
// place so that pages still on a stack keep their items and state.
#include "framework/routing/router.h"
#include "framework/ui/page_context.h"
#include "framework/ui/qml/page_context_qml.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <unordered_map>
#include <vector>

namespace fw {

class PageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigation model")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(bool topIsForm READ topIsForm NOTIFY countChanged FINAL)
public:
    enum Role { KeyRole = Qt::UserRole + 1, LocationRole, NameRole, SourceRole, RouteRole, FormRole, FormWidthRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(pages_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(pages_.size()); }
    bool topIsForm() const { return !pages_.empty() && pages_.back().value(QStringLiteral("isForm")).toBool(); }

    // Keeps the common start of the two stacks, replaces the rest.
    void setPages(std::vector<QVariantMap> pages);

signals:
    void countChanged();

private:
    std::vector<QVariantMap> pages_;
};

class NavigationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the router")
    Q_PROPERTY(bool shellShown READ shellShown NOTIFY changed FINAL)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY changed FINAL)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY changed FINAL)
    // The key of the page the user sees on top (a page under a form dialog is not current).
    Q_PROPERTY(QString currentKey READ currentKey NOTIFY changed FINAL)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList builtBranches READ builtBranches NOTIFY changed FINAL)
    Q_PROPERTY(fw::PageListModel* rootPages READ rootPages CONSTANT FINAL)
public:
    explicit NavigationModel(Router* router, QObject* parent = nullptr);

    bool shellShown() const { return router_ && router_->shellShown(); }
    int currentBranch() const { return router_ ? router_->currentBranch() : 0; }
    QString currentLocation() const { return router_ ? router_->currentLocation() : QString(); }
    QString currentKey() const;
    bool canPop() const { return router_ && router_->canPop(); }
    QVariantList builtBranches() const;
    PageListModel* rootPages() const { return root_; }
    Q_INVOKABLE fw::PageListModel* branchPages(int branch) const;

    Q_INVOKABLE void go(const QString& location);
    Q_INVOKABLE void push(const QString& location);
    // The user's way back: the top page's guard is asked first; false when it keeps the page. QML has no
    // unguarded pop.
    Q_INVOKABLE bool back();
    Q_INVOKABLE void goBranch(int branch, bool initialLocation = false);

    // A page as QML sees it; "context" is its PageContext.
    QVariantMap describe(const RoutePage& page);
    // The context of a page on a stack (null for any other key).
    PageContext* context(quint64 key) const;

signals:
    void changed();

private:
    void sync();
    QPointer<Router> router_;
    PageListModel* root_;
    std::vector<PageListModel*> branches_;
    std::unordered_map<quint64, PageContext*> contexts_;
};

}  // namespace fw
