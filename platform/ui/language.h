#pragma once

#include <memory>

class QTranslator;

namespace veska::ui {

// The windows' language: 1 Portuguese (the source texts), 2 Spanish, 3 English. Switching
// installs the Qt translation of that language (built from i18n/*.ts at build time), and
// Qt sends every window a LanguageChange event so it sets its texts again.
//
// Every text of the library is translated in the one context "veska", whatever the window:
//     QCoreApplication::translate("veska", "Mensagem")
// (QT_TRANSLATE_NOOP("veska", ...) for texts kept in tables), never with a class's own tr(),
// whose context is the class name. Write the Portuguese text exactly as the operator sees it
// and add its Spanish and English to i18n/veska_es.ts and i18n/veska_en.ts under
// <context><name>veska</name>. A window sets its translated texts in one method that it calls
// when built and again from changeEvent() on QEvent::LanguageChange. Switch on the window thread.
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
