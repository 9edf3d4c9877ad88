#pragma once
// The about screen: name, version, the server's description (Markdown, shown only through markup our writer makes),
// the web and social links, the contact channels, the company and the licences; and the licences page.
//   AboutScreen { model: AboutScreenModel {} }
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/records/app_config.h"
#include "app/features/profile/presentation/help_screen.h"

#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppLocalizations;

// The label of a URL: its host without a leading "www.", the whole text when it does not parse, empty when it
// parses without a host.
QString urlLabel(const QString& url);
// The fixed names of the known social types (matched exactly), else the label of the URL.
QString socialTitle(const QString& type, const QString& url);
// The icon of a known social type, a generic link icon for any other.
QString socialIcon(const QString& type);

// The description as blocks of runs. A link run points into `links` by index; a line break is "\n" in a run.
struct AboutRun {
    QString text;
    bool strong = false;
    int link = -1;
    bool operator==(const AboutRun&) const = default;
};
struct AboutBlock {
    enum Kind { heading, paragraph, quote };
    Kind kind = paragraph;
    int level = 0;  // 1 to 3 for a heading
    QList<AboutRun> runs;
    bool operator==(const AboutBlock&) const = default;
};
struct AboutDocument {
    QList<AboutBlock> blocks;
    QStringList links;
    bool operator==(const AboutDocument&) const = default;
};

// GitHub-flavoured Markdown without HTML: headings 1 to 3, paragraphs and quotes; images and their text dropped;
// any other block a paragraph of its text; raw HTML stays text.
AboutDocument aboutBlocks(const QString& markdown);
// The block's text as StyledText made only from escaped runs: <b> for strong, "#<index>" anchors for links, <br>
// for a line break.
QString blockMarkup(const AboutBlock& block);

// How a block of the description is set, as QML reads it (AboutBlockKind.Heading, ...).
namespace AboutBlockKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Heading, Paragraph, Quote };
Q_ENUM_NS(Value)
}  // namespace AboutBlockKind

struct AboutTextBlock {
    Q_GADGET
    QML_VALUE_TYPE(aboutTextBlock)
    Q_PROPERTY(AboutBlockKind::Value kind MEMBER kind FINAL)
    Q_PROPERTY(int level MEMBER level FINAL)
    Q_PROPERTY(QString markup MEMBER markup FINAL)
public:
    AboutBlockKind::Value kind = AboutBlockKind::Paragraph;
    int level = 0;
    QString markup;
    bool operator==(const AboutTextBlock&) const = default;
};

// The tiles of "Follow us": "about-website", then "about-social-<index>" per social link.
QList<LinkTile> followTiles(const AppLocalizations& l10n, const AboutInfo& about);

// "Version {version} ({build})", both shaped and left to right; empty while the version is not known, without the
// brackets when the build has no number of its own.
QString aboutVersionText(const AppLocalizations& l10n, const AppVersion& version,
                         const std::function<QString(const QString&)>& shape);

class AboutScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed FINAL)
    Q_PROPERTY(QList<AboutTextBlock> blocks READ blocks NOTIFY changed FINAL)
    Q_PROPERTY(QList<LinkTile> followTiles READ followTileList NOTIFY changed FINAL)
    Q_PROPERTY(QList<LinkTile> contactTiles READ contactTileList NOTIFY changed FINAL)
    Q_PROPERTY(QString madeBy READ madeBy NOTIFY changed FINAL)
public:
    explicit AboutScreenModel(QObject* parent = nullptr);

    std::optional<AboutInfo> about() const;
    QString versionLine() const;
    // The description read off the window's thread, once per text: the last text read until the current one is.
    AboutDocument document() const { return document_; }
    // The shown text's blocks are read.
    bool documentReady() const;
    QList<AboutTextBlock> blocks() const { return blocks_; }
    QList<LinkTile> followTileList() const;
    QList<LinkTile> contactTileList() const;
    QString madeBy() const;

    Q_INVOKABLE void openFollow(const QString& key);
    Q_INVOKABLE void openContact(const QString& key);
    // An anchor of the description ("#<index>"): opened only for https or http.
    Q_INVOKABLE void openLink(const QString& anchor);
    Q_INVOKABLE void showLicenses();

signals:
    void changed();

protected:
    void onContainerReady() override;

private:
    void follow();
    // The description, or the built-in text without one.
    QString shownText() const;
    void readDocument();

    QString language_;
    AboutDocument document_;
    QList<AboutTextBlock> blocks_;
    std::optional<QString> documentText_;
    std::optional<QString> readingText_;
    QFutureWatcher<AboutDocument> reading_;
};

struct LicenseRow {
    Q_GADGET
    QML_VALUE_TYPE(licenseRow)
    Q_PROPERTY(QString package MEMBER package FINAL)
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)
public:
    QString package;
    int count = 0;  // its licences, for the stock "1 license" line
    QString text;
    bool operator==(const LicenseRow&) const = default;
};

// The licences page: the app's name and version, then one entry per package (its licences joined).
class LicensesScreenModel : public L10nViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed FINAL)
    Q_PROPERTY(QList<LicenseRow> entries READ entries NOTIFY changed FINAL)
public:
    explicit LicensesScreenModel(QObject* parent = nullptr);
    QString versionLine() const;
    QList<LicenseRow> entries() const;

signals:
    void changed();

protected:
    void onContainerReady() override { emit changed(); }
};
