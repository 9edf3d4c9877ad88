#pragma once
// The server's remote configuration and the texts it serves for the about, help and onboarding pages.
#include "app/core/network/json_reader.h"

#include <QList>
#include <QMap>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

using Json = nlohmann::ordered_json;

struct Maintenance {
    bool enabled = false;
    std::optional<QString> message;
    bool operator==(const Maintenance&) const = default;
    static Maintenance fromJson(const JsonReader& r);
    Json toJson() const;
};

struct VersionRange {
    std::optional<QString> min;
    std::optional<QString> latest;
    bool operator==(const VersionRange&) const = default;
    static VersionRange fromJson(const JsonReader& r);
    Json toJson() const;
};

struct SupportContacts {
    std::optional<QString> whatsapp;
    std::optional<QString> email;
    bool operator==(const SupportContacts&) const = default;
    static SupportContacts fromJson(const JsonReader& r);
    Json toJson() const;
};

struct LegalLinks {
    std::optional<QString> termsUrl;
    std::optional<QString> privacyUrl;
    bool operator==(const LegalLinks&) const = default;
    static LegalLinks fromJson(const JsonReader& r);
    Json toJson() const;
};

// Every switch is on unless the server turns it off.
struct AppFeatures {
    bool registration = true;
    bool emailSignup = true;
    bool phoneSignup = true;
    bool google = true;
    bool apple = true;
    bool whatsappOtp = true;
    bool smsOtp = true;
    bool emailCodeSignin = true;
    bool operator==(const AppFeatures&) const = default;
    static AppFeatures fromJson(const JsonReader& r);
    Json toJson() const;
};

// A missing or null part takes its default; a value of the wrong type anywhere fails the whole answer.
struct AppConfig {
    Maintenance maintenance;
    QMap<QString, VersionRange> versions;  // platform name -> range
    SupportContacts support;
    LegalLinks legal;
    AppFeatures features;
    bool operator==(const AppConfig&) const = default;
    static AppConfig fromJson(const JsonReader& r);
    Json toJson() const;
};

struct SocialLink {
    QString type;
    QString url;
    bool operator==(const SocialLink&) const = default;
};

// Lenient: texts are kept only when they are non-blank texts (trimmed); unusable social links are skipped.
struct AboutInfo {
    // Markdown; a longer text is cut at its last line break within the limit (the Markdown reader's cost grows
    // faster than the text, and no about page needs more).
    static constexpr qsizetype kDescriptionLimit = 16 * 1024;
    std::optional<QString> description;
    std::optional<QString> website;
    QList<SocialLink> social;
    std::optional<QString> company;
    SupportContacts support;
    bool operator==(const AboutInfo&) const = default;
    static AboutInfo fromJson(const JsonReader& r);
    Json toJson() const;
};

struct FaqEntry {
    QString categoryLabel;
    QString question;
    QString answer;
    bool operator==(const FaqEntry&) const = default;
};

struct OnboardingText {
    std::optional<QString> title;
    std::optional<QString> body;
    bool operator==(const OnboardingText&) const = default;
};

// The running application's version and build number.
struct AppVersion {
    QString version;
    QString build;
    bool operator==(const AppVersion&) const = default;
};
