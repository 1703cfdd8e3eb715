// The automated window on the demo's Torfresma line, in process and offscreen, fed over
// loopback by the conveyor simulator (veska-sim conveyor torfresma): 1000 boxes, one at a
// time, labels to the printer simulator. Beside it, in the same run, the raw TCP round trip
// of the same message on loopback (a plain echo peer).
//   build/release/bench/bench_line
// Counters: p50_ms and p99_ms (the simulator's box message to its reply, as the simulator
// measures it), raw_p99_ms and boxes_per_min.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "automation/automated_window.h"
#include "bench/counting_dialogs.h"
#include "platform/db/session.h"
#include "platform/io/loopback_port.h"
#include "platform/ui/dialog_service.h"
#include "suite/suite_database.h"

using namespace veska;
using Relogio = std::chrono::steady_clock;

namespace {

// Sets the pre-labels prepared, the boxes asked of the simulator and the raw round trips, so both
// percentiles come from samples of the same size.
constexpr int kCaixas = 1000;
const QByteArray kMensagem = "0000030010000005000R1004010150g";

// Sorts its own copy and rounds the position down: with 1000 values and p = 0.99, 0.99 * 999 =
// 989.01 picks index 989. An empty sample gives 0.
double percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void prepara(db::Connection& base, const std::string& impressora, quint16 porta) {
    base.execute("INSERT INTO VESKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 1)");
    base.execute(
        "INSERT INTO VESKA_PCP.USUARIO_LINHA_PRODUCAO (ID_LINHA_PRODUCAO, USUARIO) "
        "SELECT ID_LINHA_PRODUCAO, USER FROM VESKA_PCP.LINHA_PRODUCAO "
        "WHERE UTILIZA_ESTEIRA_AUTOMATIZADA = 1");
    // Raised far above the 1000 boxes, so the run cannot use up the item's quantity.
    base.execute(
        "UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1000000 "
        "WHERE ID_ITEM_TABELA_PCP = 25");
    // The station named here must be the one BM_Line puts in ClientName, or the printer address
    // would belong to a different station.
    base.execute("UPDATE VESKA_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = '" + impressora +
                 "' WHERE ESTACAO = 'ESTACAO-AUTOMATICA'");
    base.execute("UPDATE VESKA_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = " +
                 std::to_string(porta) + " WHERE ID_LINHA_PRODUCAO = 13");
    base.atomically([&base] {
        for (int i = 0; i < kCaixas; ++i)
            base.execute(
                "INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, SEQUENCIAL_PRODUTO, "
                "ID_LINHA_PRODUCAO, QUANTIDADE_PECAS, ID_ALFA, DATA_CRIACAO) VALUES (" +
                std::to_string(5000 + i) + ", 3, 13, 4, 'B" + std::to_string(100000 + i) +
                "', SYSDATE)");
    });
}

// The same message's round trip to an echo peer on loopback, over one connection.
std::vector<double> idaEVoltaCrua() {
    const int servidor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // The port is still 0 here, so the system picks a free one; getsockname then writes it into
    // endereco, which the client needs for its connect.
    bind(servidor, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    listen(servidor, 1);
    getsockname(servidor, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    // Serves a single connection and sends back whatever it reads, until the client closes and
    // read returns 0.
    std::thread eco([servidor] {
        const int c = accept(servidor, nullptr, nullptr);
        char buffer[256];
        for (ssize_t n; (n = read(c, buffer, sizeof buffer)) > 0;) (void)!write(c, buffer, n);
        close(c);
    });
    const int cliente = socket(AF_INET, SOCK_STREAM, 0);
    const int um = 1;
    // Without this, Nagle's algorithm could hold back a small message and add its delay to the
    // round trip.
    setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    connect(cliente, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    std::vector<double> tempos;
    char buffer[256];
    for (int i = 0; i < kCaixas; ++i) {
        const auto ida = Relogio::now();
        (void)!write(cliente, kMensagem.constData(), std::size_t(kMensagem.size()));
        // TCP keeps no message borders, so the reply may come in pieces, say 20 bytes and then 11.
        // The time is taken only when all 31 are back.
        for (ssize_t lidos = 0; lidos < kMensagem.size();) {
            const ssize_t n = read(cliente, buffer, sizeof buffer);
            if (n <= 0) break;
            lidos += n;
        }
        tempos.push_back(std::chrono::duration<double, std::milli>(Relogio::now() - ida).count());
    }
    // Closing the client is what ends the echo loop; joining first would wait forever.
    close(cliente);
    eco.join();
    close(servidor);
    return tempos;
}

void BM_Line(benchmark::State& state) {
    const auto pasta = std::filesystem::temp_directory_path() / "veska-bench-line";
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta / "jobs");
    auto base =
        suite::SuiteDatabase::init((pasta / "plant.db").string(), {true, suite::HashCost::Minimal});
    db::Session::defaultSession().setConnection("Data_Base", base);
    auto anterior = ui::setDialogService(std::make_unique<bench::CountingDialogs>());
    QProcess impressora;
    // Port 0 lets the simulator choose its own port, so its first output line has to be read to
    // learn the address.
    impressora.start(VESKA_SIM_PATH, {"printer", "--listen", "127.0.0.1:0", "--out",
                                      QString::fromStdString((pasta / "jobs").string())});
    impressora.waitForReadyRead(10000);
    const QString linha = QString::fromUtf8(impressora.readLine());
    // Goes both into the line's row through prepara() and to the conveyor simulator below, so the
    // two ends meet on the same port.
    const quint16 porta = io::freeLoopbackPort();
    prepara(*base, "tcp://" + linha.section(' ', 2, 2).toStdString(), porta);
    qputenv("ClientName", "ESTACAO-AUTOMATICA");

    std::vector<double> tempos;
    double minutos = 1;
    {
        // The inner block destroys the window before the dialog service and the connection it
        // works with are taken away.
        automation::TF_ProducaoAutomatizada janela;
        janela.show();
        // The line is chosen by its id, not its place in the list; the scroll handler and the
        // start button follow in that order.
        janela.DBLookupComboBox1->setCurrentIndex(janela.DBLookupComboBox1->findData(13));
        janela.Q_EmpresaAfterScroll();
        janela.btnInicioClick();
        for (auto _ : state) {
            // The window lives on this thread, so the wait for the simulator is cut into steps of
            // at most 10 ms with the window's events processed in between.
            QProcess esteira;
            const auto inicio = Relogio::now();
            esteira.start(VESKA_SIM_PATH,
                          {"conveyor", "torfresma", "--database",
                           QString::fromStdString((pasta / "plant.db").string()), "--line", "13",
                           "--rate", "1000000", "--count", QString::number(kCaixas), "--address",
                           "127.0.0.1:" + QString::number(porta)});
            while (!esteira.waitForFinished(10)) QCoreApplication::processEvents();
            minutos = std::chrono::duration<double>(Relogio::now() - inicio).count() / 60.0;
            const QString saida = QString::fromUtf8(esteira.readAllStandardOutput());
            // Takes the number before "ms" from lines answered with 200: "-> 200: ok 3.5 ms" gives
            // 3.5. Other answers add no time, so the size of tempos is also the number of accepted
            // boxes.
            const QRegularExpression caixa("-> 200: .* ([0-9.]+) ms");
            for (const QString& l : saida.split('\n'))
                if (const auto m = caixa.match(l); m.hasMatch())
                    tempos.push_back(m.captured(1).toDouble());
        }
        janela.FormClose();
    }
    // Measured after the window has closed, so the two do not compete for the machine.
    const std::vector<double> crua = idaEVoltaCrua();
    state.counters["p50_ms"] = percentil(tempos, 0.50);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    state.counters["raw_p99_ms"] = percentil(crua, 0.99);
    // Counts accepted boxes over the simulator's whole life, its start included: 1000 boxes in
    // half a minute give 2000.
    state.counters["boxes_per_min"] = static_cast<double>(tempos.size()) / minutos;
    if (tempos.size() != std::size_t(kCaixas)) state.SkipWithError("not every box was accepted");
    impressora.kill();
    impressora.waitForFinished();
    ui::setDialogService(std::move(anterior));
    db::Session::defaultSession().removeConnection("Data_Base");
}

}  // namespace

// A single pass, because the pre-labels are prepared once for 1000 boxes and the final check
// expects exactly that many times.
BENCHMARK(BM_Line)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
