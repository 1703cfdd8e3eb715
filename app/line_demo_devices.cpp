/*
 * Runs the printer and scale simulators as child processes and rewrites the workstation's and
 * line's rows in the plant database so that they lead to them. Each start method first waits for
 * its simulator to show that it is up and returns false before touching the database when it does
 * not. The settings have to be in place before the automated window starts the line, and the
 * processes run until stop or the destructor ends them.
 */
#include "app/line_demo_devices.h"

#include <QFile>
#include <QTest>

#include "app/station_session.h"
#include "platform/io/loopback_port.h"
#include "platform/ui/executable_folder.h"

namespace veska::app {
namespace {

// The quotes are part of the text, as it is joined straight into the SQL conditions below.
const std::string kWorkstation = "'ESTACAO-AUTOMATICA'";
// The serial port the demo moves the workstation's network scale to.
const char* const kScalePort = "COM19";
// Both products of the reader-and-scale line (10 and 12 kg net) take a box of this weight.
const char* const kScaleWeight = "11.5";
constexpr int kWeighingMs = 500;
constexpr int kStartMs = 10000;

}  // namespace

QString simulatorProgram() {
    return QString::fromStdString(ui::executableFolder() + "/veska-sim");
}

// The connection is kept by reference and must outlive this object.
LineDemoDevices::LineDemoDevices(db::Connection& connection, std::string line, std::string supplier)
    : connection_(connection), line_(std::move(line)), supplier_(std::move(supplier)) {}

LineDemoDevices::~LineDemoDevices() {
    stop();
}

void LineDemoDevices::stop() {
    for (QProcess* p : {&printer_, &scale_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->kill();
        // Waiting here leaves the process in the NotRunning state, so a later stop, such as the
        // destructor's, skips it.
        p->waitForFinished();
    }
}

bool LineDemoDevices::startPrinter(const QString& folder) {
    // Port 0 lets the system pick a free port, which is known only from the line the simulator
    // prints.
    printer_.start(simulatorProgram(), {"printer", "--listen", "127.0.0.1:0", "--out", folder});
    if (!printer_.waitForReadyRead(kStartMs)) return false;
    // "printer on 127.0.0.1:PORT keeping jobs in DIR"
    const QString port = QString::fromUtf8(printer_.readLine()).section(' ', 2, 2);
    connection_.execute("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = 'tcp://" +
                        port.toStdString() + "' WHERE ESTACAO = " + kWorkstation);
    connection_.execute(
        "UPDATE VESKA_PCP.LINHA_PRODUCAO SET IMPRIME_ETIQUETA_ERRO = 0 WHERE ID_LINHA_PRODUCAO = " +
        line_);
    return true;
}

QString LineDemoDevices::conveyorAddress() {
    const std::string port = std::to_string(io::freeLoopbackPort());
    connection_.execute(
        "UPDATE VESKA_PCP.LINHA_PRODUCAO SET HOST_AUTOMATIZACAO = '127.0.0.1', "
        "PORT_AUTOMATIZACAO = " +
        port + " WHERE ID_LINHA_PRODUCAO = " + line_);
    if (supplier_ == "Asuan")
        connection_.execute(
            "UPDATE VESKA_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = 'Veska.PLC@127.0.0.1:" + port +
            "' WHERE ESTACAO = " + kWorkstation);
    return "127.0.0.1:" + QString::fromStdString(port);
}

bool LineDemoDevices::startScale(const QString& folder, const QString& readerLink) {
    const QString link = folder + "/balanca";
    // A link left by an earlier run would end the wait below before the new simulator has made its
    // own.
    QFile::remove(link);
    scale_.start(simulatorProgram(),
                 {"scale", "--model", "generic", "--pty", "--link", link, "--interval", "100"});
    if (!scale_.waitForStarted(kStartMs) ||
        !QTest::qWaitFor([&] { return QFile::exists(link); }, kStartMs))
        return false;
    scale_.write(QByteArray(kScaleWeight) + "\n");
    // A serial packet keeps its STX and ETX: the decoder's positions move by one and the
    // packet is two characters longer than the network frame.
    connection_.execute(
        "UPDATE VESKA_PCP.PARAMETRO_BALANCA SET BITS_SEGUNDOS = 9600, BITS_DADOS = 8, "
        "BITS_PARADA = 1, POSICOES_ESTAB = POSICOES_ESTAB + 1, POSICOES_PESO = POSICOES_PESO + 1 "
        "WHERE ESTACAO = " +
        kWorkstation);
    // Only the default scale item (PADRAO = 1) becomes serial. The buffer grows by the two framing
    // characters, so a stored size of 10 becomes 12.
    connection_.execute(
        "UPDATE VESKA_PCP.PARAMETRO_BALANCA_ITEM SET COMUNICACAO = 'S', PORTA = '" +
        std::string(kScalePort) +
        "', IP = NULL, IP_PORTA = NULL, TAMANHO_BUFFER = TAMANHO_BUFFER + 2 WHERE PADRAO = 1 "
        "AND ID_PARAMETRO_BALANCA = (SELECT ID_PARAMETRO_BALANCA FROM "
        "VESKA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = " +
        kWorkstation + ")");
    connection_.execute("UPDATE VESKA_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = " +
                        std::to_string(kWeighingMs) + " WHERE ID_LINHA_PRODUCAO = " + line_);
    const std::string readerPort =
        connection_
            .select("SELECT PORTA_LEITOR FROM VESKA_PCP.PARAMETRO_BALANCA WHERE ESTACAO = " +
                    kWorkstation)
            .rows.at(0)
            .at(0)
            .toString();
    // The reader's link need not exist yet: runLineDemo starts the conveyor that makes it after
    // this call.
    mapPort(QString::fromStdString(readerPort), readerLink);
    mapPort(kScalePort, link);
    return true;
}

int LineDemoDevices::boxMs() const {
    // A running scale adds the weighing time, giving 1500 ms a box instead of 1000. The answer
    // changes once stop has ended the scale, so it has to be asked before that.
    return scale_.state() == QProcess::NotRunning ? 1000 : kWeighingMs + 1000;
}

}  // namespace veska::app
