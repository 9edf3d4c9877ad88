// The fake product API on 127.0.0.1 (ephemeral port unless --port): prints its API URL on the first line, serves the
// default product semantics plus any --answer given, and stops by itself after --seconds (default 60; with --demo 8
// hours) or --max-requests (default 200; with --demo 100000).
// --demo serves the demo world (demo_world.h: each answer for the signed-in account) with its accounts and prints
// them to stderr; --cert and --key (PEM files) make it speak TLS;
// --features turns switches of GET /app/config on or off; --debts N gives the demo account N generated debts;
// --delay-ms holds every answer that long.
//
//   fake_api --answer 'GET /api/v1/ping 200 {"success":true,"data":{"pong":true}}' --seconds 10
//   fake_api --demo --cert server.pem --key server.key --features google=off
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/fake_api/product_api.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>
#include <cstdio>

// Turns the command line into a configured server and runs the event loop until a time or request
// limit ends it. The server is made first, the product API is built on it, and scripted answers
// and feature switches are applied before it listens. The demo world is filled once listening has
// succeeded, because its data needs the server's origin. The API URL goes to standard output after
// all of that, while the demo notes and error messages go to standard error. Input refused here
// returns 2, and a port that cannot be opened returns 1.
int main(int argc, char** argv) {
    // The PDF and picture routes paint with fonts, which need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before it. A platform already named in the environment is kept.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fake product API on loopback"));
    parser.addHelpOption();
    // May be given several times: the loop below reads every value, not just the last.
    QCommandLineOption answer(QStringLiteral("answer"), QStringLiteral("Scripted answer: 'METHOD PATH STATUS BODY'."),
                              QStringLiteral("answer"));
    QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("Lifetime in seconds (at most 86400)."),
                               QStringLiteral("seconds"));
    QCommandLineOption maxRequests(QStringLiteral("max-requests"), QStringLiteral("Stop after this many requests."),
                                   QStringLiteral("count"));
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default: any free one)."),
                            QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Serve the demo accounts."));
    QCommandLineOption cert(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM) for TLS."),
                            QStringLiteral("file"));
    QCommandLineOption key(QStringLiteral("key"), QStringLiteral("Server private key (PEM) for TLS."),
                           QStringLiteral("file"));
    QCommandLineOption features(QStringLiteral("features"),
                                QStringLiteral("Feature switches of /app/config: 'name=on,other=off'."),
                                QStringLiteral("list"));
    QCommandLineOption token(QStringLiteral("token"), QStringLiteral("A bearer token the server accepts."),
                             QStringLiteral("token"), QStringLiteral("demo-token"));
    QCommandLineOption manyDebts(QStringLiteral("debts"), QStringLiteral("With --demo: this many generated debts."),
                                 QStringLiteral("count"));
    QCommandLineOption delay(QStringLiteral("delay-ms"), QStringLiteral("Hold every answer this many milliseconds."),
                             QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOptions({answer, seconds, maxRequests, token, port, demo, cert, key, features, manyDebts, delay});
    // Ends the process itself on --help or an unknown option, so nothing below runs in those
    // cases.
    parser.process(app);

    fake_api::FakeApiServer server;
    // Held between 0 and 60,000 ms. Text that is not a number converts to 0, which means no delay.
    server.setAnswerDelay(std::clamp(parser.value(delay).toInt(), 0, 60'000));
    // Built on the server, so it is declared after it and destroyed before it.
    fake_api::ProductApi product(server);
    // The demo accepts only the tokens its sign-ins issue.
    if (!parser.isSet(demo) || parser.isSet(token)) product.acceptToken(parser.value(token));
    for (const QString& a : parser.values(answer)) {
        const QStringList parts = a.split(u' ');
        // Three parts are enough: method, path and status, with an empty body.
        if (parts.size() < 3) {
            std::fprintf(stderr, "bad --answer: %s\n", qPrintable(a));
            return 2;
        }
        fake_api::Answer scripted;
        scripted.status = parts[2].toInt();
        // The body may hold spaces itself: {"a": 1} was split into two parts, and joining from the
        // fourth part on with single spaces restores it exactly.
        scripted.body = parts.mid(3).join(u' ').toUtf8();
        server.script(parts[0].toUtf8(), parts[1], scripted);
    }
    if (parser.isSet(features) && !product.auth().setFeatures(parser.value(features))) {
        std::fprintf(stderr, "bad --features: %s\n", qPrintable(parser.value(features)));
        return 2;
    }
    const bool isDemo = parser.isSet(demo);
    bool portOk = false;
    const uint portValue = parser.value(port).toUInt(&portOk);
    // Text, a negative number or an empty value clears portOk. The range is checked before the
    // cast to 16 bits, where 65536 would wrap to 0 and quietly ask for any free port.
    if (!portOk || portValue > 65535) {
        std::fprintf(stderr, "bad --port: %s\n", qPrintable(parser.value(port)));
        return 2;
    }
    const auto listenPort = quint16(portValue);
    bool listening = false;
    // Either option alone selects TLS. The missing one then gives an empty file name, which cannot
    // be opened, so the run stops instead of falling back to plain HTTP.
    if (parser.isSet(cert) || parser.isSet(key)) {
        QFile certFile(parser.value(cert)), keyFile(parser.value(key));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read --cert and --key\n");
            return 2;
        }
        const QSslCertificate certificate(certFile.readAll());
        // The algorithm is stated, not detected, so a key of another kind, such as an elliptic
        // curve one, comes out null and is refused below.
        const QSslKey privateKey(keyFile.readAll(), QSsl::Rsa);
        if (certificate.isNull() || privateKey.isNull()) {
            std::fprintf(stderr, "--cert or --key is not a PEM certificate or RSA key\n");
            return 2;
        }
        listening = server.startTls(certificate, privateKey, listenPort);
    } else {
        listening = server.start(listenPort);
    }
    if (!listening) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1 (port %u in use?)\n", portValue);
        return 1;
    }
    // After listening: the demo pictures' addresses carry the server's origin.
    if (isDemo) {
        // With port 0 the system picks the number on listening, so the origin is not known
        // earlier.
        product.setOrigin(server.origin());
        std::fprintf(stderr, "Demo accounts (password %s):\n", qPrintable(fake_api::AuthRoutes::kDemoPassword));
        // This call also creates the accounts, so the loop does more than print them.
        for (const auto& account : product.auth().addDemoAccounts(server.origin()))
            std::fprintf(stderr, "  %-24s %s\n", qPrintable(account.login), qPrintable(account.what));
        std::fprintf(stderr,
                     "Both sides of one debt: sign in as shilan@example.com on one client and as "
                     "soran@example.com or nasreen@example.com on another\n");
        std::fprintf(stderr, "One-time code everywhere: %s\n", qPrintable(fake_api::AuthRoutes::kCode));
        std::fprintf(stderr, "Usernames a new account cannot have: %s and the demo accounts' own\n",
                     qPrintable(fake_api::AuthRoutes::kTakenUsernames.join(QStringLiteral(", "))));
        std::fprintf(stderr, "Invite codes: %s (a shop), %s (a person with a picture)\n",
                     qPrintable(fake_api::WelcomeRoutes::kBusinessCode),
                     qPrintable(fake_api::WelcomeRoutes::kPersonalCode));
        product.world().keepDecoded = true;
        // A reference, so the seeding below fills the debts being served and not a copy.
        auto& debts = product.serveDemoDebts();
        product.debtWrites()->startDemo();
        std::fprintf(stderr,
                     "Payment codes Shilan pays (kivora://pq/<token>): pqdemosettlelaptop01, pqdemopartshopcredit, "
                     "pqdemoexpiredcode001, "
                     "pqdemousedcode000001, pqdemoothercode00001\n");
        QStringList personCodes;
        for (const auto& code : fake_api::demoPersonCodes())
            personCodes << QStringLiteral("%1 (%2)").arg(code.token, code.what);
        std::fprintf(stderr, "Person codes Shilan scans (kivora://u/<token>): %s\n",
                     qPrintable(personCodes.join(QStringLiteral(", "))));
        // Generated debts take the place of the seeded invitations, even with --debts 0.
        if (parser.isSet(manyDebts)) debts.seedMany(std::clamp(parser.value(manyDebts).toInt(), 0, 100000));
        else debts.seedInvitations();
        fake_api::NotificationRoutes::seedRouteTargets(product.world());
    }
    const int defaultSeconds = isDemo ? 8 * 3600 : 60;
    const int defaultRequests = isDemo ? 100000 : 200;
    // Clamped in seconds before the conversion to milliseconds: the largest result, 86,400,000,
    // fits an int, and --seconds 0 becomes 1,000 ms.
    const int lifetime =
        std::clamp(parser.isSet(seconds) ? parser.value(seconds).toInt() : defaultSeconds, 1, 86400) * 1000;
    const int maxCount = std::max(1, parser.isSet(maxRequests) ? parser.value(maxRequests).toInt() : defaultRequests);
    server.setLimits(maxCount, lifetime);
    QObject::connect(&server, &fake_api::FakeApiServer::requestRecorded, &app, [&] {
        // The loop keeps running for 200 ms after the request that reaches the limit, instead of
        // quitting inside its signal.
        if (server.requests().size() >= maxCount) QTimer::singleShot(200, &app, &QCoreApplication::quit);
    });
    QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
    std::printf("%s\n", qPrintable(server.apiUrl()));
    // Output to a pipe is buffered in blocks, so without the flush a script waiting for the URL
    // would not see it while the server runs.
    std::fflush(stdout);
    return app.exec();
}
