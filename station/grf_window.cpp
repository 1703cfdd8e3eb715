/*
 * Lets the operator pick packages of printer files and sends their files to the configured port.
 * FormShow loads the packages, marks those linked to the layouts in use and fills both grids; a
 * check box then writes its state back to the package row through marca. Confirming copies the
 * marked packages' files into a plain structure and hands it to a job thread, whose end calls
 * fimDoEnvio on the window. While enviando_ is set, the window neither closes nor starts another
 * send.
 */
#include "station/grf_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

#include "devices/print_port_file.h"
#include "host/session_helpers.h"
#include "host/workstation.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "station/grf_sending.h"
#include "station/messages.h"
#include "station/print_port_dialog.h"

namespace veska::station {
namespace {

// The constant column gives each package a mark that starts at 0; marca changes it in the open
// rows, and reopening the query clears the marks.
const char* const kGrf =
    "SELECT 0 SELECIONADO, P.*\n"
    "  FROM VESKA_PCP.PACOTE_GRF P\n"
    " ORDER BY P.ID_PACOTE_GRF";
// The layouts in use are the numbers stored under key 99. This window reads and clears that key
// but does not fill it.
const char* const kLayout =
    "SELECT L.ID_LAYOUT_EXP, L.DESCRICAO\n"
    "  FROM VESKA_VEN.LAYOUT_EXP L\n"
    " WHERE L.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM VESKA.CLAUSULA_IN C WHERE C.CHAVE = 99)\n"
    " ORDER BY L.ID_LAYOUT_EXP";
// A package linked to several layouts comes back once per layout, which is harmless because
// marking it again sets the same 1.
const char* const kExpGrf =
    "SELECT E.ID_PACOTE_GRF\n"
    "  FROM VESKA_VEN.LAYOUT_EXP_GRF E\n"
    " WHERE E.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM VESKA.CLAUSULA_IN C WHERE C.CHAVE = 99)\n"
    " ORDER BY E.ID_PACOTE_GRF";
// Returns one row per file of the packages stored under key 1. There is no ORDER BY, so the files
// are sent in whatever order the database returns them.
const char* const kGrfItem =
    "SELECT G.*, P.DESCRICAO DESCRICAO_PACOTE\n"
    "  FROM VESKA_PCP.ARQUIVOS_GRF G, VESKA_PCP.PACOTE_GRF P\n"
    " WHERE P.ID_PACOTE_GRF = G.ID_PACOTE_GRF\n"
    "   AND G.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM VESKA.CLAUSULA_IN C WHERE C.CHAVE = 1)";

// These two keys are also written as literals in the queries above; a change has to be made in
// both places.
constexpr int kChaveLayouts = 99;
constexpr int kChavePacotes = 1;

// Turning off the edit triggers keeps the cell texts read-only, while check boxes in checkable
// cells still answer to clicks.
QTableWidget* grade(QWidget* pai, const char* nome, int colunas) {
    auto* g = new QTableWidget(0, colunas, pai);
    g->setObjectName(nome);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidgetItem* celula(const db::Query& q, const char* coluna) {
    return new QTableWidgetItem(QString::fromStdString(q.fieldByName(coluna).asString()));
}

}  // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget* parent)
    : TF_Single_Form5(parent),
      btnConfirmar(addButton("btnConfirmar", QT_TRANSLATE_NOOP("veska", "&Enviar"),
                             QT_TRANSLATE_NOOP("veska", "Envia .GRF para a Impressora"))),
      btnPorta(addButton("btnPorta", QT_TRANSLATE_NOOP("veska", "&Porta"),
                         QT_TRANSLATE_NOOP("veska", "Porta Impressora"))),
      PageControl1(new QTabWidget(Panel_Client)),
      tsPacotes(new QWidget),
      tsLayouts(new QWidget) {
    setObjectName("TF_ImpressaoEtiquetaInternaGRF");
    setCaption(QT_TRANSLATE_NOOP("veska", "Impressão Etiquetas GRF"));
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(tsPacotes, QString());
    PageControl1->addTab(tsLayouts, QString());
    gridPacotes = grade(tsPacotes, "gridPacotes", 3);
    gridLayouts = grade(tsLayouts, "gridLayouts", 2);
    const auto botao = [this](const char* nome, const char* dica) {
        auto* b = new QPushButton(tsPacotes);
        b->setObjectName(nome);
        forms::setSourceText(*b, nullptr, dica);
        // Without this, a push button in a dialog can become the default one and be pressed by
        // Enter.
        b->setAutoDefault(false);
        return b;
    };
    btnInverter = botao("btnInverter", QT_TRANSLATE_NOOP("veska", "Inverter Seleção"));
    btnDesmarcar = botao("btnDesmarcar", QT_TRANSLATE_NOOP("veska", "Desmarcar Todos"));
    btnSelecionar = botao("btnSelecionar", QT_TRANSLATE_NOOP("veska", "Selecionar Todos"));
    auto* pacotes = new QVBoxLayout(tsPacotes);
    pacotes->addWidget(gridPacotes, 1);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnInverter, btnDesmarcar, btnSelecionar}) botoes->addWidget(b);
    botoes->addStretch();
    pacotes->addLayout(botoes);
    (new QVBoxLayout(tsLayouts))->addWidget(gridLayouts);
    clientLayout()->addWidget(PageControl1, 1);
    resize(520, 400);
    // Called once the tabs and grids exist, because it sets their captions; changeEvent calls it
    // again when the language changes.
    textos();

    const auto liga = [this](QPushButton* b, auto passo) {
        connect(b, &QPushButton::clicked, this, ui::guarded(passo));
    };
    liga(btnConfirmar, [this] { btnConfirmarClick(); });
    liga(btnPorta, [this] { btnPortaClick(); });
    liga(btnSelecionar, [this] { marcaTodos([](int) { return 1; }); });
    liga(btnDesmarcar, [this] { marcaTodos([](int) { return 0; }); });
    liga(btnInverter, [this] { marcaTodos([](int v) { return v == 0 ? 1 : 0; }); });
    // "&Sair" clears the layouts' key before it closes.
    disconnect(B_Sair, &QPushButton::clicked, this, &QDialog::close);
    liga(B_Sair, [this] { B_SairClick(); });
    // Column 0 holds the check box, so changes in the other columns are ignored. Operator clicks
    // and the three selection buttons both reach the package row through this one connection.
    connect(gridPacotes, &QTableWidget::itemChanged, this,
            ui::guarded([this](QTableWidgetItem* item) {
                if (item->column() == 0)
                    marca(item->row(), item->checkState() == Qt::Checked ? 1 : 0);
            }));
}

void TF_ImpressaoEtiquetaInternaGRF::textos() {
    PageControl1->setTabText(0, traduz("Pacotes"));
    PageControl1->setTabText(1, traduz("Layouts Utilizados"));
    gridPacotes->setHorizontalHeaderLabels(
        {QString(), traduz("Código Pacote"), traduz("Descrição Pacote")});
    gridLayouts->setHorizontalHeaderLabels({traduz("Código"), traduz("Descrição")});
}

void TF_ImpressaoEtiquetaInternaGRF::changeEvent(QEvent* event) {
    TF_Single_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) textos();
}

// FormShow queries the database and may throw; the guard stands between such an exception and Qt's
// event dispatch, which does not support exceptions passing through it.
void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    ui::guarded([this] { FormShow(); })();
}

void TF_ImpressaoEtiquetaInternaGRF::closeEvent(QCloseEvent* event) {
    // The files on their way to the port finish first: the window shows their outcome.
    if (enviando_) {
        event->ignore();
        return;
    }
    TF_Single_Form5::closeEvent(event);
}

// Escape reaches a dialog through reject and done without a close event, so a running send has to
// be protected here as well as in closeEvent.
void TF_ImpressaoEtiquetaInternaGRF::done(int result) {
    if (!enviando_) TF_Single_Form5::done(result);
}

// Reloads both queries at each show, so marks made by hand start over from the packages of the
// layouts in use.
void TF_ImpressaoEtiquetaInternaGRF::FormShow() {
    Q_Grf.close();
    Q_Grf.setSql(kGrf);
    Q_Grf.open();
    Q_Layout.close();
    Q_Layout.setSql(kLayout);
    Q_Layout.open();
    auto* barra = static_cast<QBoxLayout*>(ToolBar1->layout());
    int posicao = 0;
    // Each button is taken out and put back at positions 0, 1 and 2, so the bar starts with send,
    // port and exit however often the window is shown.
    for (QPushButton* b : {btnConfirmar, btnPorta, B_Sair}) {
        barra->removeWidget(b);
        barra->insertWidget(posicao++, b);
    }
    btnConfirmar->setEnabled(!Q_Grf.isEmpty());
    if (!Q_Grf.isEmpty()) {
        Q_ExpGRF.close();
        Q_ExpGRF.setSql(kExpGrf);
        Q_ExpGRF.open();
        // Each linked package is compared with the package rows by id. A linked id that is not
        // among them marks nothing.
        for (Q_ExpGRF.first(); !Q_ExpGRF.eof(); Q_ExpGRF.next()) {
            const double pacote = Q_ExpGRF.fieldByName("ID_PACOTE_GRF").asFloat();
            for (Q_Grf.first(); !Q_Grf.eof(); Q_Grf.next())
                if (Q_Grf.fieldByName("ID_PACOTE_GRF").asFloat() == pacote) marca(Q_Grf.recNo(), 1);
        }
        Q_Grf.first();
    }
    // Filled after the marking above, since the check boxes take their state from SELECIONADO.
    mostraPacotes();
    mostraLayouts();
    PageControl1->setCurrentWidget(tsPacotes);
}

// Finds the row by counting from the first: linha 0 stays there and linha 2 takes two steps. This
// relies on the grid showing the rows in query order. It moves the query's cursor, so a caller
// must not count on its position afterwards.
void TF_ImpressaoEtiquetaInternaGRF::marca(int linha, int valor) {
    Q_Grf.first();
    for (int i = 0; i < linha && !Q_Grf.eof(); ++i) Q_Grf.next();
    Q_Grf.edit();
    Q_Grf.setFieldValue("SELECIONADO", db::Variant(static_cast<std::int64_t>(valor)));
    Q_Grf.post();
}

// Applies novo to each box's current state; inverting 1, 0, 1 gives 0, 1, 0. Setting a box fires
// itemChanged, which posts the value through marca. The loop counts grid rows instead of walking
// Q_Grf because marca moves that cursor. A box already in the wanted state fires nothing.
void TF_ImpressaoEtiquetaInternaGRF::marcaTodos(const std::function<int(int)>& novo) {
    for (int linha = 0; linha < Q_Grf.recordCount(); ++linha) {
        auto* caixa = gridPacotes->item(linha, 0);
        const int atual = caixa && caixa->checkState() == Qt::Checked ? 1 : 0;
        // Each value is posted at once, as a click on the box would.
        if (caixa) caixa->setCheckState(novo(atual) == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void TF_ImpressaoEtiquetaInternaGRF::mostraPacotes() {
    // Filling cells emits itemChanged, which would call marca and move the Q_Grf cursor in the
    // middle of the loop below. The blocker lasts until the method ends.
    const QSignalBlocker semEventos(gridPacotes);
    gridPacotes->setRowCount(Q_Grf.recordCount());
    int linha = 0;
    for (Q_Grf.first(); !Q_Grf.eof(); Q_Grf.next(), ++linha) {
        auto* caixa = new QTableWidgetItem;
        // Leaving out the selectable and editable flags means the cell can do nothing but toggle
        // its box.
        caixa->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        caixa->setCheckState(Q_Grf.fieldByName("SELECIONADO").asFloat() == 1 ? Qt::Checked
                                                                             : Qt::Unchecked);
        gridPacotes->setItem(linha, 0, caixa);
        gridPacotes->setItem(linha, 1, celula(Q_Grf, "ID_PACOTE_GRF"));
        gridPacotes->setItem(linha, 2, celula(Q_Grf, "DESCRICAO"));
    }
    Q_Grf.first();
}

void TF_ImpressaoEtiquetaInternaGRF::mostraLayouts() {
    gridLayouts->setRowCount(Q_Layout.recordCount());
    int linha = 0;
    for (Q_Layout.first(); !Q_Layout.eof(); Q_Layout.next(), ++linha) {
        gridLayouts->setItem(linha, 0, celula(Q_Layout, "ID_LAYOUT_EXP"));
        gridLayouts->setItem(linha, 1, celula(Q_Layout, "DESCRICAO"));
    }
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick() {
    TF_PortaImpressao porta;
    ui::dialogs().execModal(porta);
}

void TF_ImpressaoEtiquetaInternaGRF::B_SairClick() {
    host::LimpaClausulaIn(kChaveLayouts);
    close();
}

// Collects the marked packages under key 1, reads their files through it and starts the send. Each
// early return comes before enviando_ is set, so the window stays usable after a refusal, a
// missing port or an empty selection.
void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick() {
    if (enviando_) return;
    if (!pergunta(traduz("Deseja enviar os arquivos selecionados para a impressora ?"))) return;
    // Cleared before the new ids go in, so packages from an earlier send are not sent again.
    host::LimpaClausulaIn(kChavePacotes);
    const auto porta = devices::LePortaImpressao();
    if (!porta) {
        erro(traduz("A porta de impressão não foi selecionada!"));
        return;
    }
    for (Q_Grf.first(); !Q_Grf.eof(); Q_Grf.next())
        if (Q_Grf.fieldByName("SELECIONADO").asFloat() == 1)
            host::InsereClausulaIn(kChavePacotes, Q_Grf.fieldByName("ID_PACOTE_GRF").value());
    Q_Grf.first();
    Q_GrfItem.close();
    Q_GrfItem.setSql(kGrfItem);
    Q_GrfItem.open();
    // Empty when nothing is marked, and also when the marked packages have no files.
    if (Q_GrfItem.isEmpty()) {
        aviso(traduz("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    EnvioGrf envio{porta->toStdString(), host::NomeTerminal(), {}};
    for (Q_GrfItem.first(); !Q_GrfItem.eof(); Q_GrfItem.next())
        envio.arquivos.push_back({Q_GrfItem.fieldByName("ID_ARQUIVOS_GRF").asFloat(),
                                  Q_GrfItem.fieldByName("DESCRICAO_PACOTE").asString(),
                                  Q_GrfItem.fieldByName("NOME_ARQUIVO").asString(),
                                  Q_GrfItem.fieldByName("ARQUIVO").asString()});
    // The bytes leave on a job thread; the window learns the outcome when it ends.
    enviando_ = true;
    // The button shows the same state that enviando_ guards; fimDoEnvio restores both.
    btnConfirmar->setEnabled(false);
    // Shared by the job and the finished handler, so the text outlives whichever ends first. The
    // job writes it before finished is emitted and the window reads it afterwards, so it needs no
    // lock.
    auto resultado = std::make_shared<std::string>();
    QThread* job = QThread::create([envio = std::move(envio), resultado] {
        // An exception that left the thread function would end the program, so a failure, such as
        // a database error from the log, is turned into text here.
        try {
            *resultado = EnviaArquivosGrf(envio);
        } catch (const std::exception& e) {
            *resultado = e.what();
        }
    });
    // A queued signal's private argument is not handed on: the handler takes none.
    connect(job, &QThread::finished, this,
            [this, resultado] { ui::guarded([this, resultado] { fimDoEnvio(*resultado); })(); });
    // The thread object has no parent and deletes itself once it has finished.
    connect(job, &QThread::finished, job, &QObject::deleteLater);
    job->start();
}

// Runs on the window's thread, since the window is the receiver of the finished signal. The flag
// must be dropped first, because closeEvent would otherwise ignore the close at the end.
void TF_ImpressaoEtiquetaInternaGRF::fimDoEnvio(const std::string& erroEnvio) {
    enviando_ = false;
    btnConfirmar->setEnabled(true);
    // Thrown to the guard around this call. The window stays open with its marks and the send
    // button enabled, so the operator can try again; files sent before the failure would then be
    // sent once more.
    if (!erroEnvio.empty()) throw std::runtime_error(erroEnvio);
    aviso(traduz("Registros Enviados com Sucesso!"));
    close();
}

}  // namespace veska::station
