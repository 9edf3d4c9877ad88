#pragma once
// Repositories for the debts tab's tests: one answering its fixed list of debts as one page, one with no friends.
#include "app/core/data/friends_repository.h"
#include "app/core/debts/data/debts_repository.h"

namespace qml_support {

class ListedDebts : public DebtsRepository {
public:
    QList<Debt> all;
    QCoro::Task<ApiResponse<QList<Debt>>> debts(int, ListQuery, fw::CancelToken, std::optional<int>) override {
        co_return ApiResponse<QList<Debt>>{all, std::nullopt, std::nullopt, std::nullopt};
    }
    QCoro::Task<PendingActions> pendingActions() override { co_return PendingActions{}; }
    // The detail pane's own load: the listed copy.
    QCoro::Task<Debt> debt(QString id) override {
        for (const Debt& d : all)
            if (d.id == id) co_return d;
        throw ApiException(404, QStringLiteral("NOT_FOUND"));
    }
    // The pane's tabs: nothing recorded yet.
    QCoro::Task<ApiResponse<QList<Entry>>> entries(QString, int, ListQuery, fw::CancelToken,
                                                   std::optional<int>) override {
        co_return ApiResponse<QList<Entry>>{};
    }
    QCoro::Task<ApiResponse<QList<Activity>>> activity(QString, fw::CancelToken, int, ListQuery) override {
        co_return ApiResponse<QList<Activity>>{};
    }
    QCoro::Task<QList<Installment>> installments(QString) override { co_return QList<Installment>(); }
};

class NoFriends : public FriendsRepository {
public:
    QCoro::Task<ApiResponse<QList<Friend>>> friends(fw::CancelToken, int, ListQuery) override {
        co_return ApiResponse<QList<Friend>>{};
    }
};

}  // namespace qml_support
