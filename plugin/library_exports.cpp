// The plug-in's edge: the five operations the host calls, with C linkage, and the load
// block that runs when the host loads the library.
#include <cstdint>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include "automation/automated_window.h"
#include "forms/search_dialog.h"
#include "host/library.h"
#include "host/library_window.h"
#include "labels/label_engine.h"
#include "platform/ui/guard.h"
#include "prelabels/pre_etiqueta.h"
#include "prelabels/print_run.h"
#include "station/login_window.h"

namespace {
// The windows last opened; a modal one is freed when it closes, one opened without the
// modal flag lives on after the call and LibExit frees it.
QPointer<veska::station::TF_ImpressaoEtiquetasLogin> F_ImpressaoEtiquetasLogin;
QPointer<veska::prelabels::TF_PreEtiqueta> F_PreEtiqueta;
QPointer<veska::automation::TF_ProducaoAutomatizada> F_ProducaoAutomatizada;
}  // namespace

extern "C" {

void DBSync(std::int32_t, std::intptr_t handle, std::int32_t) {
    veska::host::dbSync(handle);
}

void Ex_F_ImpressaoEtiquetasLogin(std::int32_t, std::uint8_t modal) {
    veska::ui::guarded([modal] {
        F_ImpressaoEtiquetasLogin = new veska::station::TF_ImpressaoEtiquetasLogin();
        veska::host::ShowLibraryWindow(F_ImpressaoEtiquetasLogin, modal != 0);
    })();
}

void Ex_F_PreEtiqueta(std::int32_t, std::uint8_t modal) {
    veska::ui::guarded([modal] {
        F_PreEtiqueta = new veska::prelabels::TF_PreEtiqueta();
        veska::host::ShowLibraryWindow(F_PreEtiqueta, modal != 0);
    })();
}

void Ex_F_ProducaoAutomatizada(std::int32_t, std::uint8_t modal) {
    veska::ui::guarded([modal] {
        F_ProducaoAutomatizada = new veska::automation::TF_ProducaoAutomatizada();
        veska::host::ShowLibraryWindow(F_ProducaoAutomatizada, modal != 0);
    })();
}

void LibExit() {
    // The automated window's reading thread is stopped and joined before anything else.
    delete F_ProducaoAutomatizada.data();
    // Steps its threads queued hold code of this library: run them while it is loaded.
    QCoreApplication::sendPostedEvents();
    // A print run or a label job still running would outlive the code it runs; their
    // window-thread steps keep being served while we wait.
    while (veska::prelabels::ImpressaoEmSerie::emAndamento() > 0 ||
           veska::labels::TGeraEtiquetaTesteira::trabalhosEmAndamento() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    // A window left open must not outlive the code of its class.
    delete F_ImpressaoEtiquetasLogin.data();
    delete F_PreEtiqueta.data();
    veska::host::libExit();
}
}

namespace {

// The shared search windows, in the library's order; they belong to the form templates, so
// the edge creates them for the host layer.
void criaPesquisas(veska::host::Library& biblioteca) {
    using namespace veska::forms;
    biblioteca.F_PesquisaGlobal = new TF_PesquisaGlobal();
    biblioteca.F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    biblioteca.F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    biblioteca.F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
}

__attribute__((constructor)) void loadBlock() {
    veska::host::carregaBiblioteca(criaPesquisas);
}

}  // namespace
