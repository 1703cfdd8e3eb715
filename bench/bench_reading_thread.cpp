// 1000 boxes of an automated line through the reading thread, in process: each PLC string goes
// into the link's frame queue and the bench waits for the conveyor's answer before the next;
// the labels go to the printer simulator (veska-sim printer).
//   build/release/bench/bench_reading_thread
// Counters: p50_ms and p99_ms (from the message to its answer, label printed) and
// boxes_per_min.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "automation/queued_box_source.h"
#include "automation/reading_thread.h"
#include "bench/counting_dialogs.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/io/frame_queue.h"
#include "platform/ui/dialog_service.h"
#include "suite/suite_database.h"
#include "tests/support/printer_simulator.h"

using namespace veska;
using Relogio = std::chrono::steady_clock;

namespace {

constexpr int kCaixas = 1000;
constexpr int kPrimeira = 100000;  // above the demo plant's pre-labels
constexpr int kAplipack = 12;

// Returns a copy of the query's current row, which remains usable after the query is gone.
// Data_Base must already be registered, as the query is given no other connection.
automation::LinhaCopiada linhaDe(const std::string& select) {
    db::Query q;
    q.setSql(select);
    q.open();
    return automation::LinhaCopiada::daLinhaAtual(q);
}

// The window's rows for the Aplipack line of the demo plant, printing on `porta`.
automation::DadosJanela janela(const std::string& porta) {
    // Stands in for the window: the reading thread gets these rows ready-made when it is
    // constructed, and no window is opened.
    automation::DadosJanela j;
    j.Q_Empresa = linhaDe("SELECT * FROM VESKA_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = 12");
    // The left joins keep the parameter row even when the company has no label number settings or
    // no EMPRESA row; those fields are then null.
    j.Q_Parametros = linhaDe(
        "SELECT t.PRODUCAO, t.REPROCESSAMENTO, t.RECLASSIFICACAO, t.INFORMAR_LAYOUT_REPROCESSO,\n"
        "       t.TARA_CARRETILHA, t.TARA_GANCHEIRA, n.IMPRIME_EMPRESA, e.SIF\n"
        "  FROM VESKA_PCP.PARAMETROS t\n"
        "  LEFT JOIN VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA n ON n.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
        "  LEFT JOIN VESKA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA\n"
        " WHERE t.CODIGO_EMPRESA = 1");
    // Defined by hand instead of read from a table, because the simulator's port is known only at
    // run time.
    j.Q_ParametrosProducao.define("PORTA_IMPRESSORA_1", porta);
    j.nomeTerminal = "ESTEIRA-BENCH";
    return j;
}

void preparaLinha(db::Connection& base) {
    base.execute("INSERT INTO VESKA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES (USER, 1)");
    base.execute(
        "INSERT INTO VESKA_PCP.USUARIO_LINHA_PRODUCAO (ID_LINHA_PRODUCAO, USUARIO) "
        "SELECT ID_LINHA_PRODUCAO, USER FROM VESKA_PCP.LINHA_PRODUCAO "
        "WHERE UTILIZA_ESTEIRA_AUTOMATIZADA = 1");
    // The piece limits are opened to 1 to 12 and the quantity is set far above the 1000 boxes, so
    // the item does not fill up during the run.
    base.execute(
        "UPDATE VESKA_PCP.ITEM_TABELA_PCP SET QTD_MINIMA_PECAS = 1, QTD_MAXIMA_PECAS = 12, "
        "QUANTIDADE_PRODUZIR = 1000000 WHERE ID_ITEM_TABELA_PCP = 23");
    // One pre-label of product 1001 per box, ids from kPrimeira on.
    base.atomically([&base] {
        // Ids 100000 to 100999, the same range the message loop walks, so each message finds its
        // own pre-label.
        for (int id = kPrimeira; id < kPrimeira + kCaixas; ++id) {
            db::Binds binds;
            binds.set("ID", id);
            base.execute(
                "INSERT INTO VESKA_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, USUARIO_CRIACAO, "
                "DATA_CRIACAO, SEQUENCIAL_PRODUTO, ID_LINHA_PRODUCAO) "
                "VALUES (:ID, USER, SYSDATE, 1, 12)",
                binds);
        }
    });
}

// Needs at least one value, since size() - 1 would wrap around on an empty vector. With 1000
// values, p = 0.50 gives 499.5, rounded down to index 499.
double percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_ReadingThread(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "veska-bench-reading-thread";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto base = suite::SuiteDatabase::init((folder / "plant.db").string(),
                                           {true, suite::HashCost::Minimal});
    db::Session::defaultSession().setConnection("Data_Base", base);
    auto dialogs = std::make_unique<bench::CountingDialogs>();
    bench::CountingDialogs& mostrados = *dialogs;
    auto anterior = ui::setDialogService(std::move(dialogs));
    test::ImpressoraSimulada simulador(VESKA_SIM_PATH);
    preparaLinha(*base);

    io::FrameQueue fila;
    QEventLoop espera;
    // Atomic because the answer's callback may run on the reading thread while this thread reads
    // the time afterwards.
    std::atomic<Relogio::time_point> respondida;
    QString resposta;
    // Runs for each answer. The text and the time are stored before quit is posted, so both are in
    // place when the waiting loop returns.
    automation::FonteFila fonte(fila, [&](quint64, const QString& texto) {
        resposta = texto;
        respondida = Relogio::now();
        // Posted rather than called: an answer may arrive before exec() has started, and a direct
        // quit would then be lost, leaving the loop waiting. The posted one is delivered once the
        // loop runs.
        QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
    });
    std::atomic<bool> terminou = false;
    // Declared after the queue, the source and the flag it uses, so it is destroyed before them.
    automation::TThreadLeitura leitura(janela(simulador.porta().toStdString()), fonte,
                                       {{}, [&] { terminou = true; }});
    leitura.start();

    std::vector<double> tempos;
    int aceitas = 0;
    const auto inicio = Relogio::now();
    for (auto _ : state) {
        for (int i = kPrimeira; i < kPrimeira + kCaixas; ++i) {
            // The id is padded to ten digits and the last number varies from 20800 to 20806. For i
            // = 100000 the remainder is 5, giving "0000010010000100000AD008 20805g".
            const QString plc =
                QString("000001001%1AD008 %2g").arg(i, 10, 10, QChar('0')).arg(20800 + i % 7);
            // Taken before the push, so the time spent in the queue counts too.
            const auto enviada = Relogio::now();
            fila.push(io::Frame{plc.toLatin1(), 1});
            espera.exec();
            // Uses the time stored by the callback, which leaves out the waking of this loop.
            tempos.push_back(
                std::chrono::duration<double, std::milli>(respondida.load() - enviada).count());
            if (resposta.startsWith("200")) ++aceitas;
        }
    }
    const double minutos = std::chrono::duration<double>(Relogio::now() - inicio).count() / 60.0;
    // Only asks the thread to end. The loop after it keeps this thread's events moving until the
    // end callback sets terminou, and only then are the dialogs and the connection taken away.
    leitura.Terminate();
    while (!terminou) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    state.counters["p50_ms"] = percentil(tempos, 0.50);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    state.counters["boxes_per_min"] = static_cast<double>(tempos.size()) / minutos;
    // A box can be answered and still raise a message, so the run counts only if all 1000 answers
    // begin with 200 and no dialog was shown.
    if (aceitas != kCaixas || mostrados.shown > 0)
        state.SkipWithError("some boxes were refused or their labels not printed");
    ui::setDialogService(std::move(anterior));
    db::Session::defaultSession().removeConnection("Data_Base");
}

}  // namespace

// One pass only: the pre-labels are made once, and aceitas is compared with the boxes of a single
// pass.
BENCHMARK(BM_ReadingThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
