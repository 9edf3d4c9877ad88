#pragma once
// Every screen with a fixture is created and drawn without a single QML warning, and in Kurdish or Arabic shows no
// English text of the catalogs. A load binary picks one language, brightness and width and checks each fixture in
// it; together the binaries cover both reading directions, both brightnesses, compact and desktop
// (tools/screenshots draws every combination).
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/test_paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace qml_support {

struct FixtureLook {
    QString language;
    bool dark = false;
    int width = 800;
};

struct FixtureLoad {
    const ScreenFixture* fixture = nullptr;
    FixtureLook look;
};

inline void PrintTo(const FixtureLoad& load, std::ostream* out) {
    *out << (load.fixture->name + " " + load.look.language + (load.look.dark ? " dark " : " light ")).toStdString()
         << load.look.width;
}

// Every registered fixture in the given look.
inline std::vector<FixtureLoad> fixtureLoads(const FixtureLook& look) {
    std::vector<FixtureLoad> loads;
    for (const auto& fixture : screenFixtures()) loads.push_back({&fixture, look});
    return loads;
}

// The test's name is the fixture's, with what a test name cannot hold as "_".
inline std::string fixtureLoadName(const testing::TestParamInfo<FixtureLoad>& info) {
    std::string name = info.param.fixture->name.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The English texts of the catalog that read differently in `language`, each as a pattern whose parameters match
// anything; texts without a word of three letters (a bare placeholder, a symbol) are left out.
inline QList<QPair<QString, QRegularExpression>> englishOnlyTexts(const QString& language) {
    QList<QPair<QString, QRegularExpression>> out;
#ifdef KIVORA_CATALOGS_DIR
    const auto read = [](const QString& name) {
        QFile file(test_support::besideTestBinary(KIVORA_CATALOGS_DIR) + u'/' + name + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "no catalog " << name.toStdString();
        return QJsonDocument::fromJson(file.readAll()).object();
    };
    const auto texts = [](const QJsonValue& v) {
        QStringList all;
        if (v.isString()) all << v.toString();
        const QJsonObject o = v.toObject();
        if (o.contains(QStringLiteral("text"))) all << o.value(QStringLiteral("text")).toString();
        for (const QJsonValue& form : o.value(QStringLiteral("forms")).toObject()) all << form.toString();
        return all;
    };
    const QJsonObject en = read(QStringLiteral("en")), other = read(language);
    static const QRegularExpression placeholder(QStringLiteral("\\{[A-Za-z0-9_]+\\}")),
        word(QStringLiteral("[A-Za-z]{3}"));
    for (auto it = en.begin(); it != en.end(); ++it) {
        if (it.key().startsWith(u'@')) continue;
        const QStringList theirs = texts(other.value(it.key()));
        for (const QString& text : texts(it.value())) {
            if (theirs.contains(text) || !QString(text).remove(placeholder).contains(word)) continue;
            // A currency code is shown as such in every language, beside the currency's name.
            if (text == u"IQD" || text == u"USD") continue;
            QString pattern;
            qsizetype at = 0;
            for (auto m = placeholder.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                pattern += QRegularExpression::escape(text.mid(at, match.capturedStart() - at)) + QStringLiteral(".+");
                at = match.capturedEnd();
            }
            pattern += QRegularExpression::escape(text.mid(at));
            out.append({it.key(), QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                     QRegularExpression::DotMatchesEverythingOption)});
        }
    }
#else
    Q_UNUSED(language);
#endif
    return out;
}

// The shown texts (and placeholders) below `from` that are an English catalog text, with the key it has.
inline QStringList englishShown(QQuickItem* from, const QList<QPair<QString, QRegularExpression>>& english) {
    QStringList found;
    for (QQuickItem* item : findShownItems(from, [](QQuickItem*) { return true; })) {
        for (const char* property : {"text", "placeholderText"}) {
            const QVariant value = item->property(property);
            if (value.typeId() != QMetaType::QString) continue;
            QString shown = value.toString();
            // Isolates around inserted values are not part of the catalog's words.
            static const QRegularExpression isolates(QStringLiteral("[\\x{2066}-\\x{2069}\\x{200E}\\x{200F}]"));
            shown.remove(isolates);
            // Every pattern holds Latin letters: a text without any matches none of them.
            static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
            if (!shown.contains(latin)) continue;
            for (const auto& [key, pattern] : english)
                if (pattern.match(shown.trimmed()).hasMatch()) found << key + QStringLiteral(": ") + shown;
        }
    }
    return found;
}

class FixtureLoads : public testing::TestWithParam<FixtureLoad> {};

TEST_P(FixtureLoads, LoadWithoutWarnings) {
    const ScreenFixture& fixture = *GetParam().fixture;
    const FixtureLook& look = GetParam().look;
    QObject owner;  // outlives the screen: fixtures hang their containers and fake models on it
    QmlHarness harness(QSize(look.width, look.width == 800 ? 700 : 800));
    FixtureContext context{look.language, look.dark, look.width, &owner, &harness.engine()};
    if (fixture.prepare) fixture.prepare(context);
    auto* root = harness.load(fixture.url, fixture.properties ? fixture.properties(context) : QVariantMap{});
    harness.settle();
    if (root && fixture.shown) {
        harness.grab();
        fixture.shown(harness);
        harness.settle();
    }
    // A picture still on its way when the engine goes would outlive it.
    harness.waitForImages();
    EXPECT_NE(root, nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    if (look.language != u"en") {
        static const auto english = englishOnlyTexts(look.language);
        const QStringList shown = englishShown(harness.window().contentItem(), english);
        EXPECT_TRUE(shown.isEmpty()) << "English on a " << look.language.toStdString() << " screen:\n"
                                     << shown.join("\n").toStdString();
    }
}

TEST(ScreenFixtures, AreRegistered) { ASSERT_FALSE(screenFixtures().empty()); }

}  // namespace qml_support
