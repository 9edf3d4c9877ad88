/*
 * Tests how the members of a provider family are reached by a text id, whatever type the family's
 * own keys have. Each key has a text form, and a registered target looks up and invalidates the
 * member whose key has that text. Every build returns the next number of one shared counter, so a
 * changed value means that the member was rebuilt.
 */
#include "app/core/data/refresh_targets.h"

#include <QObject>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Q_ENUM makes the names known to Qt, which is why the key text is "Debts" and not a number.
// Q_OBJECT in a .cpp file also needs the .moc include at the end of the file.
class Keys : public QObject {
    Q_OBJECT
public:
    enum class Tab { Home, Debts, Activity };
    Q_ENUM(Tab)
};
enum class Plain { First = 4, Second = 7 };  // no names known to Qt

// A struct key supplies its own text through keyText: debt "d1" with page 2 becomes "d1/2".
struct Span {
    QString debtId;
    int page = 0;
    QString keyText() const { return debtId + QStringLiteral("/") + QString::number(page); }
    // Both fields take part, so two pages of one debt are different keys.
    bool operator<(const Span& o) const { return std::tie(debtId, page) < std::tie(o.debtId, o.page); }
};

int builds = 0;
template <typename K>
fw::ProviderFamily<K, int> countingFamily(const char* name) {
    return fw::ProviderFamily<K, int>(name, [](fw::Ref&, const K&) { return ++builds; });
}
const auto tabs = countingFamily<Keys::Tab>("tabFamily");
const auto plains = countingFamily<Plain>("plainFamily");
const auto spans = countingFamily<Span>("spanFamily");
const auto numbers = countingFamily<qint64>("numberFamily");

}  // namespace

TEST(RefreshTargets, FamiliesKeyedByEnumsStructsAndNumbersAreReachedByTheirKeyText) {
    EXPECT_EQ(tabs(Keys::Tab::Debts).name(), "tabFamily(Debts)");
    EXPECT_EQ(plains(Plain::Second).name(), "plainFamily(7)");
    EXPECT_EQ(spans(Span{"d1", 2}).name(), "spanFamily(d1/2)");

    RefreshTargets targets;
    targets.addFamily(tabs);
    targets.addFamily(plains);
    targets.addFamily(spans);
    targets.addFamily(numbers);
    fw::ProviderContainer c;
    struct Case {
        const char* target;
        QString id;
        // Functions and not values, so that each call reads the provider again after an
        // invalidation.
        std::function<int()> reached;  // the member the id names
        std::function<int()> other;
    };
    const std::vector<Case> cases{
        {"tabFamily", "Debts", [&] { return c.read(tabs(Keys::Tab::Debts)); },
         [&] { return c.read(tabs(Keys::Tab::Home)); }},
        {"plainFamily", "7", [&] { return c.read(plains(Plain::Second)); },
         [&] { return c.read(plains(Plain::First)); }},
        {"spanFamily", "d1/2",
         [&] {
             return c.read(spans(Span{"d1", 2}));
         },
         [&] {
             return c.read(spans(Span{"d1", 3}));
         }},
        {"numberFamily", "42", [&] { return c.read(numbers(42)); }, [&] { return c.read(numbers(4)); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.target);
        // These reads also build both members, which exists and invalidate below need to find.
        const int reached = k.reached(), other = k.other();
        const auto* target = targets.find(k.target);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->exists(c, k.id));
        EXPECT_FALSE(target->exists(c, QStringLiteral("nobody")));
        // Invalidating by id rebuilds the named member alone: its next read gives a new number,
        // while the other one keeps its own.
        target->invalidate(c, k.id);
        EXPECT_NE(k.reached(), reached);
        EXPECT_EQ(k.other(), other);
        target->invalidate(c, std::nullopt);  // every member
        EXPECT_NE(k.other(), other);
        target->invalidate(c, QStringLiteral("nobody"));  // makes no member
    }
}

#include "refresh_targets_test.moc"
