#pragma once
// The two clients of a journey (Shilan and Soran, each on a client of their own against one fake API over its
// loopback socket) and the steps journeys share: opening a debt, recording and answering entries, pressing by Tab.
// The app clock moves only when a journey moves it, and any warning or error line of any client fails the journey.
#include "app/core/debts/data/change_requests_repository.h"
#include "app/core/debts/data/debts_repository.h"
#include "app/core/l10n/app_language.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/requests_in_flight.h"
#include "app/core/records/debt_models.h"
#include "app/features/debt_wizard/presentation/create_debt_screen.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/container.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/loopback_tls.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/qml/app_client.h"
#include "tests/support/run_task.h"

#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace journey {

using namespace qml_support;
using namespace std::chrono_literals;

inline bool within(QQuickItem* item, QQuickItem* ancestor) {
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor) return true;
    return false;
}

// Every shown item's name and text, for a failure's message.
inline QString shownItems(AppClient& client) {
    QStringList lines;
    QQuickItem* root = client.window().contentItem();
    const auto named = [](QQuickItem* item) {
        return !item->objectName().isEmpty() || !item->property("text").toString().isEmpty();
    };
    for (QQuickItem* item : findShownItems(root, named)) {
        int depth = 0;
        for (QQuickItem* up = item; up != root; up = up->parentItem()) ++depth;
        const QString text = item->property("text").toString();
        lines << QString(depth, u' ') + item->objectName() + (text.isEmpty() ? QString() : " \"" + text + "\"");
    }
    return client.name() + " at " + client.location() + ":\n" + lines.join(u'\n');
}

class Journey : public ::testing::Test {
protected:
    // Inside the demo world's weeks, so its seeded dates read as they do in the demo.
    fw::ManualClock clock{fw::Instant::fromMillis(1'771'578'000'000)};  // 2026-02-20T09:00:00Z
    fake_api::FakeApiServer server;
    fake_api::ProductApi product{server};
    std::unique_ptr<AppClient> shilan;
    std::unique_ptr<AppClient> soran;
    std::unique_ptr<AppClient> third;  // a journey's third person, when it has one

    // Over TLS, for journeys that show pictures (the app loads them from https addresses only).
    virtual bool overTls() const { return false; }
    // Parts of a client's device a journey replaces (its file dialog, say), by the client's name.
    virtual std::vector<fw::Override> deviceOf(const QString& /*name*/) { return {}; }

    void SetUp() override {
        server.setLimits(100000, 10 * 60 * 1000);
        if (overTls()) {
            const auto* certificate = fake_api::loopbackCertificate();
            ASSERT_TRUE(certificate && server.startTls(certificate->certificate, certificate->key));
        } else {
            ASSERT_TRUE(server.start());
        }
        product.setOrigin(server.origin());
        product.auth().addDemoAccounts(server.origin());
        product.serveDemoDebts();
        shilan = std::make_unique<AppClient>(QStringLiteral("Shilan"), server.apiUrl(), QSize(1440, 900),
                                             deviceOf(QStringLiteral("Shilan")));
        soran = std::make_unique<AppClient>(QStringLiteral("Soran"), server.apiUrl(), QSize(1440, 900),
                                            deviceOf(QStringLiteral("Soran")));
        ASSERT_TRUE(shilan->booted() && soran->booted()) << AppClient::problems().join(u'\n').toStdString();
        ASSERT_TRUE(shilan->signIn(QStringLiteral("shilan@example.com"))) << shownItems(*shilan).toStdString();
        ASSERT_TRUE(soran->signIn(QStringLiteral("soran@example.com"))) << shownItems(*soran).toStdString();
    }
    void TearDown() override {
        if (third) third->finishWork();
        soran->finishWork();
        shilan->finishWork();
        const QStringList problems = AppClient::problems();
        third.reset();
        soran.reset();
        shilan.reset();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }

    // Time passes for both clients and the server together; what falls due runs before it returns. Answers still on
    // their way arrive first: on a loaded machine they can take longer than the time passed, and would time out.
    void pass(std::chrono::milliseconds by) {
        EXPECT_TRUE(QTest::qWaitFor([] { return requests_in_flight::count() == 0; }, 20000))
            << requests_in_flight::count() << " requests still open";
        clock.advance(by);
        shilan->settle();
        soran->settle();
        if (third) third->settle();
    }

    // A lent one-time debt with Soran that he has accepted, made through both clients' own repositories.
    // Lent by Shilan, or with `soranLends` by Soran (then what Shilan records waits for him).
    QString activeDebtWithSoran(const char* title, const char* amount, bool soranLends = false) {
        return acceptedBySoran(
            {{"type", "one_time"},
             {"currency", "IQD"},
             {"title", title},
             {"amount", amount},
             {"counterparty_id", soranLends ? fake_api::DemoWorld::kShilan : fake_api::DemoWorld::kSoran}},
            title, soranLends);
    }
    QString acceptedBySoran(const nlohmann::ordered_json& body, const QString& key, bool soranLends = false) {
        AppClient& maker = soranLends ? *soran : *shilan;
        AppClient& taker = soranLends ? *shilan : *soran;
        try {
            auto made = testing_support::runTask(
                maker.container()->read(debtsRepositoryProvider)->create(body, "journey-" + key));
            auto repo = taker.container()->read(debtsRepositoryProvider);
            const Debt seen = testing_support::runTask(repo->debt(made.data.id));
            testing_support::runTask(repo->accept(seen, std::nullopt));
            return made.data.id;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return {};
        }
    }

    // The debts tab (Ctrl+2), then a click on the debt's row or card: its detail opens beside the list.
    static bool openDebt(AppClient& c, const QString& title) {
        c.key(Qt::Key_2, Qt::ControlModifier);
        QQuickItem* row = c.waitFor([&] {
            // A table row, or a card while a debt is open beside the list.
            for (const char* name : {"debtsRowTitle", "debtCardTitle"})
                for (QQuickItem* t : c.allByName(name))
                    if (t->property("text").toString() == title) return t;
            return static_cast<QQuickItem*>(nullptr);
        });
        if (!row) return false;
        c.click(row);
        return c.waitFor([&] { return c.byName("debtDetailScreen"); }) != nullptr;
    }

    // The catalog of the language the client shows (the account's own).
    static std::shared_ptr<const AppLocalizations> textsOf(AppClient& c) {
        return lookupAppLocalizations(languageCode(c.container()->read(languageProvider)));
    }

    // The texts of the status chips in the open debt's header.
    static QString chipTexts(AppClient& c) {
        QStringList texts;
        const auto hasText = [](QQuickItem* i) { return !i->property("text").toString().isEmpty(); };
        for (QQuickItem* chip : c.allByName("debtStatusChip"))
            for (QQuickItem* i : findItems(chip, hasText)) texts << i->property("text").toString();
        return texts.join(u'|');
    }

    // An entry's tile on the open detail page, scrolling the page down to it: rows far below are not made.
    static QQuickItem* entryTile(AppClient& c, const QString& entryId) { return onPage(c, "entry_" + entryId); }
    // An item of the open detail page by name, scrolling the page down to it (from its top).
    static QQuickItem* onPage(AppClient& c, const QString& name) {
        if (QQuickItem* shown = c.byName(name)) return shown;
        QQuickItem* page = c.byName("debtDetailScreen");
        QQuickItem* anchor = nullptr;
        for (const char* part : {"entriesTimeline", "scheduleView", "detailTabs"})
            if (!anchor && page) anchor = findItem(page, part);
        QQuickItem* flick = anchor ? anchor->parentItem() : nullptr;
        while (flick && !flick->inherits("QQuickFlickable")) flick = flick->parentItem();
        if (!flick) return nullptr;
        flick->setProperty("contentY", flick->property("originY"));
        for (int step = 0; step < 40; ++step) {
            c.settle(2);
            if (QQuickItem* shown = c.byName(name)) {
                c.scrollIntoView(shown);
                return shown;
            }
            if (flick->property("atYEnd").toBool()) break;
            flick->setProperty("contentY", flick->property("contentY").toReal() + flick->height() / 2);
        }
        return nullptr;
    }

    // Records an entry from the detail's action bar by keyboard; the new entry's id, once the timeline shows it.
    // A charge takes the direction's segment (0: I gave, 1: they gave me) when one is given.
    QString record(AppClient& c, const QString& debtId, const QString& action, const QString& amount,
                   int direction = -1) {
        if (auto pressed = press(c, "debtAction_" + action); !pressed) {
            ADD_FAILURE() << pressed.message();
            return {};
        }
        return recordInSheet(c, debtId, amount, direction);
    }
    // The same once the entry sheet is open.
    QString recordInSheet(AppClient& c, const QString& debtId, const QString& amount, int direction = -1) {
        const auto* debt = product.world().find(debtId);
        const qsizetype before = debt ? debt->entries.size() : 0;
        QQuickItem* field = c.waitFor([&] { return c.byName("entry-amount"); });
        if (direction >= 0) {
            QQuickItem* toggle = c.byName("entry-direction");
            QQuickItem* segment = toggle ? findItem(toggle, "segment_" + QString::number(direction)) : nullptr;
            if (!segment || !c.tabTo([&](QQuickItem* f) { return within(f, segment); })) {
                ADD_FAILURE() << "Tab never reaches the direction " << direction;
                return {};
            }
            c.key(Qt::Key_Return);
        }
        if (!field || !c.tabTo([&](QQuickItem* f) { return within(f, field) && f->property("text").isValid(); })) {
            ADD_FAILURE() << "Tab never reaches the amount";
            return {};
        }
        c.type(amount);
        if (auto pressed = press(c, "entry-send"); !pressed) {
            ADD_FAILURE() << pressed.message();
            return {};
        }
        debt = product.world().find(debtId);
        if (!c.waitFor(
                [&] { return qsizetype(debt->entries.size()) > before ? c.byName("debtDetailScreen") : nullptr; })) {
            ADD_FAILURE() << "nothing recorded";
            return {};
        }
        const QString made = QString::fromStdString(debt->entries.back()["id"].get<std::string>());
        if (!c.waitFor([&] { return entryTile(c, made); })) {
            ADD_FAILURE() << "the timeline never shows " << made.toStdString() << "\n" << shownItems(c).toStdString();
        }
        return made;
    }

    // Soran answers an entry from its tile: confirms it, or rejects it with a reason.
    static bool answer(AppClient& c, const QString& entryId, bool confirm) {
        QQuickItem* tile = c.waitFor([&] { return entryTile(c, entryId); });
        if (!tile) return false;
        QQuickItem* button = findItem(tile, confirm ? "entryConfirm" : "entryReject");
        if (!button || !button->isVisible()) return false;
        c.click(button);
        if (confirm) {
            if (QQuickItem* sure = c.waitFor([&] { return c.byName("entryAnswerConfirm"); }, 1000)) c.click(sure);
        } else {
            QQuickItem* reason = c.waitFor([&] { return c.byName("rejectReason"); });
            if (!reason) return false;
            c.click(reason);
            c.type("Not this one");
            QQuickItem* send = c.byName("rejectConfirm");
            if (!send) return false;
            c.click(send);
        }
        return c.waitFor([&] {
            QQuickItem* t = entryTile(c, entryId);
            return t && !t->property("canConfirm").toBool() && !t->property("canReject").toBool() ? t : nullptr;
        }) != nullptr;
    }

    // Tab until the keyboard is on (or inside) the item of that name, then press Return on it.
    static ::testing::AssertionResult press(AppClient& c, const QString& name) {
        QQuickItem* target = c.waitFor([&] { return c.byName(name); });
        if (!target)
            return ::testing::AssertionFailure() << "no " << name.toStdString() << "\n" << shownItems(c).toStdString();
        if (!target->isEnabled()) return ::testing::AssertionFailure() << name.toStdString() << " is disabled";
        QStringList walk;
        if (!c.tabTo([&](QQuickItem* f) {
                walk << (f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className())
                                                   : f->objectName());
                return within(f, target);
            }))
            return ::testing::AssertionFailure()
                   << "Tab never reaches " << name.toStdString() << ": " << walk.join(", ").toStdString();
        c.key(Qt::Key_Return);
        return ::testing::AssertionSuccess();
    }
    // Offline, a payment of `amount` recorded on the open page by Tab and keys: the outbox tile it leaves.
    static QQuickItem* recordPaymentOffline(AppClient& c, const QString& amount) {
        c.connectivity().setOnline(false);
        c.settle();
        if (auto pressed = press(c, "debtAction_recordPayment"); !pressed) {
            ADD_FAILURE() << pressed.message();
            return nullptr;
        }
        QQuickItem* field = c.waitFor([&] { return c.byName("entry-amount"); });
        if (!field || !c.tabTo([&](QQuickItem* f) { return within(f, field) && f->property("text").isValid(); })) {
            ADD_FAILURE() << "Tab never reaches the amount";
            return nullptr;
        }
        c.type(amount);
        if (auto pressed = press(c, "entry-send"); !pressed) {
            ADD_FAILURE() << pressed.message();
            return nullptr;
        }
        return c.waitFor([&] { return c.byName("outboxTile"); });
    }

    // The open page once it shows `confirmed` answered (no pill) and `refused` answered with its pill: the refused
    // entry's tile.
    static QQuickItem* confirmedAndRefused(AppClient& c, const QString& confirmed, const QString& refused) {
        QQuickItem* paid = c.waitFor([&] {
            QQuickItem* t = entryTile(c, confirmed);
            return t && t->property("waitingText").toString().isEmpty() ? t : nullptr;
        });
        if (!paid) {
            ADD_FAILURE() << shownItems(c).toStdString();
            return nullptr;
        }
        EXPECT_TRUE(paid->property("pillLabel").toString().isEmpty()) << "confirmed: no pill";
        QQuickItem* tile = entryTile(c, refused);
        if (!tile) {
            ADD_FAILURE() << "no tile for " << refused.toStdString();
            return nullptr;
        }
        EXPECT_TRUE(tile->property("waitingText").toString().isEmpty());
        EXPECT_FALSE(tile->property("pillLabel").toString().isEmpty());
        return tile;
    }
};

}  // namespace journey
