#pragma once

#include <memory>

class QTranslator;

namespace veska::ui {

// The windows' language: 1 Portuguese (the source texts), 2 Spanish, 3 English. Switching
// installs the Qt translation of that language (built from i18n/*.ts at build time), and
// Qt sends every window a LanguageChange event so it sets its texts again.
class LanguageDispatcher {
public:
    LanguageDispatcher();
    ~LanguageDispatcher();
    int activeLanguage() const { return active_; }
    // A number outside 1..3 selects Portuguese.
    void setActiveLanguage(int language);

private:
    int active_ = 1;
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace veska::ui
