#pragma once

#include <string>
#include <vector>

// GRF files (printer graphics) leave for the workstation's printer port on a job thread: what
// they need travels here by value, so the job touches no window and no window's query.
namespace veska::station {

struct ArquivoGrf {
    double idArquivosGrf = 0;
    std::string descricaoPacote;
    std::string nomeArquivo;
    std::string arquivo;  // the file's whole content
};

struct EnvioGrf {
    std::string porta;    // a printer port; "TSPRN" and "PRN" are the default printer
    std::string estacao;  // the workstation's name, for the log
    std::vector<ArquivoGrf> arquivos;
};

// Sends each file, in order, as its text and one line end in the printers' code page, each
// under the library's port job lock, and logs each file sent. Stops at the first file the
// port does not take, which is not logged: returns that failure's text, empty when every
// file went. A failing log is raised as the database error it is.
std::string EnviaArquivosGrf(const EnvioGrf& envio);

}  // namespace veska::station
