#pragma once
// The common questions (the server's, grouped by category, or the six built into the catalog) and the
// contact-support sheet with the configuration's WhatsApp number and e-mail address.
//   HelpScreen { model: HelpScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/app_config.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <utility>

class AppLocalizations;

struct HelpSection {
    std::optional<QString> title;
    QList<std::pair<QString, QString>> pairs;  // question, answer
    bool operator==(const HelpSection&) const = default;
};

// The six built-in questions with their answers, in order.
QList<std::pair<QString, QString>> helpQuestions(const AppLocalizations& l10n);
// The FAQ grouped by category (groups in order of first appearance, entries in list order, texts shaped), or one
// untitled section of the built-in questions when the list is missing or empty.
QList<HelpSection> helpSections(const AppLocalizations& l10n, const std::optional<QList<FaqEntry>>& faq,
                                const std::function<QString(const QString&)>& shape = {});

// One question card, or a section's heading (`heading` true: only `question` holds its text).
struct HelpRow {
    Q_GADGET
    QML_VALUE_TYPE(helpRow)
    Q_PROPERTY(bool heading MEMBER heading FINAL)
    Q_PROPERTY(QString question MEMBER question FINAL)
    Q_PROPERTY(QString answer MEMBER answer FINAL)
    Q_PROPERTY(QString key MEMBER key FINAL)
public:
    bool heading = false;
    QString question;
    QString answer;
    QString key;
    bool operator==(const HelpRow&) const = default;
};

class HelpScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A heading only where two or more sections show, then its cards.
    Q_PROPERTY(QList<HelpRow> rows READ rowList NOTIFY changed FINAL)
public:
    explicit HelpScreenModel(QObject* parent = nullptr);
    QList<HelpRow> rowList() const;
    Q_INVOKABLE QCoro::QmlTask contactSupport();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void follow();
    QString language_;
};

// A tile that opens a link: a contact channel ("contact-whatsapp", "contact-email") or a page to follow.
struct LinkTile {
    Q_GADGET
    QML_VALUE_TYPE(linkTile)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString glyph MEMBER glyph FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
public:
    QString key;
    QString glyph;
    QString title;
    QString subtitle;
    bool operator==(const LinkTile&) const = default;
};

// The WhatsApp tile when there is a number, then the e-mail tile when there is an address.
QList<LinkTile> contactTiles(const AppLocalizations& l10n, const SupportContacts& contacts);
// Opens the tile's channel through Links (WhatsApp's chat link or a mail link).
void openContact(QObject* context, const SupportContacts& contacts, const QString& key);

// The contact-support sheet's content, following the remote configuration.
class ContactSupportModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(QList<LinkTile> tiles READ tiles NOTIFY changed FINAL)
public:
    explicit ContactSupportModel(QObject* parent = nullptr);
    SupportContacts contacts() const;
    QString message() const;
    QList<LinkTile> tiles() const;
    // The sheet stays open.
    Q_INVOKABLE void open(const QString& key);

signals:
    void changed();

protected:
    void onContainerReady() override;
};

// Opens the sheet; ends when it closes.
QCoro::Task<void> showContactSupport(QObject* context);
