/*
 * Maps each change-request operation to one REST call and decodes the reply into ChangeRequest
 * records. Listing and reading use GET, while proposing, accepting, rejecting and cancelling use
 * POST. The answers go through one path helper, and replies that hold a single request share one
 * decoder. The provider at the end builds the repository around the current REST client.
 */
#include "app/core/debts/data/change_requests_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"

namespace {
auto changeDecoder() { return Decode::object(&ChangeRequest::fromJson); }
// Builds the path of an answer to a request: id "17" with "accept" gives the segments
// change-requests, 17, accept. The action is read as Latin-1, so pass plain ASCII literals.
QString path(const QString& id, const char* action) {
    return apiPath({QStringLiteral("change-requests"), id, QString::fromLatin1(action)});
}
}  // namespace

QCoro::Task<ApiResponse<QList<ChangeRequest>>> ChangeRequestsRepository::list(fw::CancelToken token, QString direction,
                                                                              int page, ListQuery query) {
    QueryParams params = query.toQueryParameters();
    params.emplace_back(QStringLiteral("direction"), direction);
    params.emplace_back(QStringLiteral("page"), QString::number(page));
    co_return co_await api_->get<QList<ChangeRequest>>(QStringLiteral("/change-requests"),
                                                       Decode::list(&ChangeRequest::fromJson),
                                                       GetOptions{std::move(params), std::move(token)});
}

QCoro::Task<ChangeRequest> ChangeRequestsRepository::get(QString id) {
    // Keeps just the record; the rest of the response is dropped here, unlike in the list and the
    // writes.
    co_return (co_await api_->get<ChangeRequest>(apiPath({QStringLiteral("change-requests"), id}), changeDecoder()))
        .data;
}

QCoro::Task<ApiResponse<ChangeRequest>> ChangeRequestsRepository::create(QString debtId,
                                                                         nlohmann::ordered_json changeBody) {
    // A proposal is posted under its debt, so this path starts at "debts" and cannot use the
    // helper above.
    co_return co_await api_->post<ChangeRequest>(
        apiPath({QStringLiteral("debts"), debtId, QStringLiteral("change-requests")}), changeDecoder(),
        PostOptions{std::move(changeBody), {}});
}

QCoro::Task<ApiResponse<ChangeRequest>> ChangeRequestsRepository::accept(ChangeRequest request) {
    co_return co_await api_->post<ChangeRequest>(
        path(request.id, "accept"), changeDecoder(),
        PostOptions{nlohmann::ordered_json{{"version", request.targetVersion}}, {}});
}

QCoro::Task<ApiResponse<ChangeRequest>> ChangeRequestsRepository::reject(ChangeRequest request, QString reason) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // A reason made of spaces counts as none and the key is left out, so the body is then {}. Any
    // other reason goes out as typed.
    if (!reason.trimmed().isEmpty()) body["reason"] = reason.toStdString();
    co_return co_await api_->post<ChangeRequest>(path(request.id, "reject"), changeDecoder(),
                                                 PostOptions{std::move(body), {}});
}

QCoro::Task<ApiResponse<ChangeRequest>> ChangeRequestsRepository::cancel(ChangeRequest request) {
    co_return co_await api_->post<ChangeRequest>(path(request.id, "cancel"), changeDecoder());
}

const fw::Provider<std::shared_ptr<ChangeRequestsRepository>> changeRequestsRepositoryProvider(
    "changeRequestsRepositoryProvider", [](fw::Ref& ref) {
        // Called for the dependency it registers, not for a result.
        AccountScope::watchAccount(ref);
        return std::make_shared<ChangeRequestsRepository>(ref.watch(apiClientProvider));
    });
