// veska-print-label: one box of a product recorded and labelled by the label engine, from
// the rows of a suite database, as the station would do it.
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QLabel>
#include <QTextStream>
#include <exception>

#include "app/box_request.h"
#include "host/standard_message.h"
#include "labels/label_engine.h"
#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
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
    ui::setDialogService(std::make_unique<ConsoleDialogs>());
    try {
        suite::registerSuite();
        db::Session::defaultSession().setConnection(
            "Data_Base", suite::SuiteDatabase::open(options.value("database").toStdString()));
        labels::TGeraEtiquetaTesteira engine(app::pedidoCaixa(readOptions(options)), false);
        engine.Execute();
        QTextStream(stdout) << "caixa " << QString::fromStdString(engine.etiqueta.numeroCaixa)
                            << ", lançamento "
                            << QString::fromStdString(
                                   engine.etiqueta.idLoteEntradaGerado.toString())
                            << (engine.etiqueta.retornoValidacaoTesteira ? ": ok" : ": recusada")
                            << Qt::endl;
        return engine.etiqueta.retornoValidacaoTesteira ? 0 : 1;
    } catch (const std::exception& e) {
        err() << "veska-print-label: " << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}
