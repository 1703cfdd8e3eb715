/*
 * Sends printer files to a port one after the other and records each success in the database.
 * EnviaArquivosGrf drives the loop: enviaArquivo writes one file under the port lock and returns
 * an error text, and registraEnvio logs it when that text is empty. Port failures come back as
 * text, while database failures travel as exceptions.
 */
#include "station/grf_sending.h"

#include <QString>
#include <mutex>

#include "labels/job_lock.h"
#include "labels/printer_output.h"
#include "platform/db/query.h"
#include "platform/db/utf8_text.h"
#include "platform/io/ansi_text.h"

namespace veska::station {
namespace {

// The block commits by itself, so the log of a sent file stands even if a later file fails.
const char* const kRegistraEnvio =
    "BEGIN\n"
    "  INSERT INTO veska_pcp.arquivos_grf_impressao\n"
    "    (id_arquivos_grf_impressao, id_arquivos_grf, descricao_pacote, nome_arquivo,\n"
    "     data_impressao, usuario_impressao, estacao_trabalho, porta_impressao)\n"
    "  VALUES (veska_pcp.sq_arquivos_grf_impressao.NEXTVAL, :id_arquivos_grf,\n"
    "          :descricao_pacote, :nome_arquivo, sysdate, trim(user), :estacao_trabalho,\n"
    "          :porta_impressao);\n"
    "  COMMIT;\n"
    "END;";

// Text files end their lines with CR LF on the workstations.
constexpr char kFimLinha[] = "\r\n";

// Empty when the port took the whole file.
std::string enviaArquivo(const ArquivoGrf& a, const std::string& porta) {
    const QByteArray bytes = io::toAnsi(QString::fromStdString(a.arquivo)) + kFimLinha;
    // Held until the function returns, so open, write and close form one job; it is released
    // before the log is written.
    std::lock_guard trava(labels::travaTrabalhosPorta());
    QString erro;
    const auto destino = labels::DestinoArquivoPorta(porta, erro);
    if (!destino) return erro.toStdString();
    if (!destino->open()) return destino->errorString().toStdString();
    const bool escreveu = destino->write(bytes);
    // Copied before the close, which could replace the text of the write error.
    const QString erroEscrita = destino->errorString();
    // The port is closed also after a write error.
    const bool fechou = destino->close();
    if (!escreveu) return erroEscrita.toStdString();
    return fechou ? std::string() : destino->errorString().toStdString();
}

void registraEnvio(const ArquivoGrf& a, const EnvioGrf& envio) {
    db::Query q;
    q.setSql(kRegistraEnvio);
    q.setFloat("id_arquivos_grf", a.idArquivosGrf);
    q.setString("descricao_pacote", a.descricaoPacote);
    q.setString("nome_arquivo", db::trimmed(a.nomeArquivo));
    q.setString("estacao_trabalho", envio.estacao);
    q.setString("porta_impressao", envio.porta);
    q.exec();
}

}  // namespace

std::string EnviaArquivosGrf(const EnvioGrf& envio) {
    for (const ArquivoGrf& a : envio.arquivos) {
        if (std::string erro = enviaArquivo(a, envio.porta); !erro.empty())
            return "Erro de E/S ao enviar \"" + db::trimmed(a.nomeArquivo) + "\" para a porta " +
                   envio.porta + ": " + erro;
        // Reached after the port took the file. If the second of three files fails, the first is
        // sent and logged, the second is not logged and the third is not tried.
        registraEnvio(a, envio);
    }
    return {};
}

}  // namespace veska::station
