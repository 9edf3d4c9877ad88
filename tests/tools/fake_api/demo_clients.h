#pragma once
// The app's repositories as one demo user sees the fake product API: over the in-process transport, or over a
// loopback socket after a real password sign-in.
#include "app/core/data/friends_repository.h"
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/network/qt_transport.h"
#include "app/core/network/stored_session.h"
#include "app/features/auth/data/auth_repository.h"
#include "tests/support/fake_api/in_process_transport.h"
#include "tests/support/run_task.h"

#include <memory>

namespace fake_api_tests {

struct DemoClient {
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<DebtsRepository> debts = std::make_shared<DebtsRepository>(api);
    std::shared_ptr<FriendsRepository> friends = std::make_shared<FriendsRepository>(api);
    std::shared_ptr<ChangeRequestsRepository> changes = std::make_shared<ChangeRequestsRepository>(api);

    static std::shared_ptr<ApiClient> client(const QString& apiUrl, std::shared_ptr<Transport> transport,
                                             const QString& token) {
        HttpHeaders headers = baseHeaders();
        headers.set("Accept-Language", "en");
        if (!token.isEmpty()) headers.set("Authorization", "Bearer " + token.toUtf8());
        return std::make_shared<ApiClient>(
            std::make_shared<HttpClient>(HttpClientOptions{apiUrl, Timeouts{}, headers}, std::move(transport)));
    }
    // Signs in with the demo password, as the sign-in screen does.
    static DemoClient signedIn(const QString& apiUrl, std::shared_ptr<Transport> transport, const QString& email) {
        AuthRepository auth(client(apiUrl, transport, {}), [] { return QStringLiteral("test device"); }, {});
        const AuthResponse answer = testing_support::runTask(auth.login(email, fake_api::AuthRoutes::kDemoPassword));
        return DemoClient{client(apiUrl, std::move(transport), answer.token)};
    }
    // In process, as the user of this account.
    static DemoClient inProcess(fake_api::ProductApi& api, qint64 account) {
        return DemoClient{client(QStringLiteral("http://in-process.invalid/api/v1"),
                                 std::make_shared<fake_api::InProcessTransport>(api), api.auth().issueToken(account))};
    }

    QList<Debt> allDebts() const {
        QList<Debt> out;
        for (int page = 1;; ++page) {
            const auto answer = testing_support::runTask(debts->debts(page, ListQuery{}, fw::CancelToken()));
            out += answer.data;
            if (!answer.pagination || page >= answer.pagination->lastPage) return out;
        }
    }
};

}  // namespace fake_api_tests
