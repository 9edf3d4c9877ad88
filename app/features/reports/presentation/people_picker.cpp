/*
 * Runs the people picker from opening the sheet to handing back its result. pickReportPeople
 * creates a PeoplePickerState, passes it to the QML sheet and waits; only a true result makes it
 * read the choice or the picked person. The rows come from the paged friends list, each marked by
 * whether its person is chosen. A tap in multiple mode or a clear therefore emits changed, which
 * refreshes the labels and makes the list compute its row values again.
 */
#include "app/features/reports/presentation/people_picker.h"

#include "app/core/data/wizard_friends.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/l10n/separators.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/utils/qml_file.h"
#include "app/core/widgets/feedback.h"
#include "framework/async/detach.h"
#include "framework/ui/sheet_host.h"

namespace {
const QmlFile kPeoplePicker("Reports", "PeoplePicker.qml");
enum { PersonRole = Qt::UserRole + 1 };
}  // namespace

ReportPersonRow ReportPersonRow::of(const PublicUser& user) {
    ReportPersonRow row;
    // QML numbers are doubles, which hold whole ids exactly up to 2^53.
    row.userId = double(user.id);
    row.name = user.name;
    row.username = user.username.value_or(QString());
    // Pictures load over https only.
    row.avatarUrl =
        user.avatarUrl && user.avatarUrl->startsWith(QLatin1String("https://")) ? *user.avatarUrl : QString();
    row.isBusiness = user.isBusiness();
    row.isDeleted = user.isDeleted;
    // An absent count becomes -1, so that 0 remains a value of its own.
    row.deletionDaysLeft = user.deletionDaysLeft ? int(*user.deletionDaysLeft) : -1;
    return row;
}

PeoplePickerState::PeoplePickerState(bool multiple, QList<PublicUser> selected, QObject* parent)
    : L10nViewModel(parent), multiple_(multiple) {
    // Checked against the choice built so far, so repeated people are taken once: ids 4, 9, 4 give
    // 4, 9.
    for (PublicUser& p : selected)
        if (!isChosen(double(p.id))) choice_.append(std::move(p));
    // New texts count as a change too, so the labels are read again and the row values refreshed.
    connect(this, &L10nViewModel::textsChanged, this, &PeoplePickerState::changed);
    connect(this, &PeoplePickerState::changed, this, [this] {
        // There is no list until the container is ready, but changed can be emitted before that.
        if (list_) list_->model()->invalidateValues();
    });
}

void PeoplePickerState::onContainerReady() {
    const auto values = [this](const Friend& f) {
        ReportPersonRow row = ReportPersonRow::of(f.person);
        // The mark is taken from the choice when the row's values are computed, so the list cannot
        // notice a later tap unless its values are invalidated.
        row.checked = isChosen(row.userId);
        return QHash<int, QVariant>{{PersonRole, QVariant::fromValue(row)}};
    };
    list_ = makePagedListHandle(*container(), wizardFriendsProvider, {{PersonRole, "person"}}, values, this);
    emit listChanged();
}

QString PeoplePickerState::title() const {
    return multiple_ ? l10n().reportsTexts().reportPeople() : l10n().reportsTexts().reportPickFriend();
}
QString PeoplePickerState::clearLabel() const { return l10n().frameTexts().filtersClear(); }
QString PeoplePickerState::searchHint() const { return l10n().wizardTexts().friendsSearchHint(); }
QString PeoplePickerState::doneLabel() const {
    // An empty choice means everyone, so the button says that instead of a count of 0.
    if (choice_.isEmpty()) return l10n().reportsTexts().reportPeopleAll();
    return l10n().reportsTexts().reportPeopleDone() + partSeparator() + shaped(QString::number(choice_.size()));
}
QString PeoplePickerState::noMatchTitle() const { return l10n().receiptsTexts().friendsNoMatchTitle(); }
QString PeoplePickerState::noMatchBody() const { return l10n().receiptsTexts().friendsNoMatchBody(); }

bool PeoplePickerState::isChosen(double userId) const {
    return std::any_of(choice_.begin(), choice_.end(),
                       [userId](const PublicUser& p) { return double(p.id) == userId; });
}

// Looks only through the items the list holds now. For an id that is not among them tap does
// nothing and returns false.
std::optional<PublicUser> PeoplePickerState::personOf(qint64 id) const {
    if (!list_) return std::nullopt;
    // Holds because onContainerReady makes the handle from wizardFriendsProvider; another provider
    // there needs another type here.
    auto* handle = static_cast<PagedListHandleOf<WizardFriendsController>*>(list_);
    for (const auto& f : handle->controller()->state().items)
        if (f->person.id == id) return f->person;
    return std::nullopt;
}

bool PeoplePickerState::tap(double userId) {
    if (const auto person = personOf(qint64(userId))) return tapPerson(*person);
    return false;
}

bool PeoplePickerState::tapPerson(const PublicUser& person) {
    if (!multiple_) {
        // No changed signal here: the true result asks for the sheet to close, and the choice
        // itself is untouched.
        picked_ = person;
        return true;
    }
    // Equals the size of the choice when the person is not in it, which is how the test below
    // tells adding from removing.
    const qsizetype at =
        std::find_if(choice_.begin(), choice_.end(), [&](const PublicUser& p) { return p.id == person.id; }) -
        choice_.begin();
    if (at < choice_.size()) {
        choice_.removeAt(at);
    } else {
        choice_.append(person);
    }
    emit changed();
    return false;
}

void PeoplePickerState::clear() {
    if (choice_.isEmpty()) return;
    choice_.clear();
    emit changed();
}

void PeoplePickerState::search(const QString& text) {
    // A repeated report of the same text does not set the query again.
    if (!list_ || list_->query().search() == text) return;
    fw::detach(list_->setQuery(list_->query().copyWith(text)), "[kivora.reports] people search");
}

QUrl peoplePickerUrl() { return kPeoplePicker; }

QCoro::Task<std::optional<QList<PublicUser>>> pickReportPeople(QObject* context, bool multiple,
                                                               QList<PublicUser> selected) {
    QPointer<QObject> alive(context);
    QPointer<fw::SheetHost> host = fw::rootSheetHost();
    if (!alive || !host) co_return std::nullopt;
    fw::ProviderContainer* container = containerFor(context);
    if (!container) co_return std::nullopt;
    // A child of the asking object, so it takes its texts; it lives until the sheet is done.
    auto* state = new PeoplePickerState(multiple, std::move(selected), context);
    state->setContainer(container);
    // The context can be destroyed while the sheet is open and takes its child state along. This
    // pointer is then null, and the result is none.
    QPointer<PeoplePickerState> held(state);
    const QVariant result =
        co_await host->open(peoplePickerUrl(), {{QStringLiteral("pickerState"), QVariant::fromValue<QObject*>(state)}},
                            fw::SheetHost::Presentation::fullScreen);
    std::optional<QList<PublicUser>> out;
    // With several people allowed, an empty choice is still an answer and differs from none, which
    // stands for a sheet closed without a true result.
    if (held && result.toBool()) {
        if (multiple) out = held->choice();
        else if (held->picked()) out = QList<PublicUser>{*held->picked()};
    }
    // Deferred to the event loop, so handlers of the state that are still running can finish
    // first.
    if (held) held->deleteLater();
    co_return out;
}
