// The product-progress panel of lines with process steps: the products of the current order
// and process with what they produced; clicking one enters it.
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>

#include "host/text_helpers.h"
#include "station/login_window.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Shows how far the products of one order and process have got, and lets a click on a row enter
// that product. AtualizaProgressoProdutos binds the order, process, sort and station filter to the
// balance query, then turns its rows into cells with a coloured bar. A click goes the other way,
// putting the row's product code into Edit2 and calling Edit2Exit. Both statements take the
// process from processoSelecionado, where 0 stands for no process.
const char* const kSaldoProducao =
    "SELECT /*PRG# 4902*/ x.*,\n"
    "       DECODE(x.situacao, 'C', 100,\n"
    "              ROUND(x.peso_produzido / DECODE(x.peso_produzir, 0, 1, x.peso_produzir)"
    " * 100, 2)) percentual_produzido,\n"
    "       TO_CHAR(x.peso_produzido, 'FM999G990D0') || ' / ' ||\n"
    "       TO_CHAR(x.peso_produzir, 'FM999G990D0') || ' KG' descricao_percentual\n"
    "  FROM (SELECT pr.codigo_produto, pr.descricao, i.tipo_unidade_medida,\n"
    "               i.quantidade_produzir,\n"
    "               NVL((SELECT SUM(le.peso) FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "                     WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp), 0)"
    " peso_produzido,\n"
    "               (SELECT COUNT(1) FROM VESKA_PCP.LOTE_ENTRADA le\n"
    "                 WHERE le.id_item_tabela_pcp = i.id_item_tabela_pcp) caixas,\n"
    "               DECODE(i.tipo_unidade_medida, 'P', i.quantidade_produzir,\n"
    "                      ROUND(i.quantidade_produzir * NVL(pr.peso_bruto, 0))) peso_produzir,\n"
    "               i.id_tabela_pcp, i.situacao\n"
    "          FROM VESKA_PCP.ITEM_TABELA_PCP i\n"
    "          JOIN VESKA_PCP.TABELA_PCP t ON t.id_tabela_pcp = i.id_tabela_pcp\n"
    "          JOIN VESKA_VEN.PRODUTO pr ON pr.sequencial_produto = i.sequencial_produto\n"
    "         WHERE i.id_tabela_pcp = :id_tabela_pcp AND t.situacao = 'A'\n"
    "           AND NVL(i.id_processo, 0) = :id_processo\n"
    "           AND VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_tabela_pcp("
    "t.id_tabela_pcp) = 'Iniciada'\n"
    "           AND VESKA_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_historico("
    "t.id_tabela_pcp) IN ('A', 'S')\n"
    "           AND (:minha_estacao = 0 OR EXISTS (\n"
    "                SELECT 1 FROM VESKA_PCP.LINHA_PROC_TERMINAL_PRODUTO tp\n"
    "                  JOIN VESKA_PCP.LINHA_PRODUCAO_PROC_TERMINAL pt\n"
    "                    ON pt.id_linha_producao_proc_terminal ="
    " tp.id_linha_producao_proc_terminal\n"
    "                  JOIN VESKA_PCP.PARAMETRO_BALANCA b\n"
    "                    ON b.id_parametro_balanca = pt.id_parametro_balanca\n"
    "                 WHERE pt.tipo = 'S' AND b.estacao = :nome_terminal\n"
    "                   AND tp.sequencial_produto = i.sequencial_produto))) x\n"
    " ORDER BY /*DESCRICAO(I)*/ x.descricao /*DESCRICAO(F)*/\n"
    "          /*CODIGO_PRODUTO(R) x.codigo_produto CODIGO_PRODUTO(R)*/\n"
    "          /*MAIS_PRODUZIDO(R) x.peso_produzido DESC MAIS_PRODUZIDO(R)*/";

// The station's own process row: the step of the selected process and how many steps of
// the line share its grouping.
const char* const kProcesso =
    "SELECT /*PRG# 4902*/ p.ID_PROCESSO, p.PESAGEM_ENTRADA, p.AGRUPAR, p.IMPRIMIR_ETIQUETA,\n"
    "       p.SEQUENCIA,\n"
    "       (SELECT COUNT(1) FROM VESKA_PCP.LINHA_PRODUCAO_PROCESSO i\n"
    "         WHERE i.ID_LINHA_PRODUCAO = p.ID_LINHA_PRODUCAO AND i.AGRUPAR = p.AGRUPAR)"
    " POSSUI_PROCESSO_IRMAO\n"
    "  FROM VESKA_PCP.LINHA_PRODUCAO_PROCESSO p\n"
    " WHERE p.ID_LINHA_PRODUCAO = :id_linha_producao AND p.ID_PROCESSO = :id_processo";

// Section names in the ORDER BY of kSaldoProducao, in the order of the cmbClassificar entries:
// entry 1 sorts by CODIGO_PRODUTO. A new name needs a section in the statement and a wider clamp
// in AtualizaProgressoProdutos.
const char* const kOrdens[] = {"DESCRICAO", "CODIGO_PRODUTO", "MAIS_PRODUZIDO"};

// Builds the grid on the first call and finds it again by object name later, so refreshes don't
// add a second grid, layout or click handler.
QTableWidget* gradeProdutos(TF_ImpressaoEtiquetas& e) {
    if (auto* g = e.ctrlProdutos->findChild<QTableWidget*>("gradeProdutos")) return g;
    e.pbProduzido->hide();
    e.lblPercentual->hide();
    auto* g = new QTableWidget(0, 4, e.ctrlProdutos);
    g->setObjectName("gradeProdutos");
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->hide();
    (new QHBoxLayout(e.ctrlProdutos))->addWidget(g);
    QObject::connect(g, &QTableWidget::cellClicked, &e, [&e, g](int linha) {
        // While product entry is locked, a click on the grid must not change the product.
        if (!e.Edit2->isEnabled()) return;
        // Column 1 holds codigo_produto. Setting the text doesn't make the field lose focus, so
        // the exit handler is called by hand.
        e.Edit2->setText(g->item(linha, 1)->text());
        e.Edit2Exit();
    });
    return g;
}

// A progress bar from green (0 %) to red (100 %) with the produced and planned weights.
QProgressBar* barra(double percentual, const QString& texto) {
    auto* b = new QProgressBar;
    b->setRange(0, 100);
    // QProgressBar ignores a value outside its range, so 130 % without the cap would not fill the
    // bar. The text still shows the real weights.
    b->setValue(static_cast<int>(std::min(percentual, 100.0)));
    b->setFormat(texto);
    b->setAlignment(Qt::AlignCenter);
    // Scales 0 to 100 onto the red part, and green gets the rest: 50 % gives 127.5, cut to 127, so
    // rgb(127, 128, 0).
    const int vermelho = static_cast<int>(std::clamp(percentual, 0.0, 100.0) * 2.55);
    b->setStyleSheet(QString("QProgressBar::chunk { background: rgb(%1, %2, 0); }")
                         .arg(vermelho)
                         .arg(255 - vermelho));
    // The bar covers its cell and would swallow the click; letting the mouse through keeps
    // cellClicked working in column 3.
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

}  // namespace

// Returns 0 when the process panel is hidden or the login has no process row. isHidden looks at
// the panel's own state, so a panel whose window isn't shown yet still counts as present.
double TF_ImpressaoEtiquetas::processoSelecionado() const {
    return pnlProcesso->isHidden() || login_->Q_Processo.isEmpty()
               ? 0
               : login_->Q_Processo.fieldByName("ID_PROCESSO").asFloat();
}

// POSSUI_PROCESSO_IRMAO counts the process itself too: 1 means it is alone in its grouping, and a
// null AGRUPAR gives 0 because null equals nothing.
void TF_ImpressaoEtiquetas::abreProcessoEstacao() {
    Q_Processo.close();
    Q_Processo.setSql(kProcesso);
    Q_Processo.setFloat("id_linha_producao", login_->linha("ID_LINHA_PRODUCAO").toDouble());
    Q_Processo.setFloat("id_processo", processoSelecionado());
    Q_Processo.open();
}

void TF_ImpressaoEtiquetas::AtualizaProgressoProdutos() {
    Q_SaldoProducao.close();
    Q_SaldoProducao.setSql(kSaldoProducao);
    const std::vector<std::string> ordens(std::begin(kOrdens), std::end(kOrdens));
    // The statement starts with DESCRICAO active, so the sections are switched off before the
    // chosen one is switched on; two active ones would have no comma between them.
    host::AlternaTrechosSQL(Q_SaldoProducao, ordens, false);
    // A box without a selection gives -1, which becomes 0 and sorts by description.
    const int classificacao = std::clamp(cmbClassificar->currentIndex(), 0, 2);
    host::AlternaTrechosSQL(Q_SaldoProducao, {kOrdens[classificacao]}, true);
    // Before any product the order is the line's first candidate.
    const double ordem = ordemAtual() != 0 ? ordemAtual() : std::max(estado.vIdTabelaPcP, 0.0);
    Q_SaldoProducao.setFloat("id_tabela_pcp", ordem);
    // The statement compares with NVL(id_processo, 0), so 0 picks the items without a process, not
    // the items of every process.
    Q_SaldoProducao.setFloat("id_processo", processoSelecionado());
    Q_SaldoProducao.setInteger("minha_estacao", cmbItens->currentIndex() == 1 ? 1 : 0);
    Q_SaldoProducao.setString("nome_terminal", estado.nomeTerminal);
    Q_SaldoProducao.open();
    QTableWidget* grade = gradeProdutos(*this);
    // Shrinking the count drops rows left from the last refresh; with no records the grid ends up
    // empty.
    grade->setRowCount(Q_SaldoProducao.recordCount());
    int linha = 0;
    for (Q_SaldoProducao.first(); !Q_SaldoProducao.eof(); Q_SaldoProducao.next(), ++linha) {
        const auto texto = [this](const char* campo) {
            return QString::fromStdString(Q_SaldoProducao.fieldByName(campo).asString());
        };
        grade->setItem(linha, 0, new QTableWidgetItem(texto("descricao")));
        grade->setItem(linha, 1, new QTableWidgetItem(texto("codigo_produto")));
        grade->setItem(linha, 2, new QTableWidgetItem(texto("caixas") + " CX"));
        grade->setItem(linha, 3, new QTableWidgetItem);
        // The table takes ownership of the bar and deletes the one it replaces, so repeated
        // refreshes don't pile up widgets.
        grade->setCellWidget(linha, 3,
                             barra(Q_SaldoProducao.fieldByName("percentual_produzido").asFloat(),
                                   texto("descricao_percentual")));
    }
}

}  // namespace veska::station
