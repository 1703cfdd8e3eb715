#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/db/session.h"

class QDialog;

namespace veska::host {

class TF_Erro;
class TDataModule_Library;

// The library-wide objects, created at load and freed by LibExit.
struct Library {
    QDialog* F_PesquisaGlobal = nullptr;
    QDialog* F_PesquisaGlobal2 = nullptr;
    QDialog* F_PesquisaGlobal5 = nullptr;
    QDialog* F_PesquisaGlobal5Report = nullptr;
    TF_Erro* F_Erro = nullptr;
    TDataModule_Library* DataModule_Library = nullptr;
};
Library& library();

// The load block: adopts the host's QApplication or creates one, creates the shared search
// windows (through `criaPesquisas`: they belong to the form templates, which build on this
// layer), the error window and the data module, and sets the short date format.
void carregaBiblioteca(const std::function<void(Library&)>& criaPesquisas = {});
// The steps of the exports, in the system's order.
void dbSync(db::ConnectionHandle handle);
void abreJanela(const char* janela, bool modal);
void libExit();

}  // namespace veska::host
