// Production orders of the station: the order for the product just entered, the order box,
// the next order, the item closing and the box summary.
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "forms/query_list.h"
#include "host/session_helpers.h"
#include "labels/order_statements.h"
#include "station/login_window.h"
#include "station/quantity_dialog.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// Chooses the production order for the product entered and keeps the order box, its situation and
// the box summary in line with it. LocalizaOrdemProducao tries the default orders, then the
// priority orders, and at last LocalizaProximaOrdem; the one found goes into estado, while the
// order box works on the rows of Q_OrdemProducao. ordemAtual reads the current row of that query,
// so the cursor has to be placed before anything that asks for the order. Closing produced items
// and refilling the summary build on the same state.
constexpr int kLinhasResumo = 26;

// Gives 0 for a closed or empty query, so callers need one comparison to test for an order. It
// reads the current row, which lets the loop over the candidates use it too.
double numeroOrdem(const db::Query& q) {
    return q.active() && !q.isEmpty() ? q.fieldByName("id_tabela_pcp").asFloat() : 0;
}

// The summary grid inside DBCtrlGrid1: box number, weight, time and product, read-only.
QTableWidget* gradeResumo(QWidget* pai) {
    // Found by object name after the first call, so the refreshes and mostraCaixaNoResumo write
    // into the same grid.
    if (auto* g = pai->findChild<QTableWidget*>("gradeResumo")) return g;
    auto* g = new QTableWidget(0, 4, pai);
    g->setObjectName("gradeResumo");
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->hide();
    (new QHBoxLayout(pai))->addWidget(g);
    return g;
}

// The summary grid shows the first rows of the summary query.
void mostraResumo(TF_ImpressaoEtiquetas& e) {
    db::Query& resumo = e.Q_Resumo;
    QTableWidget* grade = gradeResumo(e.DBCtrlGrid1);
    grade->setRowCount(std::min(resumo.recordCount(), kLinhasResumo));
    // The English format keeps the decimal point whatever the PC's settings: 1234.5 is shown as
    // 1,234.500.
    const QLocale formato(QLocale::English);
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        forms::posiciona(resumo, linha);
        const QString celulas[] = {
            QString::fromStdString(resumo.fieldByName("numero_caixa").asString()),
            formato.toString(resumo.fieldByName("peso").asFloat(), 'f', 3),
            QString::fromStdString(resumo.fieldByName("hora").asString()),
            QString::fromStdString(resumo.fieldByName("codigo_produto").asString())};
        for (int coluna = 0; coluna < 4; ++coluna)
            grade->setItem(linha, coluna, new QTableWidgetItem(celulas[coluna]));
    }
    // The loop moved the cursor of the shared query, so it goes back to the first row for other
    // readers.
    resumo.first();
}

}  // namespace

double TF_ImpressaoEtiquetas::ordemAtual() const {
    return numeroOrdem(Q_OrdemProducao);
}

db::TDateTime TF_ImpressaoEtiquetas::diaProducaoDaLinha() {
    abreQ_Parametros();
    Q_Parametros.open();
    return ordens::diaProducao(Q_Parametros.fieldByName("hora_inicio_dia").asString(),
                               Q_Parametros.fieldByName("hora_transacao").asString(),
                               host::DataHoraServidor());
}

void TF_ImpressaoEtiquetas::LocalizaOrdemProducao(const std::string& codigo_produto) {
    // Taken before Q_OrdemProducao is reopened, because the order shown until now is looked for
    // again in the new list.
    const double anterior = ordemAtual();
    estado.vIdTabelaPcP = -1;
    Q_Prioridade_OP.close();
    Q_OrdemProducaoDefault.close();
    // Without text in Edit2 or without a code, the searches run with product "0".
    const bool comProduto = !Edit2->text().trimmed().isEmpty() && !codigo_produto.empty();
    const std::string produto = comProduto ? codigo_produto : "0";
    const double linha = login_->linha("ID_LINHA_PRODUCAO").toDouble();
    const double processo = processoSelecionado();
    const db::TDateTime dia = diaProducaoDaLinha();
    ordens::abreCandidatas(Q_OrdemProducaoDefault, ordens::kOrdemProducaoDefault, empresa(), linha,
                           produto, processo, dia);
    const auto adota = [this](const db::Query& q) {
        estado.generica = q.fieldByName("generica").asFloat();
        estado.vIdTabelaPcP = numeroOrdem(q);
        estado.data_etiqueta_informada_op = !q.fieldByName("data_etiqueta").isNull();
    };
    db::Query* candidatas = &Q_OrdemProducaoDefault;
    // Lines of process type "I" skip the default order even when one was found and go on to the
    // priority orders.
    if (numeroOrdem(Q_OrdemProducaoDefault) != 0 &&
        login_->linha("TIPO_PROCESSO").toString() != "I") {
        adota(Q_OrdemProducaoDefault);
    } else {
        ordens::abreCandidatas(Q_Prioridade_OP, ordens::kPrioridadeOP, empresa(), linha, produto,
                               processo, dia);
        // LocalizaProximaOrdem reopens this same query, so the pointer still leads to the right
        // candidates after it.
        candidatas = &Q_Prioridade_OP;
        if (numeroOrdem(Q_Prioridade_OP) != 0)
            adota(Q_Prioridade_OP);
        else
            LocalizaProximaOrdem();
    }
    // The list is rebuilt only when the product or its item changed. Entering the same product and
    // item again leaves the order box and the order chosen in it alone.
    if ((estado.codigo_produto_new != estado.codigo_produto_old ||
         estado.id_item_tabela_pcp_new != estado.id_item_tabela_pcp_old) &&
        !estado.codigo_produto_new.empty()) {
        estado.id_item_tabela_pcp_old = estado.id_item_tabela_pcp_new;
        estado.codigo_produto_old = estado.codigo_produto_new;
        // Emptied first, or the orders of the previous product would stay in list 9 beside the new
        // candidates.
        host::LimpaClausulaIn(9);
        if (candidatas->active())
            for (candidatas->first(); !candidatas->eof(); candidatas->next())
                host::InsereClausulaIn(9, db::Variant(numeroOrdem(*candidatas)));
        Q_OrdemProducao.close();
        Q_OrdemProducao.setSql(ordens::kOrdemProducao);
        Q_OrdemProducao.setString("codigo_produto", estado.codigo_produto_new);
        Q_OrdemProducao.open();
        if (!Q_OrdemProducao.isEmpty())
            estado.id_item_tabela_pcp_new =
                Q_OrdemProducao.fieldByName("id_item_tabela_pcp").asString();
        forms::preencheLista(*cmbPrioridadeOP, Q_OrdemProducao, "ID_TABELA_PCP", "DESCRICAO");
        // The previous order is kept only if the operator may choose and the new list still holds
        // it: with 120 shown before and 120 in the list, 120 stays. Otherwise the first row is
        // taken.
        if (!(cmbPrioridadeOP->isEnabled() &&
              forms::localiza(Q_OrdemProducao, "ID_TABELA_PCP", db::Variant(anterior))))
            Q_OrdemProducao.first();
    }
    // verificaSituacaoOrdem only ever sets this flag to true, so it is cleared here or it would
    // carry over from the order before.
    estado.v_imprime_data_abate_reprocesso = false;
    if (ordemAtual() != 0) verificaSituacaoOrdem(codigo_produto);
    // Box entries and query rows share their positions; cmbPrioridadeOPClick uses the same link in
    // the other direction. -1 leaves nothing selected.
    cmbPrioridadeOP->setCurrentIndex(Q_OrdemProducao.active() ? Q_OrdemProducao.recNo() : -1);
    cmbPrioridadeOP->setEnabled(login_->linha("PERMITE_SELECIONAR_OP").toInt() == 1);
    passo(&PassosEstacao::loteAbate);
    const auto vazia = [](const db::Query& q) { return !q.active() || q.isEmpty(); };
    // A closed query counts as empty, since Q_Prioridade_OP stays closed when the default order
    // was adopted. The warning needs all three to have no rows.
    if (vazia(Q_OrdemProducaoDefault) && vazia(Q_OrdemProducao) && vazia(Q_Prioridade_OP)) {
        mensagemEstacao("Não existe Ordem de Produção ativa para o Produto " +
                            QString::fromStdString(codigo_produto) + "!",
                        13);
        Habilita_Desabilita_Botoes(false);
        estado.codigoProtudoEtiquetaInterna.clear();
    }
}

// The order just chosen: inactive orders lock the entry; the slaughter date of reprocessing
// and the summary follow the order.
void TF_ImpressaoEtiquetas::verificaSituacaoOrdem(const std::string& codigo_produto) {
    qOrdem.close();
    qOrdem.setSql(ordens::kSituacaoOrdem);
    qOrdem.setFloat("ordem_producao", ordemAtual());
    qOrdem.setString("codigo_produto", codigo_produto);
    qOrdem.open();
    if (qOrdem.fieldByName("situacao").asString() != "I") {
        // The slaughter date is printed only if both the order and the station allow it. If just
        // the order does, the panel stays as it was.
        const bool imprime = qOrdem.fieldByName("imprimir_data_abate_reprocesso").asInteger() == 1;
        if (imprime && estado.v_permite_data_abate_impres_etq) {
            estado.v_imprime_data_abate_reprocesso = true;
            pnlDataAbate->show();
        } else if (!imprime) {
            pnlDataAbate->hide();
        }
    } else {
        mensagemEstacao("A Ordem de Produção escolhida como padrão (" +
                            cmbPrioridadeOP->currentText() + ") está Inativa! ",
                        13);
        Habilita_Desabilita_Botoes(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{btnSegundaVia, btnEstorno, btnEstornoUltima})
            w->setEnabled(false);
        pnlDataAbate->hide();
    }
    // Runs for inactive orders as well, so their boxes can still be seen while entry is locked.
    BuscaResumoProducao(host::UsuarioBanco(), ordemAtual());
}

// Looks for another order for the text in Edit2 and adopts the first one found. While labels are
// being replicated it only reopens the product details; otherwise it enters the product again
// through Edit2Exit.
void TF_ImpressaoEtiquetas::LocalizaProximaOrdem() {
    const std::string texto = Edit2->text().trimmed().toStdString();
    Q_CodigoBarra.close();
    Q_CodigoBarra.setSql(ordens::kCodigoBarra);
    Q_CodigoBarra.setString("CODIGO_BARRA", texto);
    Q_CodigoBarra.open();
    // The text may be a bar code or already a product code; when no bar code matches, it is used
    // as it stands.
    const std::string produto =
        Q_CodigoBarra.isEmpty() ? texto : Q_CodigoBarra.fieldByName("CODIGO_PRODUTO").asString();
    const double processo = processoSelecionado();
    ordens::abreCandidatas(Q_Prioridade_OP, ordens::kPrioridadeOP, empresa(),
                           login_->linha("ID_LINHA_PRODUCAO").toDouble(), produto, processo, {});
    if (numeroOrdem(Q_Prioridade_OP) == 0) {
        // With no further order, a run of multiple labels ends here: the quantity dialog is
        // operated through its own buttons, then the product, quantity and weights are reset for
        // the next entry.
        if (estado.replicar && estado.multiplas_etiquetas) {
            F_ImpressaoEtiquetaQuantidade->SpeedButton1->click();
            F_ImpressaoEtiquetaQuantidade->B_Sair->click();
            Edit2->clear();
            Label5->clear();
            AdrockSpinEdit1->setValue(0);
            for (QLabel* l : {lblPesoBruto, lblTara, lblPesoLiq}) l->setText("0.000");
            Edit2->setFocus();
            mensagemEstacao("Produto encerrado e não existente em outra Ordem de Produção!", 11);
        }
        return;
    }
    estado.generica = Q_Prioridade_OP.fieldByName("generica").asFloat();
    estado.vIdTabelaPcP = numeroOrdem(Q_Prioridade_OP);
    estado.data_etiqueta_informada_op = !Q_Prioridade_OP.fieldByName("data_etiqueta").isNull();
    if (estado.replicar) {
        abreDetalhesProduto(ordemAtual(), Q_Prioridade_OP.fieldByName("id_item_tabela_pcp").value(),
                            produto);
        if (Q_DetalhesProduto.isEmpty())
            mensagemEstacao("Produto encerrado e não existente em outra Ordem de Produção!", 11);
        else
            mostraDescricao();
        return;
    }
    // Puts the product code in place of a scanned bar code, so the entry that follows starts from
    // the code.
    Edit2->setText(QString::fromStdString(produto));
    Edit2Exit();
}

void TF_ImpressaoEtiquetas::VerificaQuantidadeProduzida() {
    // The item and product are read from the details row, so there must be one.
    if (Edit2->text().isEmpty() || !Q_DetalhesProduto.active() || Q_DetalhesProduto.isEmpty())
        return;
    ordens::encerraItemProduzido(qOrdem,
                                 Q_DetalhesProduto.fieldByName("id_item_tabela_pcp").asFloat(),
                                 Q_DetalhesProduto.fieldByName("codigo_produto").asString());
    // Comes after the item, so that the order is handled with the item's closing already done.
    if (ordemAtual() != 0) ordens::encerraOrdemProducao(qOrdem, ordemAtual());
}

void TF_ImpressaoEtiquetas::BuscaResumoProducao(const std::string&, double vIdOp) {
    // The grid follows every opening of the summary, also the engine's after each label.
    Q_Resumo.on(db::DatasetEvent::AfterOpen, [this](db::Query&) { mostraResumo(*this); });
    Q_Resumo.close();
    Q_Resumo.setSql(ordens::kResumo);
    Q_Resumo.setFloat("id_tabela_pcp", vIdOp);
    Q_Resumo.setString("nome_terminal", estado.nomeTerminal);
    const double processo = processoSelecionado();
    // The flag tells "no process selected" apart from a real id, because id_processo is bound as 0
    // in that case.
    Q_Resumo.setInteger("filtra_processo", processo != 0 ? 1 : 0);
    Q_Resumo.setFloat("id_processo", processo);
    Q_Resumo.open();
}

// The box just handed to the engine heads the summary before its entry is recorded.
void TF_ImpressaoEtiquetas::mostraCaixaNoResumo(const std::string& numeroCaixa, double peso) {
    QTableWidget* grade = gradeResumo(DBCtrlGrid1);
    // Pushes the older boxes down. Only number and weight are filled in; the next opening of
    // Q_Resumo rewrites the rows with time and product.
    grade->insertRow(0);
    grade->setItem(0, 0, new QTableWidgetItem(QString::fromStdString(numeroCaixa)));
    grade->setItem(0, 1, new QTableWidgetItem(QLocale(QLocale::English).toString(peso, 'f', 3)));
    // Same limit as in mostraResumo: a 27th row falls off the end.
    if (grade->rowCount() > kLinhasResumo) grade->setRowCount(kLinhasResumo);
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick() {
    // Has to come first, because ordemAtual and the item id below are read from the row it moves
    // to.
    forms::posiciona(Q_OrdemProducao, cmbPrioridadeOP->currentIndex());
    Edit2Enter();
    abreDetalhesProduto(ordemAtual(), Q_OrdemProducao.fieldByName("id_item_tabela_pcp").value(),
                        estado.codigo_produto_new);
    PreparaLoteAbate(ordemAtual());
    CalculaDataProducao();
}

}  // namespace veska::station
