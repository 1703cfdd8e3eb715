// veska-print-prelabels: the pre-labels of the day for every automated line of a plant, made
// through the pre-label windows as an operator would (offscreen): each line's programmed
// products, all selected, printed to the given port.
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <exception>

#include "platform/db/session.h"
#include "platform/ui/dialog_service.h"
#include "prelabels/pre_etiqueta.h"
#include "prelabels/pre_etiqueta_produto.h"
#include "suite/suite_database.h"
#include "suite/suite_registration.h"

using namespace veska;

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Answers every question with Yes, writes every message out and ends the wait for a run.
class ConsoleDialogs : public ui::DialogService {
  public:
    // The dialog is never shown, since nobody could close it offscreen; its caller gets Accepted
    // at once.
    int execModal(QDialog& dialog) override {
        out() << "[operador] " << dialog.windowTitle() << Qt::endl;
        return QDialog::Accepted;
    }
    int messageBox(ui::MessageKind kind, const QString&, const QString& text, int) override {
        if (kind != ui::MessageKind::Question) out() << "[operador] " << text << Qt::endl;
        // This is what ends `espera.exec()` in `main`. The whole text is compared, so it must stay
        // equal to the message that closes a print run, or the wait goes on.
        if (text == "Impressão finalizada") espera.quit();
        return kind == ui::MessageKind::Question ? ui::Yes : ui::Ok;
    }
    QEventLoop espera;
};

// Counts the whole table, whatever the line; `main` takes the difference between two calls to get
// one line's labels.
long long preEtiquetas(db::Connection& connection) {
    return connection.select("SELECT COUNT(*) FROM VESKA_PCP.PRE_ETIQUETA").rows[0][0].toInt();
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application is constructed, because Qt picks its platform plugin there.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Prints the day's pre-labels of every automated line.");
    options.addOptions(
        {{"database", "the suite database file", "file"},
         {"user", "database user (default SUPERVISOR)", "name", "SUPERVISOR"},
         {"password", "the user's password (default supervisor)", "text", "supervisor"},
         {"port", "printer port", "port"},
         {"margin", "margin in % (default 10)", "n", "10"}});
    options.addHelpOption();
    options.process(application);
    if (!options.isSet("database") || !options.isSet("port")) {
        out() << "usage: veska-print-prelabels --database FILE --port PORT [--user NAME] "
                 "[--password TEXT] [--margin N]"
              << Qt::endl;
        return 2;
    }
    auto dialogs = std::make_unique<ConsoleDialogs>();
    // Taken before the move, which leaves `dialogs` empty; `main` still needs the object for its
    // event loop.
    ConsoleDialogs& console = *dialogs;
    ui::setDialogService(std::move(dialogs));
    try {
        suite::registerSuite();
        auto connection = suite::SuiteDatabase::open(options.value("database").toStdString(),
                                                     options.value("user").toStdString(),
                                                     options.value("password").toStdString());
        db::Session::defaultSession().setConnection("Data_Base", connection);
        prelabels::TF_PreEtiqueta janela;
        janela.show();
        janela.cbPorta->setEditText(options.value("port"));
        for (int linha = 0; linha < janela.DBLookupComboBox1->count(); ++linha) {
            janela.DBLookupComboBox1->setCurrentIndex(linha);
            // Called by hand because `setCurrentIndex` changes the choice without opening or
            // closing the list. The product window is dereferenced right after, so it has to exist
            // once this returns.
            janela.DBLookupComboBox1CloseUp();
            auto& produtos = *janela.F_PreEtiquetaProduto;
            produtos.setLinhaProducao(janela.DBLookupComboBox1->currentData().toDouble());
            produtos.show();
            produtos.edtMargem->setText(options.value("margin"));
            produtos.btnatualizarClick();
            // Walks the rows after the margin is set and the list updated. `CarregarPecas` takes
            // no row argument, so `moveTo` has to make row `i` current first.
            for (int i = 0; i < produtos.MainTable.recordCount(); ++i) {
                produtos.DS_MainTable.moveTo(i);
                produtos.CarregarPecas();  // the plan of the day, for lines that print by pieces
            }
            produtos.btnSelecionarTodos->click();
            // Read just before the print click, so that only rows added from then on count: 40
            // before and 52 after gives 12 pre-labels printed.
            const long long antes = preEtiquetas(*connection);
            out() << "== " << janela.DBLookupComboBox1->currentText() << Qt::endl;
            produtos.B_Print->click();
            // A run may already be over when the click returns. Its closing message then called
            // `quit` on a loop that was not running, which has no effect, and entering `exec` now
            // would wait for a message that has already passed.
            if (produtos.imprimindo()) console.espera.exec();
            out() << (preEtiquetas(*connection) - antes) << " pre-labels printed" << Qt::endl;
            produtos.close();
        }
        return 0;
    } catch (const std::exception& e) {
        out() << "veska-print-prelabels: " << e.what() << Qt::endl;
        return 1;
    }
}
