#pragma once
// What a list view in QML holds of one paged list: the row model following the list's provider (a rebuilt
// provider, after an account change, is followed too), the controller's actions, the footer rule and the one
// toast of a failed refresh. A feature's view model makes it for its list provider with makePagedListHandle;
// QML never reaches a repository or a controller.
#include "app/core/lists/list_query.h"
#include "app/core/lists/paged_list_model.h"
#include "app/core/lists/paged_list_view.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <optional>

class PagedListHandle : public QObject {
    Q_OBJECT
    Q_PROPERTY(PagedListModel* model READ model CONSTANT FINAL)
    // The failure the error view explains: set in the error status, and also while its retry or refresh runs.
    Q_PROPERTY(QString errorCode READ errorCode NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY errorChanged FINAL)
    // The error view's retry is under way (the list stays on its error view until the answer comes).
    Q_PROPERTY(bool retrying READ retrying NOTIFY errorChanged FINAL)

public:
    enum Footer { Spinner, Retry, ShowMore, Gap };
    Q_ENUM(Footer)

    explicit PagedListHandle(QObject* parent = nullptr);

    PagedListModel* model() const { return model_; }
    QString errorCode() const { return shownError_ ? shownError_->code() : QString(); }
    bool errorOffline() const { return shownError_ && shownError_->isNetwork(); }
    bool retrying() const { return retrying_; }

    // What the error view says of the failure ("title", "message"), in the language of the view's engine.
    Q_INVOKABLE QVariantMap errorTexts(const QObject* view) const;
    Q_INVOKABLE void loadMore();
    // Page 1 again keeping the rows; QML awaits it for pull-to-refresh.
    Q_INVOKABLE QCoro::QmlTask refresh();
    // The error view's action.
    Q_INVOKABLE void retry();
    // Every scroll movement of the view: asks for the next page near the end.
    Q_INVOKABLE void scrolled(qreal maxExtent, qreal offset);
    Q_INVOKABLE Footer footer(bool showMoreButton) const;

    virtual QCoro::Task<void> refreshTask() = 0;
    virtual ListQuery query() const = 0;
    virtual QCoro::Task<void> setQuery(ListQuery query) = 0;

    // Where a refresh failure is announced; the default is the kit's failure toast.
    void setFailureToast(FailureToast toast) { toast_ = std::move(toast); }

signals:
    void queryChanged();
    void errorChanged();

protected:
    void setModel(PagedListModel* model) { model_ = model; }
    void announce(const ApiException& failure);
    // Follows a new state's error status: what the error view shows and whether its retry runs.
    void takeError(PagedStatus status, bool refreshing, const std::optional<ApiException>& error);

    virtual void loadMoreNow() = 0;
    virtual QCoro::Task<void> retryTask() = 0;
    virtual bool canLoadMore() const = 0;
    virtual FooterKind footerNow(bool showMoreButton) const = 0;

private:
    PagedListModel* model_ = nullptr;
    FailureToast toast_;
    std::optional<ApiException> shownError_;
    bool retrying_ = false;
};

template <typename C>
class PagedListHandleOf : public PagedListHandle {
public:
    using T = std::remove_const_t<typename C::Ptr::element_type>;
    using State = PagedState<T>;
    using Model = PagedRowsModel<T>;

    // `values`: the model's RoleData (one role of a row) or RowValues (all of a row's roles at once).
    template <typename Values>
    PagedListHandleOf(fw::ProviderContainer& container, const fw::NotifierProvider<C>& provider,
                      QHash<int, QByteArray> roles, Values values, QObject* parent)
        : PagedListHandle(parent), container_(&container), provider_(&provider) {
        rows_ = new Model(std::move(roles), std::move(values), this);
        setModel(rows_);
        subscription_ = container.listen(
            provider, [this](const std::optional<State>& previous, const State& next) { follow(previous, next); });
        follow(std::nullopt, container.read(provider));
    }

    Model* rows() const { return rows_; }
    std::shared_ptr<C> controller() const { return container_->read(provider_->notifier()); }
    const State& state() const { return state_; }

    QCoro::Task<void> refreshTask() override { return controller()->refresh(); }
    ListQuery query() const override { return state_.query; }
    QCoro::Task<void> setQuery(ListQuery query) override { return controller()->setQuery(std::move(query)); }

protected:
    void loadMoreNow() override { fw::detach(controller()->loadMore(), "[kivora.lists] load more"); }
    QCoro::Task<void> retryTask() override { return controller()->retry(); }
    bool canLoadMore() const override {
        return state_.status == PagedStatus::ready && state_.hasMore && !state_.loadingMore && !state_.refreshing;
    }
    FooterKind footerNow(bool showMoreButton) const override { return footerKind(state_, showMoreButton); }

private:
    void follow(const std::optional<State>& previous, const State& next) {
        const ListQuery before = state_.query;
        state_ = next;
        takeError(next.status, next.refreshing, next.error);
        rows_->setState(next);
        if (!(before == next.query)) emit queryChanged();
        if (auto failure = RefreshErrorEdge::failureOf<T>(previous, next)) announce(*failure);
    }

    fw::ProviderContainer* container_;
    const fw::NotifierProvider<C>* provider_;
    Model* rows_ = nullptr;
    State state_;
    fw::Subscription subscription_;
};

// The handle of a list provider (a family member too: the handle keeps it alive while it listens).
template <typename C>
PagedListHandleOf<C>* makePagedListHandle(fw::ProviderContainer& container, const fw::NotifierProvider<C>& provider,
                                          QHash<int, QByteArray> roles,
                                          typename PagedListHandleOf<C>::Model::RoleData roleData, QObject* parent) {
    return new PagedListHandleOf<C>(container, provider, std::move(roles), std::move(roleData), parent);
}
template <typename C>
PagedListHandleOf<C>* makePagedListHandle(fw::ProviderContainer& container, const fw::NotifierProvider<C>& provider,
                                          QHash<int, QByteArray> roles,
                                          typename PagedListHandleOf<C>::Model::RowValues rowValues, QObject* parent) {
    return new PagedListHandleOf<C>(container, provider, std::move(roles), std::move(rowValues), parent);
}
template <typename C>
PagedListHandleOf<C>* makePagedListHandle(fw::ProviderContainer& container, const fw::NotifierProvider<C>& provider,
                                          QHash<int, QByteArray> roles,
                                          typename PagedListHandleOf<C>::Model::NeighbourValues values,
                                          QObject* parent) {
    return new PagedListHandleOf<C>(container, provider, std::move(roles), std::move(values), parent);
}
