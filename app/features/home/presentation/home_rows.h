/*
 * Pairs a plain struct of fields with a read-only QML value type for each part of the home. A
 * builder fills the struct and passes it to the explicit constructor, which puts it into a const
 * block that all copies of the value then share. Nothing changes a value in place; new content
 * means a new value. Equality looks at the pointer first and the fields second, so a section
 * rebuilt with the same content still equals the old one. Types nest by value, so inner ones such
 * as HomeStep, HomeSide and HomePlan must be declared before those that hold them.
 */
#pragma once
// The home's sections as QML reads them: one typed value per section (a row's `rowData`, a grid card, a currency
// card) and per item inside one, so the sections' bindings are compiled instead of looked up by name. Each keeps
// its values behind one shared pointer, as a delegate reads `data_.x` many times; amounts are in minor units.
#include "app/core/debts/qml/widgets/activity_tile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// One getting-started step.
struct HomeStepFields {
    // These structs are filled with designated initialisers, which must follow the order of
    // declaration and need an aggregate. Moving a member can therefore break a caller, and adding
    // a constructor breaks every such call.
    QString label;
    bool done = false;
    QString route;
    QString icon;
    QString accessibleLabel;
    // The defaulted comparison covers all members in order and stops at the first difference. A
    // new member joins it without an edit, so a change in that member alone makes two values
    // unequal.
    bool operator==(const HomeStepFields&) const = default;
};

// A gadget has no signals, so its properties are CONSTANT and QML sees new content only when the
// whole value is replaced. FINAL rules out an overriding property, which lets compiled bindings
// read it directly. The value type's name has to start with a lower-case letter.
class HomeStep {
    Q_GADGET
    QML_VALUE_TYPE(homeStep)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(bool done READ done CONSTANT FINAL)
    Q_PROPERTY(QString route READ route CONSTANT FINAL)
    Q_PROPERTY(QString icon READ icon CONSTANT FINAL)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel CONSTANT FINAL)
public:
    // Gives a readable value at once, with empty texts and `done` false, which QML needs when it
    // creates a property of this type before data arrives.
    HomeStep();
    // Explicit, so a struct of fields never turns into a shared value unnoticed; each such
    // conversion allocates a block.
    explicit HomeStep(HomeStepFields fields);
    const QString& label() const { return d_->label; }
    bool done() const { return d_->done; }
    const QString& route() const { return d_->route; }
    const QString& icon() const { return d_->icon; }
    const QString& accessibleLabel() const { return d_->accessibleLabel; }
    // Hands out the block itself, not a copy, so the reference lasts only while some value still
    // holds the block. To alter one field, copy the struct, change the copy and construct a new
    // value from it.
    const HomeStepFields& fields() const { return *d_; }
    // Copies of one value share a block and compare equal without looking at the fields.
    // Separately built values fall through to the comparison of the contents, so equal content is
    // enough.
    bool operator==(const HomeStep& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    // The constructors set this and copying keeps it set, but moving a value away leaves null
    // behind. A moved-from value must be assigned again before any getter is called on it.
    std::shared_ptr<const HomeStepFields> d_;
};

// GettingStartedCard: title, progress text, fill (0..1) and the two steps.
struct HomeStartFields {
    QString title;
    QString progress;
    // A fraction, so half done is 0.5. HomeRingFields::fill has the same name but counts in
    // thousandths, where half is 500.
    double fill = 0;
    // Copying the list copies no step texts: QList shares its storage until it is written to, and
    // each step is itself just one shared pointer.
    QList<HomeStep> steps;
    bool operator==(const HomeStartFields&) const = default;
};

// One value carries the whole getting-started section, steps included, so a change in one step
// means a new HomeStart as well as a new HomeStep.
class HomeStart {
    Q_GADGET
    QML_VALUE_TYPE(homeStart)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString progress READ progress CONSTANT FINAL)
    Q_PROPERTY(double fill READ fill CONSTANT FINAL)
    Q_PROPERTY(QList<HomeStep> steps READ steps CONSTANT FINAL)
public:
    HomeStart();
    explicit HomeStart(HomeStartFields fields);
    const QString& title() const { return d_->title; }
    const QString& progress() const { return d_->progress; }
    double fill() const { return d_->fill; }
    const QList<HomeStep>& steps() const { return d_->steps; }
    const HomeStartFields& fields() const { return *d_; }
    // When the blocks differ, the lists are compared step by step, and steps that share a block
    // are settled by HomeStep's pointer check.
    bool operator==(const HomeStart& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeStartFields> d_;
};

// PlanSummaryCard: the plain card's lines, or the welcome card's when `welcome`.
struct HomePlanFields {
    // Picks which group of lines applies. Both groups live in one struct so that a single QML type
    // serves both looks, and a reader must check this flag before relying on a text.
    bool welcome = false;
    QString daysText;
    QString untilText;
    QString afterText;
    int daysLeft = 0;
    int totalDays = 0;
    // A whole number of thousandths, so 250 stands for a quarter. It is stored beside the day
    // counts, not computed from them here, so whoever fills the struct has to keep the three in
    // step.
    int leftPerMille = 0;
    QString name;
    QString lending;
    QString ends;
    QString readOnly;
    bool operator==(const HomePlanFields&) const = default;
};

// Serves in two places: as the data of a plan row in the page models and as the `plan` member of a
// HomeCard on the desktop grid.
class HomePlan {
    Q_GADGET
    QML_VALUE_TYPE(homePlan)
    Q_PROPERTY(bool welcome READ welcome CONSTANT FINAL)
    Q_PROPERTY(QString daysText READ daysText CONSTANT FINAL)
    Q_PROPERTY(QString untilText READ untilText CONSTANT FINAL)
    Q_PROPERTY(QString afterText READ afterText CONSTANT FINAL)
    Q_PROPERTY(int daysLeft READ daysLeft CONSTANT FINAL)
    Q_PROPERTY(int totalDays READ totalDays CONSTANT FINAL)
    Q_PROPERTY(int leftPerMille READ leftPerMille CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString lending READ lending CONSTANT FINAL)
    Q_PROPERTY(QString ends READ ends CONSTANT FINAL)
    Q_PROPERTY(QString readOnly READ readOnly CONSTANT FINAL)
public:
    // Also the answer for a plan row when the dashboard has no plan: `welcome` is false, the texts
    // are empty and the day counts are 0.
    HomePlan();
    explicit HomePlan(HomePlanFields fields);
    bool welcome() const { return d_->welcome; }
    const QString& daysText() const { return d_->daysText; }
    const QString& untilText() const { return d_->untilText; }
    const QString& afterText() const { return d_->afterText; }
    int daysLeft() const { return d_->daysLeft; }
    int totalDays() const { return d_->totalDays; }
    int leftPerMille() const { return d_->leftPerMille; }
    const QString& name() const { return d_->name; }
    const QString& lending() const { return d_->lending; }
    const QString& ends() const { return d_->ends; }
    const QString& readOnly() const { return d_->readOnly; }
    const HomePlanFields& fields() const { return *d_; }
    bool operator==(const HomePlan& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomePlanFields> d_;
};

// A due row (DueRow): the person, headline, title, due line, amount and direction; `last` closes the overdue card.
struct HomeDueFields {
    // Identifies the debt behind the row. It takes part in the comparison, so two debts with the
    // same person, texts and amount still make unequal rows.
    QString debtId;
    QString name;
    QString avatarUrl;
    bool isBusiness = false;
    QString headline;
    QString title;
    QString dueLine;
    bool overdue = false;
    bool pay = false;
    QString accessibleLabel;
    // A double because QML numbers are doubles. Whole minor units stay exact up to 2^53, which is
    // 9007199254740992, and beyond that neighbouring amounts can merge.
    double amount = 0;
    // A value built without a currency reads as "IQD", not as an empty code. Builders for other
    // currencies must set it, since nothing here checks that it fits the amount.
    QString currency = QStringLiteral("IQD");
    // Depends on the row's place in its list and not on the debt, so a row can become unequal to
    // its former self merely because another was added below it.
    bool last = false;
    bool operator==(const HomeDueFields&) const = default;
};

// Used both for the overdue rows of the page and for the `dues` list inside a HomeCard, so a
// change to these properties reaches both.
class HomeDue {
    Q_GADGET
    QML_VALUE_TYPE(homeDue)
    Q_PROPERTY(QString debtId READ debtId CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl CONSTANT FINAL)
    Q_PROPERTY(bool isBusiness READ isBusiness CONSTANT FINAL)
    Q_PROPERTY(QString headline READ headline CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString dueLine READ dueLine CONSTANT FINAL)
    Q_PROPERTY(bool overdue READ overdue CONSTANT FINAL)
    Q_PROPERTY(bool pay READ pay CONSTANT FINAL)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel CONSTANT FINAL)
    Q_PROPERTY(double amount READ amount CONSTANT FINAL)
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    Q_PROPERTY(bool last READ last CONSTANT FINAL)
public:
    HomeDue();
    explicit HomeDue(HomeDueFields fields);
    const QString& debtId() const { return d_->debtId; }
    const QString& name() const { return d_->name; }
    const QString& avatarUrl() const { return d_->avatarUrl; }
    bool isBusiness() const { return d_->isBusiness; }
    const QString& headline() const { return d_->headline; }
    const QString& title() const { return d_->title; }
    const QString& dueLine() const { return d_->dueLine; }
    bool overdue() const { return d_->overdue; }
    bool pay() const { return d_->pay; }
    const QString& accessibleLabel() const { return d_->accessibleLabel; }
    double amount() const { return d_->amount; }
    const QString& currency() const { return d_->currency; }
    bool last() const { return d_->last; }
    const HomeDueFields& fields() const { return *d_; }
    bool operator==(const HomeDue& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeDueFields> d_;
};

// A chart's legend: label, sum and its colour role.
struct HomeLegendFields {
    QString label;
    double amount = 0;
    QString currency = QStringLiteral("IQD");
    // A word for the role and not a colour value. It starts out empty, so a legend built without
    // it carries no role at all.
    QString tone;
    bool operator==(const HomeLegendFields&) const = default;
};

// Held in a HomeCard's `legends` list. Each entry has its own currency, so the amount can be
// formatted without asking the card.
class HomeLegend {
    Q_GADGET
    QML_VALUE_TYPE(homeLegend)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(double amount READ amount CONSTANT FINAL)
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    Q_PROPERTY(QString tone READ tone CONSTANT FINAL)
public:
    HomeLegend();
    explicit HomeLegend(HomeLegendFields fields);
    const QString& label() const { return d_->label; }
    double amount() const { return d_->amount; }
    const QString& currency() const { return d_->currency; }
    const QString& tone() const { return d_->tone; }
    const HomeLegendFields& fields() const { return *d_; }
    bool operator==(const HomeLegend& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeLegendFields> d_;
};

// A top person's row: the person, amount, colour role and bar length (of 1001).
struct HomeFriendFields {
    QString name;
    bool isBusiness = false;
    QString avatarUrl;
    double amount = 0;
    QString currency = QStringLiteral("IQD");
    QString tone;
    // An unset length is 20 of 1001, about two percent, and not 0. A builder that wants no bar
    // must therefore say so.
    double length = 20;
    bool operator==(const HomeFriendFields&) const = default;
};

// One type for both directions: HomeCard keeps separate `oweMe` and `iOwe` lists, and which list a
// person is in tells the direction, as no field here does.
class HomeFriend {
    Q_GADGET
    QML_VALUE_TYPE(homeFriend)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(bool isBusiness READ isBusiness CONSTANT FINAL)
    Q_PROPERTY(QString avatarUrl READ avatarUrl CONSTANT FINAL)
    Q_PROPERTY(double amount READ amount CONSTANT FINAL)
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    Q_PROPERTY(QString tone READ tone CONSTANT FINAL)
    Q_PROPERTY(double length READ length CONSTANT FINAL)
public:
    HomeFriend();
    explicit HomeFriend(HomeFriendFields fields);
    const QString& name() const { return d_->name; }
    bool isBusiness() const { return d_->isBusiness; }
    const QString& avatarUrl() const { return d_->avatarUrl; }
    double amount() const { return d_->amount; }
    const QString& currency() const { return d_->currency; }
    const QString& tone() const { return d_->tone; }
    double length() const { return d_->length; }
    const HomeFriendFields& fields() const { return *d_; }
    bool operator==(const HomeFriend& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeFriendFields> d_;
};

// An on-time ring: label, fill (per mille), centre text and caption.
struct HomeRingFields {
    QString label;
    // Counted to 1000, unlike HomeStartFields::fill, which ends at 1. A ring three quarters full
    // has 750 here; passing 0.75 would leave it practically empty.
    double fill = 0;
    QString centre;
    QString caption;
    bool operator==(const HomeRingFields&) const = default;
};

// The centre text is stored apart from the fill and not derived from it, so both have to be set
// together when a ring is built.
class HomeRing {
    Q_GADGET
    QML_VALUE_TYPE(homeRing)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(double fill READ fill CONSTANT FINAL)
    Q_PROPERTY(QString centre READ centre CONSTANT FINAL)
    Q_PROPERTY(QString caption READ caption CONSTANT FINAL)
public:
    HomeRing();
    explicit HomeRing(HomeRingFields fields);
    const QString& label() const { return d_->label; }
    double fill() const { return d_->fill; }
    const QString& centre() const { return d_->centre; }
    const QString& caption() const { return d_->caption; }
    const HomeRingFields& fields() const { return *d_; }
    bool operator==(const HomeRing& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeRingFields> d_;
};

// A debt type's row beside the ring.
struct HomeTypeRowFields {
    QString type;
    QString label;
    double amount = 0;
    QString currency = QStringLiteral("IQD");
    // Finished text, unlike the numeric `amount` beside it, so it can be shown as it is but not
    // used in a calculation.
    QString percent;
    bool operator==(const HomeTypeRowFields&) const = default;
};

// Lives in a HomeCard's `rows`. `type` and `label` are kept apart so that code can tell the rows
// from one another without depending on the translated text.
class HomeTypeRow {
    Q_GADGET
    QML_VALUE_TYPE(homeTypeRow)
    Q_PROPERTY(QString type READ type CONSTANT FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(double amount READ amount CONSTANT FINAL)
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    Q_PROPERTY(QString percent READ percent CONSTANT FINAL)
public:
    HomeTypeRow();
    explicit HomeTypeRow(HomeTypeRowFields fields);
    const QString& type() const { return d_->type; }
    const QString& label() const { return d_->label; }
    double amount() const { return d_->amount; }
    const QString& currency() const { return d_->currency; }
    const QString& percent() const { return d_->percent; }
    const HomeTypeRowFields& fields() const { return *d_; }
    bool operator==(const HomeTypeRow& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeTypeRowFields> d_;
};

// One side of a currency card: label, amount, colour role, the list it opens and what screen readers hear.
struct HomeSideFields {
    QString label;
    double amount = 0;
    QString currency = QStringLiteral("IQD");
    QString tone;
    QString route;
    // Stored beside the visible label and amount, so a change to what is shown needs this text
    // rebuilt as well.
    QString accessibleLabel;
    bool operator==(const HomeSideFields&) const = default;
};

// Declared ahead of HomeCurrencyCardFields, which holds two of these by value and so needs the
// complete type.
class HomeSide {
    Q_GADGET
    QML_VALUE_TYPE(homeSide)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(double amount READ amount CONSTANT FINAL)
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    Q_PROPERTY(QString tone READ tone CONSTANT FINAL)
    Q_PROPERTY(QString route READ route CONSTANT FINAL)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel CONSTANT FINAL)
public:
    HomeSide();
    explicit HomeSide(HomeSideFields fields);
    const QString& label() const { return d_->label; }
    double amount() const { return d_->amount; }
    const QString& currency() const { return d_->currency; }
    const QString& tone() const { return d_->tone; }
    const QString& route() const { return d_->route; }
    const QString& accessibleLabel() const { return d_->accessibleLabel; }
    const HomeSideFields& fields() const { return *d_; }
    bool operator==(const HomeSide& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeSideFields> d_;
};

// CurrencyCard: name, count, sentence and its colour role, net (no sign), both sides, pending line.
struct HomeCurrencyCardFields {
    // Starts empty, unlike the currency of the two sides, which starts as "IQD". A builder has to
    // set the code on the card and on both sides.
    QString currency;
    QString name;
    QString count;
    QString sentence;
    QString tone;
    // The size of the difference alone: a net of 5000 reads the same whichever side is larger, so
    // the direction has to come from the sentence and its tone.
    double net = 0;
    // Each side is a complete value with its own amount, route and spoken text. An unset side
    // points at the shared default block, so it can still be read.
    HomeSide owedToMe;
    HomeSide iOwe;
    QString pending;
    bool operator==(const HomeCurrencyCardFields&) const = default;
};

// HomeScreenState::cards() makes one of these per currency shown. The amounts are never mixed
// across currencies, since a card holds a single code and its two sides.
class HomeCurrencyCard {
    Q_GADGET
    QML_VALUE_TYPE(homeCurrencyCard)
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString count READ count CONSTANT FINAL)
    Q_PROPERTY(QString sentence READ sentence CONSTANT FINAL)
    Q_PROPERTY(QString tone READ tone CONSTANT FINAL)
    Q_PROPERTY(double net READ net CONSTANT FINAL)
    Q_PROPERTY(HomeSide owedToMe READ owedToMe CONSTANT FINAL)
    Q_PROPERTY(HomeSide iOwe READ iOwe CONSTANT FINAL)
    Q_PROPERTY(QString pending READ pending CONSTANT FINAL)
public:
    HomeCurrencyCard();
    explicit HomeCurrencyCard(HomeCurrencyCardFields fields);
    const QString& currency() const { return d_->currency; }
    const QString& name() const { return d_->name; }
    const QString& count() const { return d_->count; }
    const QString& sentence() const { return d_->sentence; }
    const QString& tone() const { return d_->tone; }
    double net() const { return d_->net; }
    const HomeSide& owedToMe() const { return d_->owedToMe; }
    const HomeSide& iOwe() const { return d_->iOwe; }
    const QString& pending() const { return d_->pending; }
    const HomeCurrencyCardFields& fields() const { return *d_; }
    bool operator==(const HomeCurrencyCard& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeCurrencyCardFields> d_;
};

// A one-value section: the waiting strip's text, the overdue header's count.
struct HomeLineFields {
    QString text;
    // The overdue header sets only this and the waiting strip sets only `text`, so the other
    // member stays at 0 or empty and should not be read as information.
    int count = 0;
    bool operator==(const HomeLineFields&) const = default;
};

// Both uses share this type, so the value alone does not tell which section it belongs to; the
// kind of the row does.
class HomeLine {
    Q_GADGET
    QML_VALUE_TYPE(homeLine)
    Q_PROPERTY(QString text READ text CONSTANT FINAL)
    Q_PROPERTY(int count READ count CONSTANT FINAL)
public:
    HomeLine();
    explicit HomeLine(HomeLineFields fields);
    const QString& text() const { return d_->text; }
    int count() const { return d_->count; }
    const HomeLineFields& fields() const { return *d_; }
    bool operator==(const HomeLine& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    std::shared_ptr<const HomeLineFields> d_;
};

// What a card draws, as QML reads it (HomeCardKind.Timeline, ...): nothing for a card not given yet, an analytics
// card's five kinds in the order of AnalyticsCardKind, then the desktop grid's activity and plan cards.
namespace HomeCardKind {
// Gives the namespace a meta-object, without which the enum below could not be registered for QML.
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Timeline, Months, Types, People, OnTime, Activity, Plan };
// Has to follow the enum it registers. The order of the enumerators matters too: HomeCard::name()
// subtracts Timeline from a kind, so Timeline to OnTime must stay contiguous and in step with
// AnalyticsCardKind, where each number is one lower.
Q_ENUM_NS(Value)
}  // namespace HomeCardKind

// One analytics card with its title and what its body draws; on the desktop grid also the activity card (items)
// and the plan card (plan).
struct HomeCardFields {
    // Tells which of the members below carry meaning. One struct covers all the kinds, so members
    // that belong to another kind simply keep their defaults.
    HomeCardKind::Value kind = HomeCardKind::None;
    QString title;
    // False by default, so a card without data does not count as empty until its builder says so
    // and supplies `emptyText`.
    bool empty = false;
    QString emptyText;
    double split = 500;  // the upper half's share in thousandths: 0 is no upper half
    QList<qreal> receive;
    QList<qreal> pay;
    QStringList labels;
    QList<HomeLegend> legends;
    QList<HomeDue> dues;
    QList<qreal> received;
    QList<qreal> paid;
    QString discounts;
    QList<qreal> sectionValues;
    QStringList sectionTypes;
    QList<HomeTypeRow> rows;
    QString count;
    // People on this list owe the user and those on `iOwe` are owed by the user. The direction
    // lies in the choice of list, so swapping the two reverses the meaning without any type error.
    QList<HomeFriend> oweMe;
    QList<HomeFriend> iOwe;
    QString subheading;
    QList<HomeRing> rings;
    // HomeScreenState::gridCards() puts at most six entries here for the activity card, while the
    // compact page takes its activity from separate rows.
    QList<ActivityTileTexts> items;
    // Never null, even on a card of another kind: it then holds a default HomePlan, so check
    // `kind` before using it.
    HomePlan plan;
    bool operator==(const HomeCardFields&) const = default;
};

// The largest of the value types and the reason for the shared block: without it, each copy made
// while reading one property would copy more than twenty members.
class HomeCard {
    Q_GADGET
    QML_VALUE_TYPE(homeCard)
    Q_PROPERTY(HomeCardKind::Value kind READ kind CONSTANT FINAL)
    // The kind's word ("timeline", "activity", ...), for names that find a card.
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(bool empty READ empty CONSTANT FINAL)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT FINAL)
    Q_PROPERTY(double split READ split CONSTANT FINAL)
    Q_PROPERTY(QList<qreal> receive READ receive CONSTANT FINAL)
    Q_PROPERTY(QList<qreal> pay READ pay CONSTANT FINAL)
    Q_PROPERTY(QStringList labels READ labels CONSTANT FINAL)
    Q_PROPERTY(QList<HomeLegend> legends READ legends CONSTANT FINAL)
    Q_PROPERTY(QList<HomeDue> dues READ dues CONSTANT FINAL)
    Q_PROPERTY(QList<qreal> received READ received CONSTANT FINAL)
    Q_PROPERTY(QList<qreal> paid READ paid CONSTANT FINAL)
    Q_PROPERTY(QString discounts READ discounts CONSTANT FINAL)
    Q_PROPERTY(QList<qreal> sectionValues READ sectionValues CONSTANT FINAL)
    Q_PROPERTY(QStringList sectionTypes READ sectionTypes CONSTANT FINAL)
    Q_PROPERTY(QList<HomeTypeRow> rows READ rows CONSTANT FINAL)
    Q_PROPERTY(QString count READ count CONSTANT FINAL)
    Q_PROPERTY(QList<HomeFriend> oweMe READ oweMe CONSTANT FINAL)
    Q_PROPERTY(QList<HomeFriend> iOwe READ iOwe CONSTANT FINAL)
    Q_PROPERTY(QString subheading READ subheading CONSTANT FINAL)
    Q_PROPERTY(QList<HomeRing> rings READ rings CONSTANT FINAL)
    Q_PROPERTY(QList<ActivityTileTexts> items READ items CONSTANT FINAL)
    Q_PROPERTY(HomePlan plan READ plan CONSTANT FINAL)
public:
    HomeCard();
    explicit HomeCard(HomeCardFields fields);
    HomeCardKind::Value kind() const { return d_->kind; }
    // Returns by value, unlike its neighbours, because the word is not stored but worked out from
    // `kind`. A card of kind None gives an empty string.
    QString name() const;
    const QString& title() const { return d_->title; }
    bool empty() const { return d_->empty; }
    const QString& emptyText() const { return d_->emptyText; }
    double split() const { return d_->split; }
    const QList<qreal>& receive() const { return d_->receive; }
    const QList<qreal>& pay() const { return d_->pay; }
    const QStringList& labels() const { return d_->labels; }
    const QList<HomeLegend>& legends() const { return d_->legends; }
    const QList<HomeDue>& dues() const { return d_->dues; }
    const QList<qreal>& received() const { return d_->received; }
    const QList<qreal>& paid() const { return d_->paid; }
    const QString& discounts() const { return d_->discounts; }
    const QList<qreal>& sectionValues() const { return d_->sectionValues; }
    const QStringList& sectionTypes() const { return d_->sectionTypes; }
    const QList<HomeTypeRow>& rows() const { return d_->rows; }
    const QString& count() const { return d_->count; }
    const QList<HomeFriend>& oweMe() const { return d_->oweMe; }
    const QList<HomeFriend>& iOwe() const { return d_->iOwe; }
    const QString& subheading() const { return d_->subheading; }
    const QList<HomeRing>& rings() const { return d_->rings; }
    const QList<ActivityTileTexts>& items() const { return d_->items; }
    const HomePlan& plan() const { return d_->plan; }
    const HomeCardFields& fields() const { return *d_; }
    // With different blocks, the comparison can run through every list, down to each due row and
    // friend. Passing on a copy of an existing card avoids that work.
    bool operator==(const HomeCard& o) const { return d_ == o.d_ || *d_ == *o.d_; }

private:
    // Const fields let copies share this block without locking or copying on write, since no
    // holder can change what another one reads.
    std::shared_ptr<const HomeCardFields> d_;
};
