/*
 * Lists the products programmed for a day on one line, lets the user tick some and prints their
 * pre-labels as a series of lots. The line's PRE_ETIQUETA_QTD_PRODUTOS flag picks between two
 * modes: either GERAR is typed per product, or it is the sum of a plan of piece counts kept in
 * produto_pecas. The main window passes the line id and positions its Q_Empresa before showing
 * this one. AtualizarProdutos then fills the list, moving to a row loads that product's plan, and
 * imprimeEtiquetas turns ticked rows into lots whose callbacks report back by row. Closing the
 * window refreshes the main window's balances.
 */
#include "pre_etiqueta_produto.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

#include "host/session_helpers.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "prelabels/grid_columns.h"
#include "prelabels/layout_check.h"
#include "prelabels/pre_etiqueta.h"
#include "prelabels/prelabel_statements.h"

namespace veska::prelabels {
namespace {

// Keeps the calendar day and drops the time of day.
QDate dataQt(db::TDateTime data) {
    const auto p = data.decode();
    return QDate(p.year, p.month, p.day);
}

// Builds the value from year, month and day alone. The plan statements compare it with
// TRUNC(data_programacao), so a time of day in it would make those comparisons miss.
db::TDateTime dataDb(QDate data) {
    return db::TDateTime::fromDate(data.year(), data.month(), data.day());
}

QPushButton* botao(QWidget* pai, const char* nome, const char* texto, const char* dica) {
    auto* b = new QPushButton(pai);
    b->setObjectName(nome);
    // In a dialog, an auto-default button can be pressed by Enter from another field. Turning that
    // off keeps Enter in the margin box from triggering one of these buttons.
    b->setAutoDefault(false);
    forms::setSourceText(*b, texto, dica);
    return b;
}

}  // namespace

// Members are initialised in the order the header declares them, not the order written here. That
// order matters: pnlPecas must exist before the grid and buttons placed in it, Q_QtdePecas before
// the model that wraps it, and DS_QtdePecas before colunasPecas_.
TF_PreEtiquetaProduto::TF_PreEtiquetaProduto(TF_PreEtiqueta& principal)
    : TF_EntryGrid5(&principal),
      cxDateEdit1(new QDateEdit(Panel_Client)),
      edtMargem(new QLineEdit("10", Panel_Client)),
      btnatualizar(
          botao(Panel_Client, "btnatualizar", QT_TRANSLATE_NOOP("veska", "Atualizar"), nullptr)),
      btnSelecionarTodos(botao(Panel_Client, "btnSelecionarTodos", "+",
                               QT_TRANSLATE_NOOP("veska", "Selecionar Todos"))),
      btnDesmarcarTodos(botao(Panel_Client, "btnDesmarcarTodos", "-",
                              QT_TRANSLATE_NOOP("veska", "Desmarcar Todos"))),
      btnInverterSelecao(botao(Panel_Client, "btnInverterSelecao", "±",
                               QT_TRANSLATE_NOOP("veska", "Inverter Seleção"))),
      pnlPecas(new QWidget(Panel_Client)),
      GridPecas(new QTableView(pnlPecas)),
      btnAdicionar(botao(pnlPecas, "btnAdicionar", "+", nullptr)),
      btnExcluir(botao(pnlPecas, "btnExcluir", "-", nullptr)),
      DS_QtdePecas(Q_QtdePecas),
      principal_(principal),
      colunas_(new ColunasGrade(
          DS_MainTable,
          {{"SEL", "", FormatoColuna::Marca, true},
           {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("veska", "Produto")},
           {"DESC_PRODUTO", QT_TRANSLATE_NOOP("veska", "Descrição")},
           {"DESC_FAMILIA", QT_TRANSLATE_NOOP("veska", "Família")},
           {"QUANTIDADE_PRODUZIR", QT_TRANSLATE_NOOP("veska", "Programado")},
           {"UNIDADE", QT_TRANSLATE_NOOP("veska", "Un")},
           {"PESO_MEDIO", QT_TRANSLATE_NOOP("veska", "Peso"), FormatoColuna::Decimal2},
           {"EXISTENTES", QT_TRANSLATE_NOOP("veska", "Existentes"), FormatoColuna::Inteiro},
           {"SUGERIDO", QT_TRANSLATE_NOOP("veska", "Sugerido"), FormatoColuna::Inteiro},
           {"GERAR", QT_TRANSLATE_NOOP("veska", "Gerar"), FormatoColuna::Inteiro, true},
           {"IMPRESSAS", QT_TRANSLATE_NOOP("veska", "Impressos"), FormatoColuna::Inteiro}},
          this)),
      colunasPecas_(new ColunasGrade(
          DS_QtdePecas,
          {{"QUANTIDADE_PECAS", QT_TRANSLATE_NOOP("veska", "Peças"), FormatoColuna::Inteiro, true},
           {"QUANTIDADE_ETIQUETAS", QT_TRANSLATE_NOOP("veska", "Etiquetas"), FormatoColuna::Inteiro,
            true}},
          this)) {
    setObjectName("F_PreEtiquetaProduto");
    setCaption(QT_TRANSLATE_NOOP("veska", "Pré Etiqueta Produto"));
    forms::setSourceText(*B_Print, QT_TRANSLATE_NOOP("veska", "&Imprimir"));
    B_Filtro->hide();
    Filtro1->setEnabled(false);
    cxDateEdit1->setObjectName("cxDateEdit1");
    cxDateEdit1->setDisplayFormat("dd/MM/yyyy");
    cxDateEdit1->setCalendarPopup(true);
    edtMargem->setObjectName("edtMargem");
    edtMargem->setMaximumWidth(50);
    btnInverterSelecao->hide();

    auto* topo = new QHBoxLayout;
    for (const char* texto : {QT_TRANSLATE_NOOP("veska", "Programação")}) {
        auto* rotulo = new QLabel(Panel_Client);
        forms::setSourceText(*rotulo, texto);
        topo->addWidget(rotulo);
    }
    topo->addWidget(cxDateEdit1);
    auto* rotuloMargem = new QLabel(Panel_Client);
    forms::setSourceText(*rotuloMargem, QT_TRANSLATE_NOOP("veska", "Margem"));
    topo->addWidget(rotuloMargem);
    topo->addWidget(edtMargem);
    topo->addWidget(new QLabel("%", Panel_Client));
    for (QPushButton* b : {btnatualizar, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        topo->addWidget(b);
    topo->addStretch();

    auto* painel = new QVBoxLayout(pnlPecas);
    auto* titulo = new QLabel(pnlPecas);
    forms::setSourceText(*titulo, QT_TRANSLATE_NOOP("veska", "Quantidades Peças"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnAdicionar);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    painel->addWidget(titulo);
    painel->addLayout(botoes);
    painel->addWidget(GridPecas);
    pnlPecas->setObjectName("pnlPecas");
    pnlPecas->setMaximumWidth(260);
    GridPecas->setObjectName("GridPecas");
    GridPecas->setModel(colunasPecas_);

    // The list and the pieces panel side by side, below the date and margin.
    clientLayout()->removeWidget(Grid);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(Grid, 1);
    corpo->addWidget(pnlPecas);
    clientLayout()->addLayout(topo);
    clientLayout()->addLayout(corpo, 1);
    Grid->setModel(colunas_);
    colunas_->setFundoEditavel(QColor(255, 248, 179));  // "Gerar" while it may be typed in
    DS_MainTable.setEditable(true);
    DS_QtdePecas.setEditable(true);

    MainTable.setSql(sqlProdutosProgramados());
    Q_QtdePecas.setSql(sqlPlanoPecas());
    // The statements go in the order insert, update, delete. They are what applyUpdates needs to
    // store plan rows changed in the grid.
    Q_QtdePecas.setUpdateSql({sqlInserePeca(), sqlAlteraPeca(), sqlExcluiPeca()});
    Q_Layout.setSql(sqlLayout());

    connect(btnatualizar, &QPushButton::clicked, this,
            ui::guarded([this] { btnatualizarClick(); }));
    connect(btnSelecionarTodos, &QPushButton::clicked, this,
            ui::guarded([this] { marcaSelecao(1); }));
    connect(btnDesmarcarTodos, &QPushButton::clicked, this,
            ui::guarded([this] { marcaSelecao(0); }));
    connect(btnInverterSelecao, &QPushButton::clicked, this,
            ui::guarded([this] { marcaSelecao(-1); }));
    connect(btnAdicionar, &QPushButton::clicked, this,
            ui::guarded([this] { btnAdicionarClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this, ui::guarded([this] { btnExcluirClick(); }));
    connect(B_Print, &QPushButton::clicked, this, ui::guarded([this] { B_PrintClick(); }));
    connect(cxDateEdit1, &QDateEdit::dateChanged, this, ui::guarded([this] { DataAlterada(); }));
    // This must follow setModel, because a view gets a new selection model with each model and a
    // connection to the earlier one would stay silent. The query is moved to the new row first,
    // since CarregarPecas reads the product from the current record.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            ui::guarded([this](const QModelIndex& atual, const QModelIndex&) {
                DS_MainTable.moveTo(atual.row());
                CarregarPecas();
            }));
    // A value typed into the plan grid arrives here and is stored at once, so the plan has no
    // separate save step.
    connect(&DS_QtdePecas, &QAbstractItemModel::dataChanged, this,
            ui::guarded([this] { gravaPlano(); }));
}

void TF_PreEtiquetaProduto::setLinhaProducao(double idLinhaProducao) {
    idLinhaProducao_ = idLinhaProducao;
}

// Depends on the row Q_Empresa stands on in the main window, so the answer changes with the chosen
// line. With no open or no matching row it is false, which means GERAR is typed by hand.
bool TF_PreEtiquetaProduto::modoPecas() const {
    const db::Query& linha = principal_.Q_Empresa;
    return linha.active() && !linha.isEmpty() &&
           linha.fieldByName("PRE_ETIQUETA_QTD_PRODUTOS").asInteger() == 1;
}

db::TDateTime TF_PreEtiquetaProduto::dataProgramacao() const {
    return dataDb(cxDateEdit1->date());
}

// The list is opened by the refresh, not by the template's show.
void TF_PreEtiquetaProduto::FormShow() {
    // The parameters get values before the template's show runs, with -1 as the line id. The close
    // after it drops anything opened meanwhile, so the window starts with an empty list until the
    // user refreshes.
    MainTable.close();
    MainTable.setFloat("margem", 0);
    MainTable.setFloat("id_linha_producao", -1);
    MainTable.setDate("data_programacao", host::DataHoraServidor());
    TF_EntryGrid5::FormShow();
    MainTable.close();
    DS_MainTable.reload();
    vAtualiza = true;
    {
        // Setting the date would otherwise emit dateChanged and run DataAlterada while the window
        // is still being prepared.
        const QSignalBlocker semEvento(cxDateEdit1);
        cxDateEdit1->setDate(dataQt(host::DataHoraServidor()));
    }
    const bool pecas = modoPecas();
    // In plan mode GERAR is calculated by SomarEtiquetas, so typing in it is blocked; a typed
    // number would be overwritten by the next sum.
    colunas_->setEditavel("GERAR", !pecas);
    pnlPecas->setVisible(pecas);
    pnlPecas->setEnabled(false);
    btnAdicionar->setEnabled(false);
    btnExcluir->setEnabled(false);
    B_Novo->hide();
    B_Altera->hide();
    B_Exclui->hide();
    Ativa_Desativa_Botoes();
}

void TF_PreEtiquetaProduto::done(int result) {
    TF_EntryGrid5::done(result);
    MainTable.close();
    DS_MainTable.reload();
    // Runs the main window's search again, so that its balances are read after whatever was
    // printed here.
    principal_.B_LocalizaClick();
}

void TF_PreEtiquetaProduto::btnatualizarClick() {
    edtMargem->setFocus();
    // Only a blank margin is caught with this message. Other text that is not a number goes on to
    // AtualizarProdutos, which throws.
    if (edtMargem->text().trimmed().isEmpty()) {
        ui::dialogs().messageBox(ui::MessageKind::Error,
                                 QCoreApplication::translate("veska", "Erro"),
                                 "Preencher margem com valor numérico!", ui::Ok);
        return;
    }
    AtualizarProdutos();
}

void TF_PreEtiquetaProduto::AtualizarProdutos() {
    bool numero = false;
    const double margem = edtMargem->text().trimmed().toDouble(&numero);
    if (!numero)
        throw std::invalid_argument("'" + edtMargem->text().toStdString() +
                                    "' is not a valid floating point value");
    MainTable.close();
    MainTable.setFloat("margem", margem);
    MainTable.setFloat("id_linha_producao", idLinhaProducao_);
    MainTable.setDate("data_programacao", dataProgramacao());
    MainTable.open();
    DS_MainTable.reload();
    colunas_->aplica(*Grid);
    if (modoPecas()) {
        // The plan is opened before it is summed, and the buttons come last because the delete
        // button depends on whether the plan has rows.
        abrePlano();
        SomarEtiquetas();
        atualizaBotoesPecas();
    }
    Ativa_Desativa_Botoes();
}

void TF_PreEtiquetaProduto::atualizaBotoesPecas() {
    const bool lista = MainTable.active() && !MainTable.isEmpty();
    pnlPecas->setEnabled(lista);
    btnAdicionar->setEnabled(lista);
    // Adding needs just a product in the list, while deleting also needs a plan row to remove.
    btnExcluir->setEnabled(lista && Q_QtdePecas.active() && !Q_QtdePecas.isEmpty());
}

// A plan belongs to one product and one day, so in plan mode a new date empties both grids and the
// user has to refresh. Without a plan the list is left alone.
void TF_PreEtiquetaProduto::DataAlterada() {
    if (!modoPecas()) return;
    // Resetting the models can move the grid's current row, which calls CarregarPecas. The flag
    // makes that call return at once, so no plan is loaded or created halfway through the change.
    vAtualiza = false;
    MainTable.close();
    DS_MainTable.reload();
    Q_QtdePecas.close();
    DS_QtdePecas.reload();
    pnlPecas->setEnabled(false);
    btnAdicionar->setEnabled(false);
    btnExcluir->setEnabled(false);
    Ativa_Desativa_Botoes();
    vAtualiza = true;
}

void TF_PreEtiquetaProduto::abrePlano() {
    Q_QtdePecas.close();
    Q_QtdePecas.setFloat(
        "sequencial_produto",
        MainTable.isEmpty() ? 0 : MainTable.fieldByName("SEQUENCIAL_PRODUTO").asFloat());
    Q_QtdePecas.setDate("data_programacao", dataProgramacao());
    Q_QtdePecas.open();
    DS_QtdePecas.reload();
    colunasPecas_->aplica(*GridPecas);
}

// A product without a plan for the day starts from its latest earlier day's piece counts,
// with no labels; the labels of other days are cleared, so that only today's plan prints.
void TF_PreEtiquetaProduto::CarregarPecas() {
    // Besides checking for a usable row, this stops the work while DataAlterada is resetting the
    // grids, and in the mode where GERAR is typed. The statements below write to the database, so
    // merely selecting a product must not reach them in those cases.
    if (!vAtualiza || !MainTable.active() || MainTable.isEmpty() || !modoPecas()) return;
    const double produto = MainTable.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
    if (produto < 1) return;
    abrePlano();
    // Only a day with no plan is seeded, so selecting the product again does not copy the rows
    // twice. If the latest earlier day had boxes of 20 and 12 pieces, the new plan gets those two
    // rows with 0 labels each. If there is no earlier day, the insert adds nothing and the plan
    // stays empty.
    if (Q_QtdePecas.isEmpty()) {
        db::Query semente;
        semente.addSql(
            "INSERT INTO veska_pcp.produto_pecas (id_produto_pecas, sequencial_produto,");
        semente.addSql("       quantidade_pecas, quantidade_etiquetas, data_programacao)");
        semente.addSql("SELECT veska_pcp.sq_produto_pecas.NEXTVAL, pp.sequencial_produto,");
        semente.addSql("       pp.quantidade_pecas, 0, :data_programacao");
        semente.addSql("  FROM veska_pcp.produto_pecas pp");
        semente.addSql(" WHERE pp.sequencial_produto = :sequencial_produto");
        semente.addSql("   AND TRUNC(pp.data_programacao) =");
        semente.addSql(
            "       (SELECT TRUNC(MAX(x.data_programacao)) FROM veska_pcp.produto_pecas x");
        semente.addSql("         WHERE x.sequencial_produto = :sequencial_produto");
        semente.addSql("           AND TRUNC(x.data_programacao) < :data_programacao)");
        semente.setDate("data_programacao", dataProgramacao());
        semente.setFloat("sequencial_produto", produto);
        semente.exec();
        // The rows were inserted by a separate query, so the plan is reopened to show them.
        abrePlano();
    }
    db::Query outrosDias;
    outrosDias.addSql("UPDATE veska_pcp.produto_pecas SET quantidade_etiquetas = 0");
    outrosDias.addSql(" WHERE sequencial_produto = :sequencial_produto");
    outrosDias.addSql("   AND TRUNC(data_programacao) <> :data_programacao");
    outrosDias.setFloat("sequencial_produto", produto);
    outrosDias.setDate("data_programacao", dataProgramacao());
    outrosDias.exec();
    // Summed last, once the plan is in its final state, so GERAR matches the rows now shown.
    SomarEtiquetas();
    atualizaBotoesPecas();
}

// Adds up the labels of the plan and writes the total to GERAR on the current product: rows of 3,
// 4 and 0 labels give 7. It changes the record MainTable stands on, so that must be the product
// the plan belongs to.
void TF_PreEtiquetaProduto::SomarEtiquetas() {
    if (!modoPecas() || !MainTable.active() || MainTable.isEmpty() || !Q_QtdePecas.active() ||
        Q_QtdePecas.isEmpty())
        return;
    // The loop leaves the query past its last row, so the position is kept here and restored
    // afterwards. Callers can then go on with the same plan row.
    const int atual = Q_QtdePecas.recNo();
    double soma = 0;
    for (Q_QtdePecas.first(); !Q_QtdePecas.eof(); Q_QtdePecas.next())
        soma += Q_QtdePecas.fieldByName("QUANTIDADE_ETIQUETAS").asFloat();
    DS_QtdePecas.moveTo(atual);
    MainTable.edit();
    MainTable.setFieldValue("GERAR", soma);
    MainTable.post();
    DS_MainTable.reload();
}

// Every post of the plan takes a new id, then the plan is stored at once.
void TF_PreEtiquetaProduto::gravaPlano() {
    if (!Q_QtdePecas.active() || Q_QtdePecas.isEmpty()) return;
    // This method runs from the model's dataChanged signal. Blocking the model's signals keeps
    // anything it emits during the save from calling the method again.
    const QSignalBlocker semEvento(&DS_QtdePecas);
    Q_QtdePecas.edit();
    Q_QtdePecas.setFieldValue("ID_PRODUTO_PECAS",
                              host::ProximoSequencial("VESKA_PCP.SQ_PRODUTO_PECAS"));
    Q_QtdePecas.post();
    Q_QtdePecas.applyUpdates();
    Q_QtdePecas.commitUpdates();
    SomarEtiquetas();
}

void TF_PreEtiquetaProduto::btnAdicionarClick() {
    if (!Q_QtdePecas.active()) abrePlano();
    Q_QtdePecas.append();
    Q_QtdePecas.setFieldValue("SEQUENCIAL_PRODUTO",
                              MainTable.fieldByName("SEQUENCIAL_PRODUTO").value());
    Q_QtdePecas.setFieldValue("DATA_PROGRAMACAO", dataProgramacao());
    Q_QtdePecas.setFieldValue("QUANTIDADE_PECAS", 0);
    Q_QtdePecas.setFieldValue("QUANTIDADE_ETIQUETAS", 0);
    // The row has to be posted before gravaPlano, which reopens the current record for editing to
    // give it its id.
    Q_QtdePecas.post();
    gravaPlano();
    // gravaPlano keeps the model's signals blocked, so the grid learns about the new row from this
    // reload. The buttons and the cell index below rely on it.
    DS_QtdePecas.reload();
    atualizaBotoesPecas();
    // The appended row is the last one, so its index is the count less one: with 4 rows the cursor
    // goes to row 3, ready for the piece count to be typed.
    const QModelIndex pecas = colunasPecas_->index(Q_QtdePecas.recordCount() - 1,
                                                   DS_QtdePecas.columnOf("QUANTIDADE_PECAS"));
    GridPecas->setFocus();
    GridPecas->setCurrentIndex(pecas);
}

void TF_PreEtiquetaProduto::btnExcluirClick() {
    if (!Q_QtdePecas.active() || Q_QtdePecas.isEmpty()) return;
    if (ui::dialogs().messageBox(ui::MessageKind::Information,
                                 QCoreApplication::translate("veska", "Confirmação"),
                                 "Deseja excluir o registro?", ui::Yes | ui::No) != ui::Yes)
        return;
    // With no current cell the view's row is -1, which becomes 0, so the first plan row is the one
    // deleted.
    DS_QtdePecas.moveTo(std::max(0, GridPecas->currentIndex().row()));
    Q_QtdePecas.deleteRow();
    Q_QtdePecas.applyUpdates();
    Q_QtdePecas.commitUpdates();
    DS_QtdePecas.reload();
    SomarEtiquetas();
    atualizaBotoesPecas();
}

// Takes 1 to tick every row, 0 to untick every row and -1 to flip each one. With -1, rows holding
// 1, 0, 1 become 0, 1, 0.
void TF_PreEtiquetaProduto::marcaSelecao(int modo) {
    if (!MainTable.active()) return;
    for (int linha = 0; linha < MainTable.recordCount(); ++linha) {
        DS_MainTable.moveTo(linha);
        const bool marcado = MainTable.fieldByName("SEL").asInteger() == 1;
        MainTable.edit();
        MainTable.setFieldValue("SEL", modo == 1 || (modo == -1 && !marcado) ? 1 : 0);
        MainTable.post();
    }
    DS_MainTable.reload();
}

void TF_PreEtiquetaProduto::B_PrintClick() {
    imprimeEtiquetas();
}

// Collects the lots of all ticked rows first and starts the series once. Printing is then reported
// row by row through the callbacks, and impressaoTerminada closes the run.
void TF_PreEtiquetaProduto::imprimeEtiquetas() {
    dropFocus();
    if (!confirmaEnvioImpressora()) return;
    std::vector<LoteImpressao> lotes;
    for (int linha = 0; MainTable.active() && linha < MainTable.recordCount(); ++linha) {
        DS_MainTable.moveTo(linha);
        if (MainTable.fieldByName("SEL").asInteger() != 1) continue;
        // The layout is taken from the line, not from the product, so a refusal would apply to the
        // remaining rows too and the loop ends. Lots already collected are still printed.
        if (!enviarImpressao(lotes)) break;
    }
    // With nothing to print no series is started, so its final callback would never come and the
    // end of the run is handled here.
    if (lotes.empty()) {
        impressaoTerminada();
        return;
    }
    // The counts belong to one run. Clearing them before the start makes IMPRESSAS begin again at
    // 1 for each row.
    impressasPorLinha_.clear();
    ImpressaoEmSerie::inicia(std::move(lotes), this,
                             {[this](int linha, int, bool) { etiquetaImpressa(linha); },
                              [this](int) { impressaoTerminada(); }});
    imprimindo_ = true;
    B_Print->setEnabled(false);
}

bool TF_PreEtiquetaProduto::enviarImpressao(std::vector<LoteImpressao>& lotes) {
    if (!layoutAtivo(Q_Layout,
                     principal_.Q_Empresa.fieldByName("ID_LAYOUT_PRE_ETQ_PRODUTO").value()))
        return false;
    LoteImpressao lote;
    // The row number travels with the lot and comes back in the callback, which is how
    // etiquetaImpressa finds the product to update.
    lote.linha = MainTable.recNo();
    lote.pedido = pedidoPreEtiqueta(Q_Layout, principal_.porta());
    DadosPreEtiqueta dados;
    dados.sequencialProduto = MainTable.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
    dados.idFamilia = MainTable.fieldByName("ID_FAMILIA").value();
    dados.idLinhaProducao = idLinhaProducao_;
    dados.idAlfanumerico =
        principal_.Q_Empresa.fieldByName("PRE_ETIQUETA_IDALFANUMERICO").asInteger() == 1;
    // When GERAR is typed, the product makes a single lot with that many labels and no piece
    // count.
    if (!modoPecas()) {
        lote.quantidade = static_cast<int>(MainTable.fieldByName("GERAR").asInteger());
        lote.preEtiqueta = dados;
        lotes.push_back(lote);
        return true;
    }
    // The plan's pieces are the box's pieces, which the automated line reads from `pecas`.
    db::Query plano;
    // A query of its own is used because the run goes through every ticked product, while
    // Q_QtdePecas holds the plan of the one shown in the grid.
    plano.setSql(sqlPlanoPecas());
    plano.setFloat("sequencial_produto", dados.sequencialProduto);
    plano.setDate("data_programacao", dataProgramacao());
    plano.open();
    // Each plan row becomes its own lot, reusing the fields set above. A plan of 3 labels with 20
    // pieces and 1 label with 12 gives two lots, with quantities 3 and 1 and qtdPC 20 and 12. Both
    // carry the same row number, so their labels count together in IMPRESSAS.
    for (; !plano.eof(); plano.next()) {
        lote.quantidade = static_cast<int>(plano.fieldByName("QUANTIDADE_ETIQUETAS").asInteger());
        lote.pedido.qtdPC =
            static_cast<std::int32_t>(plano.fieldByName("QUANTIDADE_PECAS").asInteger());
        dados.pecas = plano.fieldByName("QUANTIDADE_PECAS").value();
        dados.quantidadePecas = dados.pecas;
        lote.preEtiqueta = dados;
        lotes.push_back(lote);
    }
    return true;
}

void TF_PreEtiquetaProduto::etiquetaImpressa(int linha) {
    // A run can report after the list was closed or reloaded with fewer rows, so a row number that
    // no longer exists is ignored.
    if (!MainTable.active() || linha >= MainTable.recordCount()) return;
    // A row not yet in the map starts at 0, so its first call writes 1 and its third writes 3,
    // even when the calls come from different lots.
    const int impressas = ++impressasPorLinha_[linha];
    DS_MainTable.moveTo(linha);
    MainTable.edit();
    MainTable.setFieldValue("IMPRESSAS", impressas);
    MainTable.post();
    DS_MainTable.reload();
}

void TF_PreEtiquetaProduto::impressaoTerminada() {
    imprimindo_ = false;
    // Buttons are recalculated only after the flag is cleared, so their state is worked out with
    // the run already over.
    Ativa_Desativa_Botoes();
    ui::dialogs().messageBox(ui::MessageKind::Information,
                             QCoreApplication::translate("veska", "Informação"),
                             "Impressão finalizada", ui::Ok);
}

}  // namespace veska::prelabels
