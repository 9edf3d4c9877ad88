/*
 * Fetches the configuration and the three text resources and turns their JSON into records. Each
 * text call returns the parsed value together with the raw JSON, so a caller can store the raw
 * form and later run the same static parser on it. The parsers differ in strictness: a malformed
 * FAQ list is reported as a failure, while malformed onboarding data shrinks to empty texts.
 */
#include "app/features/app_config/data/app_config_repository.h"

QCoro::Task<AppConfig> AppConfigRepository::fetch() {
    auto response = co_await api_->get<AppConfig>(QStringLiteral("/app/config"), Decode::object(&AppConfig::fromJson));
    co_return response.data;
}

QCoro::Task<std::pair<AboutInfo, Json>> AppConfigRepository::about() {
    auto response = co_await api_->get<std::pair<AboutInfo, Json>>(
        QStringLiteral("/app/about"), [](const std::optional<Json>& data) {
            // Parsing runs inside the decoder, so a parser's exception surfaces from the get call
            // like any other failed request.
            Json raw = Decode::map()(data);
            return std::pair<AboutInfo, Json>(parseAbout(raw), raw);
        });
    co_return response.data;
}

QCoro::Task<std::pair<QList<FaqEntry>, Json>> AppConfigRepository::faq() {
    auto response = co_await api_->get<std::pair<QList<FaqEntry>, Json>>(
        QStringLiteral("/app/faq"), [](const std::optional<Json>& data) {
            Json raw = Decode::map()(data);
            return std::pair<QList<FaqEntry>, Json>(parseFaq(raw), raw);
        });
    co_return response.data;
}

QCoro::Task<std::pair<QList<OnboardingText>, Json>> AppConfigRepository::onboarding() {
    auto response = co_await api_->get<std::pair<QList<OnboardingText>, Json>>(
        QStringLiteral("/app/onboarding"), [](const std::optional<Json>& data) {
            Json raw = Decode::map()(data);
            return std::pair<QList<OnboardingText>, Json>(parseOnboarding(raw), raw);
        });
    co_return response.data;
}

AboutInfo AppConfigRepository::parseAbout(const Json& data) { return AboutInfo::fromJson(JsonReader(data, "$.data")); }

QList<FaqEntry> AppConfigRepository::parseFaq(const Json& data) {
    JsonReader r(data, QStringLiteral("$.data"));
    QList<FaqEntry> out;
    auto items = r.optValue("items");
    if (!items) return out;
    if (!items->is_array()) r.fail("items", QStringLiteral("expected a list"));
    int i = 0;
    for (const auto& e : *items) {
        // The index advances before non-objects are skipped, so a path names the position in the
        // server's list: after a stray string at 0, the next entry is still items[1].
        const QString path = r.pathOf("items") + QStringLiteral("[%1]").arg(i++);
        if (!e.is_object()) continue;
        JsonReader item(e, path);
        auto id = item.optValue("id");
        if (!id || !id->is_number()) item.fail("id", QStringLiteral("expected a number"));
        item.optText("category");
        out.append({item.optText("category_label").value_or(QString()), item.optText("question").value_or(QString()),
                    item.optText("answer").value_or(QString())});
    }
    return out;
}

QList<OnboardingText> AppConfigRepository::parseOnboarding(const Json& data) {
    JsonReader r(data, QStringLiteral("$.data"));
    QList<OnboardingText> out;
    auto slides = r.optValue("slides");
    // Missing or misshapen slides mean no onboarding texts, not a failure.
    if (!slides || !slides->is_array()) return out;
    auto textOf = [](const Json& slide, const char* key) -> std::optional<QString> {
        auto it = slide.find(key);
        if (it == slide.end() || !it->is_string()) return std::nullopt;
        QString t = QString::fromStdString(it->get<std::string>());
        // Blank text counts as absent: "  " gives nullopt, while " Hi " is kept with its spaces.
        if (t.trimmed().isEmpty()) return std::nullopt;
        return t;  // as sent, not trimmed
    };
    for (const auto& e : *slides) {
        if (!e.is_object()) {
            // An empty record holds the place, so later slides keep their index: with a number at
            // position 1, the third slide stays at 2.
            out.append(OnboardingText{});
            continue;
        }
        out.append({textOf(e, "title"), textOf(e, "body")});
    }
    return out;
}

const fw::Provider<std::shared_ptr<AppConfigRepository>> appConfigRepositoryProvider(
    "appConfigRepositoryProvider",
    [](fw::Ref& ref) { return std::make_shared<AppConfigRepository>(ref.watch(apiClientProvider)); });
