#pragma once

#include <cstdint>
#include <memory>

#include "platform/db/session.h"

class QWidget;

namespace veska::host {

class TF_Erro;
class TDataModule_Library;

// The library-wide objects, created at load and freed by LibExit.
struct Library {
    TF_Erro* F_Erro = nullptr;
    TDataModule_Library* DataModule_Library = nullptr;
};
Library& library();

// The load block: adopts the host's QApplication or creates one, creates the error window
// and the data module, and sets the short date format.
void carregaBiblioteca();
// The steps of the exports, in the system's order.
void dbSync(db::ConnectionHandle handle);
void abreJanela(const char* janela, bool modal);
void libExit();

}  // namespace veska::host
