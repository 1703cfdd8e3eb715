/*
 * Finds the port a scale is sending on by listening to one port after another, without sending
 * anything. DetectaPortaBalanca tries the port's current name first, then COM1 to COM20, and stops
 * at the first one that delivers bytes. The same port object is moved from name to name, so it
 * ends up open on the port that answered.
 */
#include <QSignalBlocker>

#include "platform/db/query.h"
#include "platform/io/serial_port.h"
#include "port_support.h"
#include "ports.h"

namespace veska::devices {

namespace detail {

std::string sondaPorta(io::SerialPort& porta, const std::string& nome, const io::PortMap& mapa) {
    porta.close();
    porta.setPortName(QString::fromStdString(nome));
    if (!porta.open(mapa)) return {};
    // A framer attached to the port must not take the bytes of the probe.
    const QSignalBlocker semPacotes(porta);
    // Up to 31 waits of 4 ms each: a silent port is given up after roughly 124 ms.
    for (int leitura = 0; leitura < 31; ++leitura) {
        porta.waitForReadyRead(4);
        const QByteArray lido = porta.read(1024);
        if (!lido.isEmpty()) return lido.toStdString();
    }
    return {};
}

}  // namespace detail

std::string SondaPorta(io::SerialPort& porta, const std::string& nome) {
    return detail::sondaPorta(porta, nome, detail::mapaPortas());
}

void DetectaPortaBalanca(const TParametrizacaoPeriferico& parametros, io::SerialPort& porta) {
    if (parametros.detectar_porta_serial != 1) return;
    // Read once for all the probes, because each reading of the map can raise a warning box.
    const io::PortMap mapa = detail::mapaPortas();
    if (!detail::sondaPorta(porta, porta.portName().toStdString(), mapa).empty()) return;
    for (int numero = 1; numero <= 20; ++numero) {
        const std::string nome = "COM" + std::to_string(numero);
        if (detail::sondaPorta(porta, nome, mapa).empty()) continue;
        // The database is written only when the port found differs from the one in the parameters.
        if (nome != parametros.PortaComunicacao) GravaPortaBalanca(parametros, nome);
        return;
    }
    detail::aviso(
        "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na "
        "Estação de Trabalho!!");
}

void GravaPortaBalanca(const TParametrizacaoPeriferico& parametros, const std::string& nome) {
    if (nome.empty()) return;
    db::Query q("data_base");
    q.addSql(" begin  ");
    q.addSql(
        "   veska_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca("
        ":p_id_parametro_balanca_item, ");
    q.addSql(":p_porta); ");
    q.addSql(" end; ");
    q.setFloat("p_id_parametro_balanca_item", parametros.id_parametro_balanca_item.toDouble());
    q.setString("p_porta", nome);
    q.exec();
}

}  // namespace veska::devices
