#pragma once
// Qt's own windows (the file and print dialogs, their message boxes) in the app's language: Qt's translations for
// Arabic, read from the system's Qt translations folder, and our own texts for Kurdish, which Qt has none for.
// The application's layout direction follows, so those dialogs read right to left too.
#include "app/core/l10n/app_language.h"
#include "framework/providers/providers.h"

#include <QString>
#include <memory>
#include <vector>

class QTranslator;

class QtTranslations {
public:
    // folder: where qtbase_<language>.qm lies (Qt's translations folder unless named).
    explicit QtTranslations(QString folder = {});
    ~QtTranslations();  // takes its translators away again
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Replaces the translators of the previous language. A missing Qt translation leaves Qt's English texts
    // (logged); the direction is set all the same.
    void apply(AppLanguage language);

private:
    QString folder_;
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

// Keeps QtTranslations in step with the language setting of a container for as long as it lives.
class QtTranslationsBinding {
public:
    explicit QtTranslationsBinding(fw::ProviderContainer& container, QString folder = {});

private:
    QtTranslations translations_;
    fw::Subscription language_;
};
