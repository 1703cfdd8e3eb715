// veska-print-label: boxes of a product recorded and labelled by the label engine, from the
// rows of a suite database, as the station would do it. Exits 1 unless every box asked for
// was recorded (and printed, when a port is given).
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QLabel>
#include <QTextStream>
#include <cmath>
#include <exception>
#include <optional>

#include "app/box_request.h"
#include "host/standard_message.h"
#include "labels/label_engine.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "suite/suite_database.h"
#include "suite/suite_registration.h"

using namespace veska;

namespace {

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// The operator's messages, written to the standard error and answered at once.
class ConsoleDialogs : public ui::DialogService {
  public:
    int execModal(QDialog& dialog) override {
        const auto* message = qobject_cast<host::TF_MensagemPadrao*>(&dialog);
        err() << "[operador] " << (message ? message->lblMsg->text() : dialog.windowTitle())
              << Qt::endl;
        return QDialog::Accepted;
    }
    int messageBox(ui::MessageKind, const QString&, const QString& text, int) override {
        err() << "[operador] " << text << Qt::endl;
        return ui::Ok;
    }
};

// The weight and the number of boxes must be above zero: a box of no or negative weight
// is refused before the engine runs.
std::optional<QString> opcaoInvalida(const QCommandLineParser& options) {
    bool ok = false;
    const double peso = options.value("weight").toDouble(&ok);
    if (!ok || !std::isfinite(peso) || peso <= 0) return "weight";
    if (options.value("labels").toInt(&ok) <= 0 || !ok) return "labels";
    return std::nullopt;
}

app::BoxRequestOptions readOptions(const QCommandLineParser& options) {
    app::BoxRequestOptions box;
    box.codigoProduto = options.value("product").toStdString();
    box.pesoLiquido = options.value("weight").toDouble();
    box.pecas = options.value("pieces").toInt();
    box.etiquetas = options.value("labels").toInt();
    box.porta = options.value("port").toStdString();
    box.idLayout = options.value("layout").toDouble();
    return box;
}

bool lancamentoGravado(const std::string& numeroCaixa) {
    if (numeroCaixa.empty()) return false;
    db::Query q;
    q.setSql("SELECT COUNT(*) N FROM VESKA_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :numero_caixa");
    q.setString("numero_caixa", numeroCaixa);
    q.open();
    return q.fieldByName("N").asInteger() > 0;
}

// What became of the boxes asked for.
struct Resultado {
    int gravadas = 0;
    int impressas = 0;
};

// One job per box, so that each box's outcome is known; the first box that is refused or
// whose job ends early stops the run.
Resultado gravaCaixas(const app::BoxRequestOptions& box) {
    labels::TEtiqueta pedido = app::pedidoCaixa(box);
    pedido.qtdEtiquetas = 1;
    Resultado resultado;
    for (int i = 0; i < box.etiquetas; ++i) {
        labels::TGeraEtiquetaTesteira engine(pedido, false);
        engine.Execute();
        const bool gravada = lancamentoGravado(engine.etiqueta.numeroCaixa);
        const bool impressa = gravada && engine.etiquetaImpressa;
        resultado.gravadas += gravada ? 1 : 0;
        resultado.impressas += impressa ? 1 : 0;
        const bool ok = gravada && (impressa || box.porta.empty());
        QTextStream(stdout) << "caixa " << QString::fromStdString(engine.etiqueta.numeroCaixa)
                            << ", lançamento "
                            << QString::fromStdString(
                                   engine.etiqueta.idLoteEntradaGerado.toString())
                            << (ok ? ": ok" : ": recusada") << Qt::endl;
        if (!ok) break;
    }
    return resultado;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Records and labels boxes of a product.");
    options.addOptions({{"database", "the suite database file", "file"},
                        {"product", "the product code", "code"},
                        {"weight", "net weight of each box in kg (default 10)", "kg", "10"},
                        {"pieces", "pieces in each box (default 1)", "n", "1"},
                        {"labels", "boxes to record (default 1)", "n", "1"},
                        {"port", "printer port; none records without printing", "port"},
                        {"layout", "label layout id (default 1)", "id", "1"}});
    options.addHelpOption();
    options.process(application);
    if (!options.isSet("database") || !options.isSet("product")) {
        err() << "usage: veska-print-label --database FILE --product CODE [--weight KG] "
                 "[--pieces N] [--labels N] [--port PORT] [--layout ID]"
              << Qt::endl;
        return 2;
    }
    if (const auto name = opcaoInvalida(options)) {
        err() << "veska-print-label: --" << *name << " must be a positive number, not \""
              << options.value(*name) << "\"" << Qt::endl;
        return 2;
    }
    ui::setDialogService(std::make_unique<ConsoleDialogs>());
    // An error no step handled is the error window the station's operator reads.
    ui::setUnhandledErrorHandler(
        [](const std::exception& e) { err() << "[operador] " << e.what() << Qt::endl; });
    try {
        suite::registerSuite();
        db::Session::defaultSession().setConnection(
            "Data_Base", suite::SuiteDatabase::open(options.value("database").toStdString()));
        const app::BoxRequestOptions box = readOptions(options);
        const Resultado resultado = gravaCaixas(box);
        QTextStream(stdout) << resultado.gravadas << " de " << box.etiquetas << " caixas gravadas, "
                            << resultado.impressas << " impressas" << Qt::endl;
        const bool todas = resultado.gravadas == box.etiquetas &&
                           (box.porta.empty() || resultado.impressas == box.etiquetas);
        return todas ? 0 : 1;
    } catch (const std::exception& e) {
        err() << "veska-print-label: " << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
