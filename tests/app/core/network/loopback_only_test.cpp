// Tests never leave the machine: a test container talks to loopback only, and any other host is refused before
// its name is looked up, whichever network access manager asks.
#include "tests/support/loopback_only.h"
#include "app/core/network/network_providers.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

TEST(LoopbackOnly, ATestContainersApiIsOnLoopbackAndItsTransportRefusesOtherHosts) {
    testing_support::TestSession session;
    fw::ProviderContainer c(session.overrides());
    EXPECT_TRUE(testing_support::isLoopbackHost(QUrl(c.read(apiBaseUrlProvider)).host()))
        << c.read(apiBaseUrlProvider).toStdString();

    HttpRequest request;
    request.url = QStringLiteral("https://api.kivora.example/api/v1/me");
    try {
        testing_support::runTask(c.read(transportProvider)->send(request));
        ADD_FAILURE() << "a request left the machine";
    } catch (const TransportFailure& e) { EXPECT_EQ(e.kind, FailureKind::other); }
}

TEST(LoopbackOnly, AnyNetworkAccessManagerMeetsARefusalForOtherHosts) {
    testing_support::LogCapture log;
    QNetworkAccessManager nam;
    for (const char* url : {"https://api.kivora.example/api/v1/config", "http://203.0.113.7/"}) {
        std::unique_ptr<QNetworkReply> reply(nam.get(QNetworkRequest(QUrl(QString::fromLatin1(url)))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        ASSERT_TRUE(reply->isFinished() || finished.wait(10000)) << url;
        // Refused at the proxy that stands for every other host: the name was never looked up.
        EXPECT_NE(reply->error(), QNetworkReply::NoError) << url;
        EXPECT_NE(reply->error(), QNetworkReply::HostNotFoundError) << url;
        EXPECT_TRUE(log.lines().join('\n').contains(QUrl(QString::fromLatin1(url)).host())) << url;
    }
}
