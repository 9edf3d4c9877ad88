/*
 * Checks which links the app agrees to open, how links are built and what the user sees when
 * opening fails. Links keeps its opener and its error toast in replaceable static functions.
 * FakeLinks swaps both for recorders, so no test here starts a real browser or mail program. The
 * last test replaces only the opener and lets the real toast code run against a SheetHost.
 * Whatever is swapped has to be put back, since these functions are shared by the whole process.
 */
#include "app/core/utils/links.h"

#include "framework/ui/sheet_host.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// Replaces the opener and the toast for one test.
struct FakeLinks {
    QList<QUrl> launched;
    QStringList toasts;
    bool answer = true;
    bool throws = false;
    // Member initialisers run before the constructor body, so this saves the real function before
    // the body replaces it.
    decltype(Links::launch) previousLaunch = Links::launch;
    decltype(Links::showError) previousShowError = Links::showError;
    FakeLinks() {
        // The lambda holds a pointer to this object, which must therefore stay in place until the
        // destructor has put the old function back. The link is recorded before the throw, so a
        // throwing attempt still counts as launched.
        Links::launch = [this](const QUrl& uri, LaunchMode) {
            launched.append(uri);
            if (throws) throw std::runtime_error("no handler");
            return answer;
        };
        Links::showError = [this](QObject*, const QString& text) { toasts.append(text); };
    }
    ~FakeLinks() {
        Links::launch = previousLaunch;
        Links::showError = previousShowError;
    }
};
}  // namespace

TEST(Links, OnlyHttpsAndBuiltMailLinksReachTheOpener) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.com/terms", true},
        {"HTTPS://example.com", true},
        {"mailto:help@example.com", true},
        {"http://example.com", false},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"file://server/share/x.exe", false},
        {"\\\\server\\share\\run.bat", false},
        {"ms-settings:privacy", false},
        {"javascript:alert(1)", false},
        {"https://user:pw@example.com", false},
        {"https:///no-host", false},
        {"mailto:a@b.c?body=hi", false},
        {"mailto:a@b.c,c@d.e", false},
        {"", false},
    };
    QObject context;
    for (const auto& c : cases) {
        // A new recorder for each row starts both lists empty, so the counts below belong to this
        // link alone.
        FakeLinks fake;
        const bool opened = Links::openApp(&context, QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(opened, c.allowed) << c.url;
        // A refused link must not reach the opener at all and gives one toast; an allowed one is
        // launched once and gives none. The scheme is compared without regard to case, and a mail
        // link may hold only one plain address.
        EXPECT_EQ(fake.launched.size(), c.allowed ? 1 : 0) << c.url;
        EXPECT_EQ(fake.toasts.size(), c.allowed ? 0 : 1) << c.url;
    }
}

TEST(Links, FailureAndThrowShowTheToast) {
    QObject context;
    {
        FakeLinks fake;
        fake.answer = false;
        EXPECT_FALSE(Links::openPage(&context, QStringLiteral("https://example.com")));
        ASSERT_EQ(fake.toasts.size(), 1);
        EXPECT_FALSE(fake.toasts[0].isEmpty());
    }
    {
        FakeLinks fake;
        fake.throws = true;
        // The opener's exception doesn't escape: it is treated like a false answer, with one
        // toast.
        EXPECT_FALSE(Links::openApp(&context, QUrl(QStringLiteral("https://example.com"))));
        EXPECT_EQ(fake.toasts.size(), 1);
    }
    {
        FakeLinks fake;  // the context is gone: no toast
        fake.answer = false;
        EXPECT_FALSE(Links::openApp(nullptr, QUrl(QStringLiteral("https://example.com"))));
        EXPECT_TRUE(fake.toasts.isEmpty());
    }
}

TEST(Links, BuiltLinks) {
    // The address is trimmed before it is built in. Text that isn't one plain address, or that
    // tries to add a query such as cc, gives an empty link.
    EXPECT_EQ(Links::email(QStringLiteral(" help@example.com ")).toString(), QStringLiteral("mailto:help@example.com"));
    EXPECT_TRUE(Links::email(QStringLiteral("not an address")).isEmpty());
    EXPECT_TRUE(Links::email(QStringLiteral("a@b.c?cc=x@y.z")).isEmpty());
    EXPECT_TRUE(Links::isAllowed(Links::email(QStringLiteral("ئاراس@نموونە.کورد"))));
    // Only the digits are kept: the plus sign, spaces, brackets and dash go.
    EXPECT_EQ(Links::whatsapp(QStringLiteral("+964 (750) 123-4567")).toString(),
              QStringLiteral("https://wa.me/9647501234567"));
    EXPECT_TRUE(Links::isAllowed(Links::whatsapp(QStringLiteral("+964 750"))));
    // An existing lang value is replaced where it stands; without one, lang is added at the end.
    // The other parameters keep their order and their escapes, such as %20.
    EXPECT_EQ(Links::withLanguage(QStringLiteral("https://example.com/help?lang=en&x=1"), AppLanguage::ar),
              QStringLiteral("https://example.com/help?lang=ar&x=1"));
    EXPECT_EQ(Links::withLanguage(QStringLiteral("https://example.com/help?x=1&y=a%20b"), AppLanguage::ckb),
              QStringLiteral("https://example.com/help?x=1&y=a%20b&lang=ckb"));
    EXPECT_EQ(Links::withLanguage(QStringLiteral("https://example.com/help"), AppLanguage::en),
              QStringLiteral("https://example.com/help?lang=en"));
}

TEST(Links, AFailedLaunchIsAnErrorToastOnTheRootOverlay) {
    const auto previousLaunch = Links::launch;
    Links::launch = [](const QUrl&, LaunchMode) { return false; };
    fw::SheetHost host;
    // The root host is a global pointer to a local object, so it is cleared again before the host
    // goes out of scope.
    fw::setRootSheetHost(&host);
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    QObject context;
    EXPECT_FALSE(Links::openApp(&context, QUrl(QStringLiteral("https://example.com/terms"))));
    fw::setRootSheetHost(nullptr);
    // Restored before the ASSERT below, which would leave the test early and skip it.
    Links::launch = previousLaunch;
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_FALSE(toasts.at(0).at(0).toString().isEmpty());
    // The toast signal carries the text first and the kind second.
    EXPECT_EQ(toasts.at(0).at(1).toInt(), int(fw::SheetHost::ToastKind::Error));
}
