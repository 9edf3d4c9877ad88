#pragma once
// The schedule tab: the installments as the server computed them, each with its due date, amount due, state and
// how it was paid; the dates of the covering payments come from the confirmed payments when they are loaded.
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/debt_models.h"
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"
#include "framework/providers/providers.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

QString installmentStatusLabel(const AppLocalizations& l10n, InstallmentStatus status);
Tone installmentTone(const ThemeData& theme, InstallmentStatus status);
// amount_due minus paid_toward.
Money unpaidAtClose(const Installment& installment);
// The small lines under the pill, in order; payments: the confirmed payments by entry id.
QStringList installmentLines(const AppLocalizations& l10n, AppLanguage language, const Installment& installment,
                             const QHash<QString, Entry>& payments);

struct InstallmentRow {
    Q_GADGET
    QML_VALUE_TYPE(installmentRow)
    Q_PROPERTY(QString seq MEMBER seq FINAL)
    Q_PROPERTY(bool paid MEMBER paid FINAL)
    Q_PROPERTY(QString due MEMBER due FINAL)
    Q_PROPERTY(QString amount MEMBER amount FINAL)
    Q_PROPERTY(QString status MEMBER status FINAL)
    Q_PROPERTY(QColor toneBackground MEMBER toneBackground FINAL)
    Q_PROPERTY(QColor toneForeground MEMBER toneForeground FINAL)
    Q_PROPERTY(QStringList lines MEMBER lines FINAL)
    Q_PROPERTY(bool current MEMBER current FINAL)
    Q_PROPERTY(QString spoken READ spoken FINAL)
public:
    QString seq;
    bool paid = false;
    QString due;
    QString amount;
    QString status;
    QColor toneBackground, toneForeground;
    QStringList lines;
    bool current = false;
    // The row's texts in reading order, as one fact for screen readers.
    QString spoken() const {
        QStringList parts{due, amount, status};
        parts << lines;
        parts.removeAll(QString());
        return parts.join(QStringLiteral(". "));
    }
    bool operator==(const InstallmentRow&) const = default;
};

class ScheduleViewModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the detail screen")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed FINAL)
    Q_PROPERTY(bool carryNote READ carryNote NOTIFY changed FINAL)
    Q_PROPERTY(QString carryText READ carryText NOTIFY changed FINAL)
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool errorOffline READ errorOffline NOTIFY changed FINAL)
public:
    enum class Phase { Skeleton, Failed, Rows };
    Q_ENUM(Phase)

    explicit ScheduleViewModel(QObject* parent = nullptr);
    // Starts watching once there is a container; an empty id stops.
    void setDebtId(const QString& id);

    Phase phase() const;
    bool carryNote() const;
    QString carryText() const;
    int count() const { return int(rows_.size()); }
    Q_INVOKABLE InstallmentRow row(int index) const;
    QString errorTitle() const;
    QString errorMessage() const;
    bool errorOffline() const;
    Q_INVOKABLE void retry();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void start();
    void update();

    QString debtId_;
    QString startedFor_;
    fw::AsyncValue<QList<Installment>> installments_;
    QList<Installment> shown_;
    bool hasShown_ = false;
    std::exception_ptr error_;
    QHash<QString, Entry> payments_;
    QList<InstallmentRow> rows_;
};
