/*
 * Turns invite-code calls into REST requests and publishes them through providers. The preview
 * provider calls lookup() on the repository it watches, with the code as the family's key.
 * Failures pass through to whoever awaits the call.
 */
#include "app/features/invitations/data/invitations_repository.h"

#include "app/core/data/account_scope.h"
#include "app/core/network/api_path.h"
#include "app/core/network/network_providers.h"

QCoro::Task<ApiResponse<InviteClaim>> InvitationsRepository::claim(QString code, InviteClaimMethod method) {
    nlohmann::ordered_json body{{"code", code.toStdString()}, {"method", wireNameOf(method)}};
    co_return co_await api_->post<InviteClaim>(QStringLiteral("/invitations/claim"),
                                               Decode::object(&inviteClaimFromJson), PostOptions{std::move(body), {}});
}

QCoro::Task<InviterPreview> InvitationsRepository::lookup(QString code) {
    const QString path = apiPath({QStringLiteral("invitations"), code});
    // The local copy keeps the client alive until the answer, even if the repository is replaced
    // meanwhile.
    auto api = api_;
    auto response = co_await api->get<InviterPreview>(path, Decode::object(&InviterPreview::fromJson));
    co_return response.data;
}

const fw::Provider<std::shared_ptr<InvitationsRepository>> invitationsRepositoryProvider(
    "invitationsRepositoryProvider", [](fw::Ref& ref) {
        // The account is not passed to the constructor; this watch alone ties the repository, and
        // the previews built on it, to the account.
        AccountScope::watchAccount(ref);
        return std::make_shared<InvitationsRepository>(ref.watch(apiClientProvider));
    });

const fw::AsyncFamily<QString, InviterPreview> inviterPreviewProvider(
    "inviterPreviewProvider",
    [](fw::Ref& ref, const QString& code) { return ref.watch(invitationsRepositoryProvider)->lookup(code); },
    fw::Lifetime::WhileWatched);
