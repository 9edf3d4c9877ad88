/*
 * Drives a report screen: it ties a report type to its filters and its answer, turns the answer
 * into list rows, and runs refreshing, printing and sharing. Type and container may arrive in
 * either order, and follow() starts watching once both are there. Each watched change, like a
 * change of texts, ends in update(), which refills the rows and then emits changed(). The getters
 * hold no copy of the answer: they read the providers anew through state() and answer(). The
 * coroutines outlive their awaits through a QPointer to the screen, tested after each sheet or
 * file action before members are touched.
 */
#include "app/features/reports/presentation/report_screen.h"

#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/error_state.h"
#include "app/core/widgets/feedback.h"
#include "app/features/reports/presentation/report_styles.h"
#include "framework/async/settle.h"
#include "framework/platform/file_share.h"
#include "framework/ui/after_next_frame.h"

#include <QDebug>
#include <QDir>
#include <QQuickItem>

namespace {

const QmlFile kShareSheet("Reports", "ReportShareSheet.qml");

QCoro::Task<std::optional<QString>> openShareSheet(QObject* context) {
    co_return co_await showAppSheet<QString>(context, QUrl(kShareSheet));
}
// An already finished task, so print() can hand QML a task even when there is nothing to print.
QCoro::Task<void> nothing() { co_return; }
QCoro::Task<std::optional<QList<PublicUser>>> pickFriend(QObject* context) {
    co_return co_await pickReportPeople(context, false);
}

}  // namespace

QUrl reportShareSheetUrl() { return kShareSheet; }

ReportScreenState::ReportScreenState(QObject* parent)
    : L10nViewModel(parent),
      rows_(new ReportRowsModel(this)),
      formatPicker_(&openShareSheet),
      friendPicker_(&pickFriend) {
    // Rows carry texts already worded, so a change of language has to build them again, not only
    // signal the getters.
    connect(this, &L10nViewModel::textsChanged, this, &ReportScreenState::update);
}

void ReportScreenState::setPickers(FormatPicker format, FriendPicker person) {
    formatPicker_ = std::move(format);
    friendPicker_ = std::move(person);
}

void ReportScreenState::onPageSet() {
    fw::PageContext* p = page();
    if (!p) return;
    // The type comes from the page's params, the month from its query. The month is only kept
    // here; applyMonth() puts it into the filters later.
    if (const auto word = p->state().param(QStringLiteral("report"))) setReport(*word);
    // A month that does not parse is ignored.
    if (const auto month = p->state().query(QStringLiteral("month"))) month_ = parseReportMonth(*month);
}

void ReportScreenState::onContainerReady() { follow(); }

QString ReportScreenState::report() const { return type_ ? type_->api() : QString(); }

void ReportScreenState::setReport(const QString& word) {
    const auto next = ReportType::fromApi(word);
    // The same type again stops here, so the watches are not set up a second time.
    if (next == type_) return;
    type_ = next;
    follow();
}

void ReportScreenState::follow() {
    if (container() && type_) {
        watch("filters", reportFiltersProvider(*type_), [this] { update(); });
        watch("data", reportDataProvider(*type_), [this] { update(); });
    }
    // Runs even when nothing could be watched yet, since the title and icon already depend on the
    // type alone.
    update();
}

void ReportScreenState::update() {
    const auto a = answer();
    if (a && a->data) {
        // The grouping is taken from the answer's own filters, not the current ones: these may
        // have moved on while the earlier answer is still shown, and its groups would get the
        // wrong titles.
        rows_->setRows(reportViewRows(*a->data, a->filters.grouping, l10n()));
    } else {
        rows_->setRows({});
    }
    // Comes after the rows are set, so whoever reacts to the signal finds rows and getters in
    // agreement.
    emit changed();
}

// Puts off a month from the page's query until after the next frame. Without a waiting month it
// does nothing, so later calls are harmless, and the screen may be gone by the time the callback
// runs.
void ReportScreenState::shown(QQuickItem* item) {
    if (!month_ || !item) return;
    QPointer<ReportScreenState> self = this;
    fw::afterNextFrame(item, [self] {
        if (self) self->applyMonth();
    });
}

void ReportScreenState::applyMonth() {
    // Returns before the month is consumed, so it stays waiting for a later call when the type or
    // container is not there yet.
    if (!month_ || !type_ || !container()) return;
    const QDate month = *month_;
    // Cleared before the filters are set: the month applies once and cannot later overwrite a
    // period the user picked.
    month_.reset();
    auto controller = read(reportFiltersProvider(*type_).notifier());
    controller->set(controller->state().copyWith({.period = PeriodPreset::custom, .custom = monthSpan(month)}));
}

fw::AsyncValue<std::optional<ReportAnswer>> ReportScreenState::state() const {
    if (!container() || !type_) return {};
    return read(reportDataProvider(*type_));
}

// Flattens two levels of absence into one: no value in the provider, and a value that holds no
// answer.
std::optional<ReportAnswer> ReportScreenState::answer() const {
    const auto value = state().valueOrNull();
    if (!value) return std::nullopt;
    return *value;
}

// The order of the checks decides what is seen. A statement without a person asks for one before
// any data is looked at. Data then wins over loading and errors, so a refresh or its failure
// leaves the earlier report up. Failed needs an error with no data and no load running, so a retry
// after a failure shows Loading.
ReportScreenState::Results ReportScreenState::results() const {
    if (!type_) return Loading;
    const bool statementWithoutFriend =
        *type_ == ReportType::statement && (!container() || !read(reportFiltersProvider(*type_)).friendUser);
    if (statementWithoutFriend) return PickFriend;
    const auto s = state();
    const auto a = s.valueOrNull();
    if (a && *a && (*a)->data) return (*a)->data->currencies.isEmpty() ? Empty : Content;
    return s.hasError() && !s.isLoading() ? Failed : Loading;
}

bool ReportScreenState::hasContent() const { return results() == Content; }

bool ReportScreenState::showFriendCard() const {
    return type_ == ReportType::statement && container() && read(reportFiltersProvider(*type_)).friendUser.has_value();
}

ReportPersonRow ReportScreenState::friendRow() const {
    if (!showFriendCard()) return {};
    // showFriendCard() has just confirmed the type, the container and the person, which makes both
    // dereferences valid.
    return ReportPersonRow::of(*read(reportFiltersProvider(*type_)).friendUser);
}

QString ReportScreenState::changeFriendLabel() const { return l10n().reportsTexts().reportChangeFriend(); }
QString ReportScreenState::title() const { return type_ ? ReportTypeStyle::title(*type_, l10n()) : QString(); }
QString ReportScreenState::typeGlyph() const { return type_ ? Icon::text(ReportTypeStyle::icon(*type_)) : QString(); }
QString ReportScreenState::friendGlyph() const { return Icon::text(ReportTypeStyle::icon(ReportType::byFriend)); }
QString ReportScreenState::pickFriendTitle() const { return l10n().reportsTexts().reportPickFriend(); }
QString ReportScreenState::pickFriendBody() const { return l10n().reportsTexts().reportPickFriendBody(); }
QString ReportScreenState::emptyTitle() const { return l10n().reportsTexts().reportEmptyTitle(); }
QString ReportScreenState::emptyBody() const { return l10n().reportsTexts().reportEmptyBody(); }
bool ReportScreenState::errorOffline() const { return errorStateText(state().error(), l10n()).offline; }
QString ReportScreenState::errorTitle() const { return errorStateText(state().error(), l10n()).title; }
QString ReportScreenState::errorMessage() const { return errorStateText(state().error(), l10n()).message; }

QString ReportScreenState::madeOn() const {
    if (!hasContent()) return {};
    // hasContent() guarantees an answer with data. The date and time are isolated left to right so
    // that their parts keep their order inside right-to-left text.
    return l10n().frameTexts().reportMadeOn(shaped(isolateLtr(isoDateTime(answer()->data->generatedAt))));
}

AppLanguage ReportScreenState::fileLanguage() const {
    // Follows the app's language until setLanguage() is called; from then on the choice holds for
    // the files, while the screen's own texts stay as they are.
    return language_.value_or(appLanguageFromCode(l10n().localeName()));
}
QString ReportScreenState::language() const { return languageCode(fileLanguage()); }
void ReportScreenState::setLanguage(const QString& code) {
    language_ = appLanguageFromCode(code);
    emit changed();
}

QString ReportScreenState::shareLabel() const { return l10n().reportsTexts().reportShare(); }
QString ReportScreenState::printLabel() const { return l10n().reportsTexts().reportPrint(); }

QCoro::QmlTask ReportScreenState::refresh() { return fw::settle(runRefresh(), "[kivora.reports] report refresh"); }

QCoro::Task<void> ReportScreenState::runRefresh() {
    if (!container() || !type_) co_return;
    fw::ProviderContainer* c = container();
    const auto& member = reportDataProvider(*type_);
    // Starts the new load before its future is asked for, so the wait below is for this load.
    c->refresh(member);
    // Settled either way: a failure shows in the provider's state, the previous report stays.
    co_await fw::settle(c->future(member), "[kivora.reports] report refresh");
}

// Waits for nothing: the data watch brings the outcome to update().
void ReportScreenState::retry() {
    if (container() && type_) container()->invalidate(reportDataProvider(*type_));
}

// Runs one file action at a time: a second call while one is busy returns without running its
// action. Failures are only noted in the catch blocks and shown after the check that the screen
// still exists, since a toast needs it.
QCoro::Task<void> ReportScreenState::runBusy(Busy kind, std::function<QCoro::Task<void>()> action) {
    if (busy_ != None) co_return;
    busy_ = kind;
    emit changed();
    QPointer<ReportScreenState> self = this;
    std::optional<ApiException> refused;
    bool failed = false;
    try {
        co_await action();
    } catch (const ApiException& e) { refused = e; } catch (const std::exception& e) {
        qWarning().noquote() << "[kivora.reports] file failed:" << e.what();
        failed = true;
    }
    if (!self) co_return;
    if (refused && refused->statusCode() == 429) {
        // A 429 is worded as a wait: a retry-after of 30 gives 30 seconds, none gives 60.
        const qint64 seconds = refused->retryAfter() ? qint64(refused->retryAfter()->count()) : 60;
        Toast::show(self, self->l10n().reportsTexts().pdfWait(int(seconds)), ToastKind::Info);
    } else if (refused) {
        Toast::failure(self, std::make_exception_ptr(*refused));
    } else if (failed) {
        Toast::error(self, self->l10n().frameTexts().errorUnknown());
    }
    self->busy_ = None;
    emit self->changed();
}

QCoro::QmlTask ReportScreenState::print() {
    if (!hasContent() || !type_ || busy_ != None) return fw::settle(nothing(), "[kivora.reports] print");
    const ReportType type = *type_;
    const AppLanguage language = fileLanguage();
    auto files = read(reportFilesProvider);
    // Type and language are copied at the press, so a later change does not alter this print. The
    // lambda keeps the files object alive, as runBusy() holds it until the action ends.
    return fw::settle(runBusy(Printing, [files, type, language] { return files->print(type, language); }),
                      "[kivora.reports] print");
}

QCoro::QmlTask ReportScreenState::share() { return fw::settle(runShare(), "[kivora.reports] share"); }

QCoro::Task<void> ReportScreenState::runShare() {
    if (!hasContent() || !type_) co_return;
    QPointer<ReportScreenState> self = this;
    const auto format = co_await formatPicker_(this);
    // A format chosen while another action runs is ignored.
    if (!self || !format || self->busy_ != None || !self->type_) co_return;
    // Read only now, after the sheet has closed, so a language set while it was open counts.
    const ReportType type = *self->type_;
    const AppLanguage language = self->fileLanguage();
    auto files = self->read(reportFilesProvider);
    // Any other format word is treated as CSV.
    const bool pdf = *format == QLatin1String("pdf");
    // A CSV that no program here opens was still written: the user is told where, and may open its folder.
    auto unopened = std::make_shared<std::optional<QString>>();
    co_await self->runBusy(Sharing, [files, type, language, pdf, unopened]() -> QCoro::Task<void> {
        // The inner coroutine gets all it needs as parameters, which are copied into its own
        // frame; captures would live in the lambda object instead.
        return [](std::shared_ptr<ReportFiles> f, ReportType t, AppLanguage l, bool p,
                  std::shared_ptr<std::optional<QString>> left) -> QCoro::Task<void> {
            if (p) {
                co_await f->sharePdf(t, l);
                co_return;
            }
            try {
                co_await f->shareCsv(t, l);
            } catch (const fw::NoProgramError& e) { *left = e.path(); }
        }(files, type, language, pdf, unopened);
    });
    // Empty after a PDF, an opened CSV or a reported failure. The question below comes once busy
    // is cleared, so it does not block other file actions while it is open.
    if (!self || !*unopened) co_return;
    const QString path = **unopened;
    const AppLocalizations& texts = self->l10n();
    const bool open =
        co_await confirmSheet(self, texts.reportsTexts().reportCsvNoProgramTitle(),
                              texts.reportsTexts().reportCsvNoProgram(isolateLtr(QDir::toNativeSeparators(path))),
                              texts.reportsTexts().reportOpenFolder(), false, Icon::text(Icon::Folder));
    if (open && self) self->read(fw::fileShareProvider)->openFolder(path);
}

QCoro::QmlTask ReportScreenState::chooseFriend() {
    return fw::settle(runChooseFriend(), "[kivora.reports] friend choice");
}

QCoro::Task<void> ReportScreenState::runChooseFriend() {
    if (type_ != ReportType::statement || !container()) co_return;
    QPointer<ReportScreenState> self = this;
    const auto people = co_await friendPicker_(this);
    // The type is tested again because it may have changed while the picker was open. A dismissed
    // or empty choice keeps the present person.
    if (!self || !people || people->isEmpty() || self->type_ != ReportType::statement) co_return;
    auto controller = self->read(reportFiltersProvider(ReportType::statement).notifier());
    // Only the first person picked counts; the other filters stay as they are.
    controller->set(controller->state().copyWith({.friendUser = people->first()}));
}
