// The plug-in's edge: the five operations the host calls, with C linkage, and the load
// block that runs when the host loads the library.
#include <cstdint>

#include "forms/search_dialog.h"
#include "host/library.h"

extern "C" {

void DBSync(std::int32_t, std::intptr_t handle, std::int32_t) {
    veska::host::dbSync(handle);
}

void Ex_F_ImpressaoEtiquetasLogin(std::int32_t, std::uint8_t modal) {
    veska::host::abreJanela("Login", modal != 0);
}

void Ex_F_PreEtiqueta(std::int32_t, std::uint8_t modal) {
    veska::host::abreJanela("Pré Etiqueta", modal != 0);
}

void Ex_F_ProducaoAutomatizada(std::int32_t, std::uint8_t modal) {
    veska::host::abreJanela("Produção Automática - Asuan", modal != 0);
}

void LibExit() {
    veska::host::libExit();
}
}

namespace {
__attribute__((constructor)) void loadBlock() {
    veska::host::carregaBiblioteca();
}
}  // namespace
