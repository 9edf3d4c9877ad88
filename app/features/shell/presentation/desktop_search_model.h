#pragma once
// The desktop search box: reports its text 300 ms after the last keystroke (at once when cleared), searches debts
// and people at the same time from 2 characters, and shows up to 5 of each. One side failing leaves the other's
// results; both failing shows an error instead of "Nothing found".
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/registry/shell_sources.h"
#include "app/features/shell/presentation/row_list_model.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/providers.h"
#include "framework/providers/view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The panel's rows are the debts, then the people; the keyboard moves a highlight over both and Enter opens it.
class DesktopSearchModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query NOTIFY changed FINAL)
    Q_PROPERTY(bool panelShown READ panelShown NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY changed FINAL)
    // Rows: id, title, subtitle, spokenName (the title, then the subtitle).
    Q_PROPERTY(RowListModel* debts READ debts CONSTANT FINAL)
    // Rows: username, name, initial (the avatar's letter), avatarUrl, isBusiness.
    Q_PROPERTY(RowListModel* people READ people CONSTANT FINAL)
    // The error or "Nothing found" line; empty while neither shows.
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    // The highlighted row over debts then people, -1 for none.
    Q_PROPERTY(int highlighted READ highlighted NOTIFY changed FINAL)
public:
    explicit DesktopSearchModel(QObject* parent = nullptr);

    QString query() const { return query_; }
    bool panelShown() const { return panelShown_; }
    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    bool empty() const { return !loading_ && !failed_ && debts_->count() == 0 && people_->count() == 0; }
    RowListModel* debts() const { return debts_; }
    RowListModel* people() const { return people_; }
    QString message() const;
    int highlighted() const { return highlighted_; }

    // Every keystroke; the text counts 300 ms after the last one.
    Q_INVOKABLE void textEdited(const QString& text);
    // The clear button: at once.
    Q_INVOKABLE void cleared();
    // A click outside: the panel hides, the text stays.
    Q_INVOKABLE void hidePanel();
    // Escape or a chosen result: hide the panel and empty the query.
    Q_INVOKABLE void close();
    // Arrow keys: the next or previous row, stopping at the ends; from none, Down takes the first row and Up the last.
    Q_INVOKABLE void moveHighlight(int step);
    // Enter or a click on a row: its page (the debt, or the person's profile), then the panel closes. False when
    // there is no such row.
    Q_INVOKABLE bool open(int row);
    Q_INVOKABLE bool openHighlighted() { return open(highlighted_); }

signals:
    void changed();

private:
    void changedTo(const QString& text);
    QCoro::Task<void> search(QString query);

    fw::AppTimer debounce_;
    QString pending_;
    QString query_;
    bool panelShown_ = false, loading_ = false, failed_ = false;
    int highlighted_ = -1;
    RowListModel* debts_;
    RowListModel* people_;
};
