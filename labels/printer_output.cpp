/*
 * Carries label bytes to a printer by three routes that differ mainly in how they report failure.
 * EnviaArquivoPorta joins the lines of a file and reports through the message callback and a flag,
 * EnviaArquivoSpooler passes a file's exact bytes through a SpoolJob and returns an error code,
 * and EnviaTextoPorta encodes a string and throws. Both port routes get their channel from
 * abreDestino, then open, write and close it in that order. What was sent goes to recordSentLabel
 * without the CR LF that the port routes add.
 */
#include "labels/printer_output.h"

#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "devices/ports.h"
#include "labels/last_label.h"
#include "platform/db/utf8_text.h"
#include "platform/io/ansi_text.h"
#include "platform/io/print_spooler.h"
#include "platform/io/printer_port.h"

namespace veska::labels {
namespace {

// Font sizes given to the message callback: failures on the port route use 20, failures on the
// spooler route 9.
constexpr int kFontePorta = 20;
constexpr int kFonteSpooler = 9;
// Printers have always been sent CR LF by the workstations.
constexpr char kQuebraLinha[] = "\r\n";

// The error_code overload keeps a failing lookup from throwing, and a directory does not count as
// a label file.
bool arquivoExiste(const std::string& arquivo) {
    std::error_code erro;
    const std::filesystem::file_status estado = std::filesystem::status(arquivo, erro);
    return std::filesystem::exists(estado) && !std::filesystem::is_directory(estado);
}

// The port itself, or the default spooler destination for the names that mean it.
std::unique_ptr<io::PrinterChannel> abreDestino(const std::string& porta, bool impressoraPadrao,
                                                QString& erro) {
    if (impressoraPadrao) return io::spoolerChannel({}, QString::fromStdString(porta), erro);
    // A refused settings folder is not read: port names take their default devices.
    return io::printerPort(QString::fromStdString(porta), devices::ArquivoPortas(), erro);
}

// The file's lines joined without separators (a line ends at LF or CR LF). What was read
// before a failure is kept; `aviso` is told of the failure.
QByteArray leLinhas(const std::string& arquivo,
                    const std::function<void(const std::string&)>& aviso) {
    // Binary mode leaves the CR of a CR LF ending in place on any platform, so it is stripped by
    // hand below: "AB\r\nCD\n" becomes "ABCD". A CR inside a line stays.
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        aviso("Problemas ao acessar o arquivo de impressão \"" + arquivo + "\"!");
        return {};
    }
    QByteArray texto;
    for (std::string linha; std::getline(entrada, linha);) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        texto.append(linha.data(), static_cast<qsizetype>(linha.size()));
    }
    // A normal end of file also sets the fail bit, so only bad() tells a real read error apart.
    if (entrada.bad()) aviso("Problemas ao ler o arquivo de impressão \"" + arquivo + "\"!");
    return texto;
}

// The whole file; 0, or the system's error code when it could not be read.
int leArquivo(const std::string& arquivo, QByteArray& conteudo) {
    // Cleared first so that an older error is not reported as this open's. EIO stands in when the
    // library sets no code, which keeps 0 meaning success.
    errno = 0;
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) return errno != 0 ? errno : EIO;
    char bloco[4096];
    // The last, short block makes read() fail although bytes arrived, hence the gcount() test:
    // 5000 bytes come as 4096 and then 904.
    while (entrada.read(bloco, sizeof bloco) || entrada.gcount() > 0)
        conteudo.append(bloco, static_cast<qsizetype>(entrada.gcount()));
    return entrada.bad() ? EIO : 0;
}

std::string comCodigo(const std::string& texto, int codigo) {
    return texto + "\r\rCódigo Técnico do Erro => " + std::to_string(codigo);
}

}  // namespace

std::unique_ptr<io::PrinterChannel> DestinoArquivoPorta(const std::string& porta, QString& erro) {
    return abreDestino(porta, porta == "TSPRN" || porta == "PRN", erro);
}

bool EnviaArquivoPorta(const std::string& arquivo, const std::string& porta,
                       const MensagemImpressao& mensagem) {
    // Set by the aviso callback, so each reported problem also becomes the return value. A read
    // error halfway still prints what was read, yet returns true.
    bool falhou = false;
    const auto aviso = [&](const std::string& texto) {
        falhou = true;
        mensagem(texto, kFontePorta, true);
    };
    if (!arquivoExiste(arquivo)) return true;
    const QByteArray texto = leLinhas(arquivo, aviso);
    // With nothing to send, the port is not opened: an empty file gives false, a failed read true.
    if (texto.isEmpty()) return falhou;

    QString erro;
    const auto destino = DestinoArquivoPorta(porta, erro);
    if (!destino) {
        aviso("Problemas ao abrir conexão com a porta " + porta + " da impressora !");
        return falhou;
    }
    if (!destino->open()) {
        aviso("Problemas ao abrir a porta " + porta + " da impressora !");
        return falhou;
    }
    // The label is recorded as soon as the write succeeds, so a failing close returns true but
    // leaves it recorded.
    if (!destino->write(texto + kQuebraLinha))
        aviso("Problemas ao enviar dados para a impressora !");
    else
        recordSentLabel(texto);
    if (!destino->close()) aviso("Problemas ao fechar a conexão com a impressora !");
    return falhou;
}

int EnviaArquivoSpooler(const std::string& arquivo, const std::string& impressora,
                        const MensagemImpressao& mensagem) {
    io::SpoolJob trabalho;
    // Shows the message and hands back the code, so that a failing step can end the function in
    // one return.
    const auto falha = [&](const std::string& texto, int codigo) {
        mensagem(comCodigo(texto, codigo), kFonteSpooler, true);
        return codigo;
    };
    if (!trabalho.openDestination(QString::fromStdString(impressora))) {
        mensagem(
            "Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou "
            "use impressão diretamente para porta da Impressora selecionando por exemplo a porta "
            "\"LPT1\"!",
            kFonteSpooler, true);
        return trabalho.errorCode();
    }
    if (!trabalho.create(QFileInfo(QString::fromStdString(arquivo)).fileName()))
        return falha("Problemas ao adicionar a impressão na fila de Impressão!",
                     trabalho.errorCode());

    const std::string transferir =
        "Problemas ao transferir dados da impressão para fila de Impressão!";
    QByteArray documento;
    // Unlike the port route, a partly read file is not sent: a read error returns before the
    // document is started.
    if (const int erro = leArquivo(arquivo, documento)) return falha(transferir, erro);
    if (!trabalho.startDocument() || !trabalho.write(documento))
        return falha(transferir, trabalho.errorCode());
    if (!trabalho.finish())
        return falha("Problemas ao escalonar impressão na fila de Impressão!",
                     trabalho.errorCode());
    recordSentLabel(documento);
    return 0;
}

void EnviaTextoPorta(const std::string& texto, const std::string& porta,
                     CodificacaoTexto codificacao) {
    if (db::trimmed(texto).empty()) return;
    const QByteArray bytes = codificacao == CodificacaoTexto::Utf8
                                 ? QByteArray::fromStdString(texto)
                                 : io::toAnsi(QString::fromStdString(texto));
    QString erro;
    // Only "TSPRN" selects the default destination here; "PRN" is looked up as a printer port,
    // unlike in DestinoArquivoPorta.
    const auto destino = abreDestino(porta, porta == "TSPRN", erro);
    // The chain stops at the first failure, so a null channel is not dereferenced. A failed close
    // counts too, and then the label is not recorded.
    const bool enviou =
        destino && destino->open() && destino->write(bytes + kQuebraLinha) && destino->close();
    if (!enviou)
        throw std::runtime_error("Problemas ao abrir conexão com a porta " + porta +
                                 " da impressora !");
    recordSentLabel(bytes);
}

}  // namespace veska::labels
