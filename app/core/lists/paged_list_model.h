#pragma once
// A list model for QML over a paged list's state: rows are the state's shared records, and each new state is
// turned into the smallest row-level change (patched rows, appended pages, removed or restored rows), so views
// keep their scroll position and delegates.
#include "app/core/lists/paged_controller.h"
#include "app/core/lists/paged_state.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <functional>

class PagedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY stateChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorCode READ errorCode NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString loadMoreErrorCode READ loadMoreErrorCode NOTIFY stateChanged FINAL)

public:
    enum Status { Loading, Ready, Error, Idle };
    Q_ENUM(Status)

    using QAbstractListModel::QAbstractListModel;

    Status status() const { return status_; }
    int count() const { return rowCount(); }
    bool hasMore() const { return hasMore_; }
    bool loadingMore() const { return loadingMore_; }
    bool refreshing() const { return refreshing_; }
    QString errorCode() const { return errorCode_; }
    QString loadMoreErrorCode() const { return loadMoreErrorCode_; }

    // Drops every row's computed values and tells the views: the texts' language or the theme changed.
    virtual void invalidateValues() = 0;

signals:
    void stateChanged();
    void countChanged();

protected:
    template <typename T>
    void takeFlags(const PagedState<T>& s) {
        const Status status = s.status == PagedStatus::loading ? Loading
                              : s.status == PagedStatus::ready ? Ready
                              : s.status == PagedStatus::error ? Error
                                                               : Idle;
        const QString error = s.error ? s.error->code() : QString();
        const QString moreError = s.loadMoreError ? s.loadMoreError->code() : QString();
        if (status == status_ && s.hasMore == hasMore_ && s.loadingMore == loadingMore_ &&
            s.refreshing == refreshing_ && error == errorCode_ && moreError == loadMoreErrorCode_)
            return;
        status_ = status;
        hasMore_ = s.hasMore;
        loadingMore_ = s.loadingMore;
        refreshing_ = s.refreshing;
        errorCode_ = error;
        loadMoreErrorCode_ = moreError;
        emit stateChanged();
    }

private:
    Status status_ = Loading;
    bool hasMore_ = false;
    bool loadingMore_ = false;
    bool refreshing_ = false;
    QString errorCode_;
    QString loadMoreErrorCode_;
};

// A row's role values are computed together the first time a view reads the row, and kept (for the most recently
// computed rows) until the row changes or the model tells of a change to it (dataChanged, from anyone): a
// delegate's bindings read the same roles many times. Roles that read the rows beside a row (a heading that
// compares with the row before) use NeighbourValues: the kept values then also drop when a neighbour changes, and
// the rows beside a changed, inserted or removed run are announced as changed.
template <typename T>
class PagedRowsModel : public PagedListModel {
public:
    using Ptr = std::shared_ptr<const T>;
    using RoleData = std::function<QVariant(const T& row, int role)>;
    // Every role's value of a row at once, for rows whose roles share their work.
    using RowValues = std::function<QHash<int, QVariant>(const T& row)>;
    // The same with the rows before and after it in the loaded list (null at either end).
    using NeighbourValues = std::function<QHash<int, QVariant>(const T& row, const T* before, const T* after)>;
    static constexpr int kKeptRows = 512;

    PagedRowsModel(QHash<int, QByteArray> roles, RoleData roleData, QObject* parent = nullptr)
        : PagedListModel(parent), roles_(std::move(roles)) {
        neighbourValues_ = [roleData = std::move(roleData), roles = roles_.keys()](const T& row, const T*, const T*) {
            QHash<int, QVariant> values;
            values.reserve(roles.size());
            for (int role : roles) values.insert(role, roleData(row, role));
            return values;
        };
        forgetOnChange();
    }
    PagedRowsModel(QHash<int, QByteArray> roles, RowValues rowValues, QObject* parent = nullptr)
        : PagedListModel(parent), roles_(std::move(roles)) {
        neighbourValues_ = [rowValues = std::move(rowValues)](const T& row, const T*, const T*) {
            return rowValues(row);
        };
        forgetOnChange();
    }
    PagedRowsModel(QHash<int, QByteArray> roles, NeighbourValues values, QObject* parent = nullptr)
        : PagedListModel(parent), roles_(std::move(roles)), neighbourValues_(std::move(values)), neighbours_(true) {
        forgetOnChange();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size()) return {};
        return valuesOf(index.row()).value(role);
    }
    QHash<int, QByteArray> roleNames() const override { return roles_; }

    void invalidateValues() override {
        if (!rows_.isEmpty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
    }

    const QList<Ptr>& rows() const { return rows_; }
    Ptr rowAt(int row) const { return row >= 0 && row < rows_.size() ? rows_.at(row) : Ptr(); }

    // Shows the controller's state now and follows every later one.
    void follow(PagedController<T>& controller) {
        setState(controller.state());
        subscription_ = controller.listen([this](const PagedState<T>&, const PagedState<T>& next) { setState(next); });
    }
    void unfollow() { subscription_.reset(); }

    void setState(const PagedState<T>& state) {
        const int before = int(rows_.size());
        applyRows(state.items);
        takeFlags(state);
        if (before != rows_.size()) emit countChanged();
    }

private:
    // Connected first, so the kept values are gone before any view reads the changed rows again.
    void forgetOnChange() {
        connect(this, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
            if (to.row() - from.row() + 1 >= kept_.size()) {
                kept_.clear();
                keptOrder_.clear();
                return;
            }
            for (int i = from.row(); i <= to.row() && i < rows_.size(); ++i) {
                if (kept_.remove(rows_.at(i).get())) keptOrder_.removeOne(rows_.at(i).get());
            }
        });
    }

    // Kept by the row's record: a patched row is a new record, so its values are computed anew; with neighbours,
    // also when the row before or after it is another record.
    const QHash<int, QVariant>& valuesOf(int i) const {
        const Ptr& row = rows_.at(i);
        const Ptr before = neighbours_ && i > 0 ? rows_.at(i - 1) : Ptr();
        const Ptr after = neighbours_ && i + 1 < rows_.size() ? rows_.at(i + 1) : Ptr();
        auto it = kept_.find(row.get());
        if (it != kept_.end() && it->row == row && it->before == before && it->after == after) return it->values;
        if (it == kept_.end() && kept_.size() >= kKeptRows) {
            kept_.remove(keptOrder_.first());
            keptOrder_.removeFirst();
        }
        if (it == kept_.end()) keptOrder_.append(row.get());
        Kept& entry = kept_[row.get()];
        entry.row = row;
        entry.before = before;
        entry.after = after;
        entry.values = neighbourValues_(*row, before.get(), after.get());
        return entry.values;
    }

    void applyRows(const QList<Ptr>& next) {
        const QList<Ptr>& prev = rows_;
        if (prev.size() == next.size()) {
            // Same length: patched rows change in place.
            for (int i = 0; i < next.size();) {
                if (prev.at(i) == next.at(i)) {
                    ++i;
                    continue;
                }
                int end = i;
                while (end + 1 < next.size() && prev.at(end + 1) != next.at(end + 1)) ++end;
                for (int k = i; k <= end; ++k) rows_[k] = next.at(k);
                emit dataChanged(index(neighbours_ ? std::max(0, i - 1) : i),
                                 index(neighbours_ ? std::min(int(rows_.size()) - 1, end + 1) : end));
                i = end + 1;
            }
            return;
        }
        if (next.size() > prev.size()) {
            if (const auto added = extraPositions(prev, next)) {
                for (const auto& [from, to] : runs(*added)) {
                    beginInsertRows({}, from, to);
                    for (int k = from; k <= to; ++k) rows_.insert(k, next.at(k));
                    endInsertRows();
                    announceBeside(from - 1);
                    announceBeside(to + 1);
                }
                return;
            }
        } else if (const auto dropped = extraPositions(next, prev)) {
            const auto spans = runs(*dropped);
            for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
                beginRemoveRows({}, it->first, it->second);
                rows_.remove(it->first, it->second - it->first + 1);
                endRemoveRows();
                announceBeside(it->first - 1);
                announceBeside(it->first);
            }
            return;
        }
        beginResetModel();
        rows_ = next;
        endResetModel();
    }

    // A neighbour of a changed run reads its roles again.
    void announceBeside(int row) {
        if (neighbours_ && row >= 0 && row < rows_.size()) emit dataChanged(index(row), index(row));
    }

    // Positions in `longer` of the rows that are not in `shorter`, when `shorter` is `longer` with some rows
    // left out (same order, same objects); none otherwise.
    static std::optional<QList<int>> extraPositions(const QList<Ptr>& shorter, const QList<Ptr>& longer) {
        QList<int> extra;
        int i = 0;
        for (int j = 0; j < longer.size(); ++j) {
            if (i < shorter.size() && shorter.at(i) == longer.at(j)) ++i;
            else extra.append(j);
        }
        if (i != shorter.size()) return std::nullopt;
        return extra;
    }

    static QList<std::pair<int, int>> runs(const QList<int>& positions) {
        QList<std::pair<int, int>> out;
        for (int p : positions) {
            if (!out.isEmpty() && out.last().second + 1 == p) out.last().second = p;
            else out.append({p, p});
        }
        return out;
    }

    struct Kept {
        Ptr row;  // holds the record, so its address names no other row while kept
        Ptr before, after;
        QHash<int, QVariant> values;
    };

    QHash<int, QByteArray> roles_;
    NeighbourValues neighbourValues_;
    bool neighbours_ = false;
    QList<Ptr> rows_;
    mutable QHash<const T*, Kept> kept_;
    mutable QList<const T*> keptOrder_;  // oldest first
    EntityCacheSubscription subscription_;
};
