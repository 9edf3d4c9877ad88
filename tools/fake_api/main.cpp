// The fake product API on 127.0.0.1 (ephemeral port unless --port): prints its API URL on the first line,
// serves the default product semantics plus any --answer given, and stops by itself after --seconds
// (default 60) or --max-requests (default 200).
//
//   fake_api --answer 'GET /api/v1/ping 200 {"success":true,"data":{"pong":true}}' --seconds 10
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/product_api.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fake product API on loopback"));
    parser.addHelpOption();
    QCommandLineOption answer(QStringLiteral("answer"), QStringLiteral("Scripted answer: 'METHOD PATH STATUS BODY'."),
                              QStringLiteral("answer"));
    QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("Lifetime in seconds (at most 3600)."),
                               QStringLiteral("seconds"), QStringLiteral("60"));
    QCommandLineOption maxRequests(QStringLiteral("max-requests"), QStringLiteral("Stop after this many requests."),
                                   QStringLiteral("count"), QStringLiteral("200"));
    QCommandLineOption token(QStringLiteral("token"), QStringLiteral("A bearer token the server accepts."),
                             QStringLiteral("token"), QStringLiteral("demo-token"));
    parser.addOptions({answer, seconds, maxRequests, token});
    parser.process(app);

    fake_api::FakeApiServer server;
    fake_api::ProductApi product(server);
    product.acceptToken(parser.value(token));
    for (const QString& a : parser.values(answer)) {
        const QStringList parts = a.split(u' ');
        if (parts.size() < 3) {
            std::fprintf(stderr, "bad --answer: %s\n", qPrintable(a));
            return 2;
        }
        fake_api::Answer scripted;
        scripted.status = parts[2].toInt();
        scripted.body = parts.mid(3).join(u' ').toUtf8();
        server.script(parts[0].toUtf8(), parts[1], scripted);
    }
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    const int lifetime = std::clamp(parser.value(seconds).toInt(), 1, 3600) * 1000;
    const int maxCount = std::max(1, parser.value(maxRequests).toInt());
    server.setLimits(maxCount, lifetime);
    QObject::connect(&server, &fake_api::FakeApiServer::requestRecorded, &app, [&] {
        if (server.requests().size() >= maxCount) QTimer::singleShot(200, &app, &QCoreApplication::quit);
    });
    QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
    std::printf("%s\n", qPrintable(server.apiUrl()));
    std::fflush(stdout);
    return app.exec();
}
