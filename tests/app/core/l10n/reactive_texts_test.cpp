// Texts that follow the settings while a screen is shown: a QML binding that shapes digits and a view model's
// text property both change when the digit or language setting changes, through the real settings binding; a
// helper view model made in C++ by a screen's view model follows that one.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_binding.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/l10n/language_settings.h"
#include "tests/support/run_task.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Follows a setting from the moment it is written to the text a screen shows. A write goes through
// a provider in the container, the settings binding updates the scope, and the scope's change
// reaches both QML bindings and view models. The models differ in how they get to the scope: made
// by QML, made in C++ under another model, or made in C++ under an item of a screen. An engine has
// to be given its container and its scope, which Settings does in one call for most tests.
class RetryTextModel : public L10nViewModel {
    Q_OBJECT
    Q_PROPERTY(QString retry READ retry NOTIFY textsChanged)
    Q_PROPERTY(QString count READ count NOTIFY textsChanged)
public:
    using L10nViewModel::L10nViewModel;
    // Nothing is cached: the text is read from the current catalog at every call, so emitting
    // textsChanged is enough to refresh a binding.
    QString retry() const { return l10n().frameTexts().actionRetry(); }
    QString count() const { return shaped(QStringLiteral("12")); }
};

// A screen's view model with a helper it makes in C++ (as a screen makes its filter bar).
class HostTextModel : public RetryTextModel {
    Q_OBJECT
    Q_PROPERTY(QObject* helper READ helper CONSTANT)
public:
    // The host is the helper's QObject parent. It deletes the helper, and it is the helper's only
    // link to the screen's texts.
    explicit HostTextModel(QObject* parent = nullptr) : RetryTextModel(parent), helper_(new RetryTextModel(this)) {}
    QObject* helper() const { return helper_; }

private:
    // Not owned through this pointer; the parent link made in the constructor frees it.
    RetryTextModel* helper_;
};

// The order of the members matters. Each initializer uses the ones above it, and destruction in
// reverse takes the binding away before the scope and the container it refers to.
struct Settings {
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    // The cast to the AppPrefs interface gives the override that pointer type. With the in-memory
    // store in its place, every Settings starts with nothing stored.
    fw::ProviderContainer container{{appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs))}};
    std::unique_ptr<L10nScope> scope = L10nSettingsBinding::makeScope(container);
    L10nSettingsBinding binding{container, *scope};

    void setNumerals(Numerals n) {
        // Setting a value is a task, and it is run here so that a test can check the texts on its
        // next line.
        testing_support::runTask(container.read(numeralsSettingProvider.notifier())->set(n));
    }
    void setLanguage(AppLanguage l) { testing_support::runTask(container.read(languageProvider.notifier())->set(l)); }
    // The engine reads this container and these settings' texts.
    void serve(QQmlEngine& engine) {
        fw::setEngineContainer(&engine, &container);
        L10nScope::install(&engine, scope.get());
    }
};

class ReactiveTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // The module and type names must match the import and the elements in the QML strings
        // below, and the types must be known before a component using them is loaded.
        qmlRegisterType<RetryTextModel>("ReactiveTextsTest", 1, 0, "RetryTextModel");
        qmlRegisterType<HostTextModel>("ReactiveTextsTest", 1, 0, "HostTextModel");
    }
    void TearDown() override { DisplayDigits::current = Numerals::western; }
};

}  // namespace

TEST_F(ReactiveTexts, ADigitSettingChangeUpdatesBindingsThatShapeAndViewModelTexts) {
    Settings settings;
    // Without this the texts would start in Kurdish, the language used when nothing is stored.
    settings.setLanguage(AppLanguage::en);
    QQmlEngine engine;
    settings.serve(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Kivora.L10n
        import ReactiveTextsTest
        QtObject {
            property string shaped: L10n.format.digits("12 / 2026-01-05")
            property RetryTextModel model: RetryTextModel {}
            property string modelCount: model.count
            property string modelRetry: model.retry
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(root->property("shaped").toString(), "12 / 2026-01-05");
    EXPECT_EQ(root->property("modelCount").toString(), "12");

    settings.setNumerals(Numerals::eastern);
    // The date is passed without LRI and PDI, so its hyphens get no LRM marks and only the digits
    // change.
    EXPECT_EQ(root->property("shaped").toString(), QString::fromUtf8("١٢ / ٢٠٢٦-٠١-٠٥"));
    EXPECT_EQ(root->property("modelCount").toString(), QString::fromUtf8("١٢"));

    // Digits are still eastern here, so the language changes on its own.
    settings.setLanguage(AppLanguage::ar);
    EXPECT_EQ(root->property("modelRetry").toString(), lookupAppLocalizations(u"ar")->frameTexts().actionRetry());
    EXPECT_TRUE(root->property("model").value<QObject*>()->property("rightToLeft").toBool());

    settings.setNumerals(Numerals::western);
    // The binding shapes its ASCII literal afresh each time, so going back to western needs no
    // conversion of eastern digits.
    EXPECT_EQ(root->property("shaped").toString(), "12 / 2026-01-05");
    EXPECT_EQ(root->property("modelCount").toString(), "12");
}

TEST_F(ReactiveTexts, AViewModelMovesToTheScopeInstalledAfterItAndFallsBackToEnglishOutsideOne) {
    QQmlEngine engine;
    // This container is bound to the engine, but no scope is installed yet, which is the state the
    // English fallback is for.
    fw::ProviderContainer container;
    fw::setEngineContainer(&engine, &container);
    QQmlComponent component(&engine);
    component.setData("import ReactiveTextsTest\nRetryTextModel {}", QUrl());
    std::unique_ptr<QObject> model(component.create());
    ASSERT_TRUE(model) << component.errorString().toStdString();
    EXPECT_EQ(model->property("retry").toString(), lookupAppLocalizations(u"en")->frameTexts().actionRetry());
    EXPECT_FALSE(model->property("rightToLeft").toBool());

    // The string form of the signal is needed because the model is known here only as a QObject.
    QSignalSpy texts(model.get(), SIGNAL(textsChanged()));
    Settings settings;  // Kurdish, as nothing is stored
    // Only the scope is handed over; the engine keeps the other container. The later digit change
    // still arrives, because it runs through the container that the scope's own binding watches.
    L10nScope::install(&engine, settings.scope.get());
    // Installing a scope announces the texts once, although language, direction and catalog all
    // differ from the fallback.
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(model->property("retry").toString(), lookupAppLocalizations(u"ckb")->frameTexts().actionRetry());
    EXPECT_TRUE(model->property("rightToLeft").toBool());
    settings.setNumerals(Numerals::eastern);
    EXPECT_EQ(texts.count(), 2);
}

TEST_F(ReactiveTexts, AHelperMadeInCppByAViewModelGivesItsTextsAndFollowsItsChanges) {
    Settings settings;
    settings.setLanguage(AppLanguage::ar);
    QQmlEngine engine;
    settings.serve(engine);
    QQmlComponent component(&engine);
    component.setData("import ReactiveTextsTest\nHostTextModel {}", QUrl());
    std::unique_ptr<QObject> model(component.create());
    ASSERT_TRUE(model) << component.errorString().toStdString();
    // The helper is fetched through the meta-object system, as QML would do it, and stays owned by
    // the host.
    QObject* helper = model->property("helper").value<QObject*>();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->property("retry").toString(), lookupAppLocalizations(u"ar")->frameTexts().actionRetry());
    EXPECT_TRUE(helper->property("rightToLeft").toBool());

    QSignalSpy texts(helper, SIGNAL(textsChanged()));
    settings.setLanguage(AppLanguage::en);
    // At least one signal is required, not exactly one: what counts is that the helper announces
    // the change and then gives the new texts.
    EXPECT_GE(texts.count(), 1);
    EXPECT_EQ(helper->property("retry").toString(), lookupAppLocalizations(u"en")->frameTexts().actionRetry());
    EXPECT_FALSE(helper->property("rightToLeft").toBool());
}

TEST_F(ReactiveTexts, AViewModelMadeInCppForAnItemOfAScreenReadsThatScreensTexts) {
    Settings settings;  // Kurdish, as nothing is stored
    QQmlEngine engine;
    settings.serve(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject {}", QUrl());
    std::unique_ptr<QObject> item(component.create());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    // A child of the item, so the item deletes it.
    auto* inner = new QObject(item.get());  // made in C++: no engine of its own

    // A sheet's model, made with the page's item (or an object under it) as its parent, and its own helper.
    for (QObject* parent : {item.get(), inner}) {
        // The parent owns the sheet, so it is never deleted by hand and goes when the item does.
        auto* sheet = new HostTextModel(parent);
        // The texts must be right at once, with no event loop turn in between. For the second
        // parent the search has to climb from the sheet through inner to the item, the first
        // object that QML made.
        EXPECT_EQ(sheet->property("retry").toString(), lookupAppLocalizations(u"ckb")->frameTexts().actionRetry());
        EXPECT_TRUE(sheet->property("rightToLeft").toBool());
        auto* helper = sheet->property("helper").value<QObject*>();
        // One step further: the helper starts from the sheet, which was itself made in C++.
        EXPECT_EQ(helper->property("retry").toString(), lookupAppLocalizations(u"ckb")->frameTexts().actionRetry());
    }
}

#include "reactive_texts_test.moc"
