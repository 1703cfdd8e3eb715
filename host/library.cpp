/*
 * Creates, connects and frees the objects that the whole library shares, all reached through the
 * single Library that library() returns. carregaBiblioteca has to run before dbSync, which uses
 * the error window and the data module without testing them for null. dbSync then hands the host's
 * connection to Database1 and picks the language, and libExit frees the windows and the data
 * module.
 */
#include "library.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>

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
    // QApplication keeps using argc and argv for as long as it lives, so they are static rather
    // than locals of this call.
    static int argc = 1;
    static char name[] = "veska_etiquetas";
    static char* argv[] = {name, nullptr};
    ownApplication = std::make_unique<QApplication>(argc, argv);
}

}  // namespace

Library& library() {
    static Library state;
    return state;
}

void carregaBiblioteca(const std::function<void(Library&)>& criaPesquisas) {
    ensureApplication();
    if (criaPesquisas) criaPesquisas(library());
    library().F_Erro = new TF_Erro();
    library().DataModule_Library = new TDataModule_Library();
    // Reads the current settings first so that everything but the short date format stays as it
    // was.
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
    // The parameters lie in a database table, so the handle is adopted once to read them, then
    // closed and adopted again with them in place.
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

namespace {
// The variable is cleared before the object is freed, as every library-wide object is.
template <typename T>
void libera(T*& variavel) {
    // The reference makes the shared field itself null, so a second libExit finds nothing to
    // delete.
    T* objeto = variavel;
    variavel = nullptr;
    delete objeto;
}
}  // namespace

void libExit() {
    auto& state = library();
    libera(state.F_PesquisaGlobal);
    libera(state.F_PesquisaGlobal2);
    libera(state.F_PesquisaGlobal5);
    libera(state.F_PesquisaGlobal5Report);
    libera(state.F_Erro);
    libera(state.DataModule_Library);
    ui::setUnhandledErrorHandler(nullptr);
}
}  // namespace veska::host
