#include "library.h"

#include <QApplication>
#include <QCoreApplication>

#include "host/data_module.h"
#include "host/error_window.h"
#include "host/session_helpers.h"
#include "platform/db/format_settings.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"

namespace veska::host {
namespace {

// The library's own application object, when its host has none.
std::unique_ptr<QApplication> ownApplication;

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "veska_etiquetas";
    static char* argv[] = {name, nullptr};
    ownApplication = std::make_unique<QApplication>(argc, argv);
}

int languageOf(const std::string& text) {
    try {
        return static_cast<int>(db::Variant(text).toInt());
    } catch (const std::invalid_argument&) {
        return 1;
    }
}

}  // namespace

Library& library() {
    static Library state;
    return state;
}

void carregaBiblioteca() {
    ensureApplication();
    library().F_Erro = new TF_Erro();
    library().DataModule_Library = new TDataModule_Library();
    auto settings = db::formatSettings();
    settings.shortDateFormat = "dd/mm/yyyy";
    db::setFormatSettings(settings);
}

void dbSync(db::ConnectionHandle handle) {
    ensureApplication();
    TF_Erro* erro = library().F_Erro;
    ui::setUnhandledErrorHandler([erro](const std::exception& e) { erro->Translate(e); });
    auto& dm = *library().DataModule_Library;
    dm.Database1.closeDatasets();
    dm.Database1.close();
    dm.Database1.adoptHandle(handle);
    const std::string parametros = LeParametrosSessaoBDE();
    dm.Database1.close();
    dm.Database1.setParams(parametros);
    dm.Database1.adoptHandle(handle);
    dm.siLangDispatcher_Main.setActiveLanguage(languageOf(dm.Database1.param("LANGUAGE")));
}

void abreJanela(const char* janela, bool) {
    // The station, pre-label and automated-line windows are not part of this build yet:
    // say so instead of opening anything.
    ui::dialogs().messageBox(
        ui::MessageKind::Information, QCoreApplication::translate("veska", janela),
        QCoreApplication::translate("veska", "Esta janela ainda não está disponível nesta versão."),
        ui::Ok);
}

void libExit() {
    auto& state = library();
    TF_Erro* erro = state.F_Erro;
    state.F_Erro = nullptr;
    delete erro;
    TDataModule_Library* dm = state.DataModule_Library;
    state.DataModule_Library = nullptr;
    delete dm;
    ui::setUnhandledErrorHandler(nullptr);
}

}  // namespace veska::host
