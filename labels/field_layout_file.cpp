/*
 * Writes a label file under a name that no other job holds. reserva picks a free name and creates
 * the file through cria, escreveLinha appends converted lines, and fecha ends the writing and
 * reports a late failure. caminho_ marks a file created here; remove clears it, so the
 * destructor's call after an earlier remove deletes nothing.
 */
#include "labels/field_layout_file.h"

#include <cstdio>
#include <stdexcept>

#include "host/workstation.h"
#include "platform/db/variant.h"
#include "platform/io/ansi_text.h"

namespace veska::labels {
namespace {

constexpr int kNomesComHora = 11;

std::string horaAtual() {
    const auto p = db::TDateTime::now().decode();
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02d%02d%02d_%02d_%02d_%02d", p.day, p.month, p.year % 100,
                  p.hour, p.minute, p.second);
    return texto;
}

bool ehBrancoOuControle(char c) {
    // Without the cast, accented bytes above 127 are negative where char is signed and would count
    // as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string aparaLinha(const std::string& texto) {
    std::size_t inicio = 0, fim = texto.size();
    while (inicio < fim && ehBrancoOuControle(texto[inicio])) ++inicio;
    while (fim > inicio && ehBrancoOuControle(texto[fim - 1])) --fim;
    return texto.substr(inicio, fim - inicio);
}

}  // namespace

std::filesystem::path PastaEtiquetas() {
    std::filesystem::path pasta = std::filesystem::path(host::PastaTemporaria()) / "VESKA";
    std::filesystem::create_directories(pasta);
    return pasta;
}

ArquivoEtiqueta::~ArquivoEtiqueta() {
    remove();
}

void ArquivoEtiqueta::reserva(const std::filesystem::path& pasta, const std::string& numeroCaixa) {
    const std::string base = "etiqueta_" + numeroCaixa;
    // Attempt 0 uses the plain name and attempts 1 to 11 a timed one; the limit is checked after a
    // failed attempt, so the eleventh timed name is still tried.
    for (int tentativa = 0; !cria(pasta / (tentativa == 0 ? base : base + horaAtual()));
         ++tentativa) {
        if (tentativa == kNomesComHora)
            throw std::runtime_error("Arquivo de impressão \"" + (pasta / base).string() +
                                     "\" em uso!");
    }
}

// True when the file was created here; false when the name is taken.
bool ArquivoEtiqueta::cria(const std::filesystem::path& caminho) {
    saida_.setFileName(caminho);
    // NewOnly makes the existence check and the creation one step, so two jobs cannot both obtain
    // the name.
    if (saida_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        caminho_ = caminho;
        return true;
    }
    if (std::filesystem::exists(caminho)) return false;
    throw std::runtime_error("Problemas ao criar o arquivo de impressão \"" + caminho.string() +
                             "\"!");
}

void ArquivoEtiqueta::escreveLinha(const std::string& texto) {
    const QByteArray linha = io::toAnsi(QString::fromStdString(aparaLinha(texto))) + "\r\n";
    if (saida_.write(linha) != linha.size())
        throw std::runtime_error("Problemas ao gravar o arquivo de impressão \"" +
                                 caminho_.string() + "\"!");
}

void ArquivoEtiqueta::fecha() {
    if (!saida_.isOpen()) return;
    // QFile::close ignores flush errors, so flushing first is what reveals a full disk; closing
    // before the throw releases the file either way.
    const bool gravou = saida_.flush();
    saida_.close();
    if (!gravou)
        throw std::runtime_error("Problemas ao gravar o arquivo de impressão \"" +
                                 caminho_.string() + "\"!");
}

void ArquivoEtiqueta::remove() noexcept {
    // Windows normally refuses to delete a file that is still open.
    saida_.close();
    // A file that cannot be removed stays behind (the label was sent already); the next
    // label of the box takes a timed name. Once removed, the name may be another job's.
    std::error_code erro;
    if (!caminho_.empty()) std::filesystem::remove(caminho_, erro);
    caminho_.clear();
}

}  // namespace veska::labels
