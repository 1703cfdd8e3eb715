#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/io/printer_port.h"

// The three ways a rendered label leaves the station: a label file sent to a printer port, the
// same file handed to the print spooler, and a label text written straight to a port. The
// senders never look inside the printer language.
namespace veska::labels {

// The label engine's operator-message step: the text, its font size and the error sound.
using MensagemImpressao =
    std::function<void(const std::string& texto, int tamanhoFonte, bool somErro)>;

// Sends the label file to a port as one line (its lines joined, the line breaks dropped) and
// one line break; the file's bytes are not converted (label files are written in the
// printers' code page already). "TSPRN" and "PRN" mean the default
// spooler destination; any other name is a printer port (platform/io/printer_port.h). True
// when it failed; a missing file fails without a message.
bool EnviaArquivoPorta(const std::string& arquivo, const std::string& porta,
                       const MensagemImpressao& mensagem);

// Where label files sent to `porta` go: "TSPRN" and "PRN" the default spooler destination,
// any other name a printer port. Null, with `erro`, when the name leads nowhere.
std::unique_ptr<io::PrinterChannel> DestinoArquivoPorta(const std::string& porta, QString& erro);

// Hands the label file unchanged, as a raw job, to the spooler destination `impressora`
// (empty: the default one). 0 when the printer took the job, else the error code.
int EnviaArquivoSpooler(const std::string& arquivo, const std::string& impressora,
                        const MensagemImpressao& mensagem);

// How a label text becomes bytes: in the printers' code page (Windows-1252, a character
// outside it printed as "?"), or as UTF-8 for the layouts that print text beyond it.
enum class CodificacaoTexto { Ansi, Utf8 };

// Writes the label text and one line break to a port; "TSPRN" means the default spooler
// destination. Blank text sends nothing. Raises std::runtime_error on any failure, also when
// the port takes nothing within its bound (platform/io/printer_port.h).
void EnviaTextoPorta(const std::string& texto, const std::string& porta,
                     CodificacaoTexto codificacao = CodificacaoTexto::Ansi);

}  // namespace veska::labels
