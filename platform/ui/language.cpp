/*
 * Changes the application's language by swapping one Qt translator for another. The dispatcher
 * owns the installed translator and takes it out of the application before letting it go.
 * Portuguese is the state with no translator at all.
 */
#include "platform/ui/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <stdexcept>

namespace veska::ui {

namespace {

constexpr int kPortuguese = 1;

// Portuguese is the source text and has no translation file.
const char* translationFile(int language) {
    switch (language) {
        case 2:
            return ":/i18n/veska_es.qm";
        case 3:
            return ":/i18n/veska_en.qm";
        default:
            return nullptr;
    }
}

std::unique_ptr<QTranslator> loadTranslator(int language) {
    const char* file = translationFile(language);
    if (file == nullptr) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(file))) {
        throw std::runtime_error(std::string("Translation not found: ") + file);
    }
    return translator;
}

}  // namespace

LanguageDispatcher::LanguageDispatcher() = default;

LanguageDispatcher::~LanguageDispatcher() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

void LanguageDispatcher::setActiveLanguage(int language) {
    if (language < 1 || language > 3) language = kPortuguese;
    // Loaded before anything is changed: if the file cannot be loaded, the exception leaves the
    // previous language in place.
    auto next = loadTranslator(language);
    // Going from 3 to 1 installs nothing new; this removal is what brings the Portuguese texts
    // back.
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_ = std::move(next);
    if (translator_) QCoreApplication::installTranslator(translator_.get());
    active_ = language;
}

}  // namespace veska::ui
