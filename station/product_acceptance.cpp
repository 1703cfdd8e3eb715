// Accepting the product of the product box: the labels already read, portioned codes, the
// order item, the EAN and block checks, and the product details of a changed entry.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"
#include "station/login_window.h"
#include "station/messages.h"
#include "station/product_codes.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// One bound look-up of the product code; true when it returns a row.
bool encontra(const char* sql, const std::string& produto, db::Query& q) {
    q.close();
    q.setSql(sql);
    q.setString("codigo_produto", produto);
    q.open();
    return !q.isEmpty();
}

const char* const kProdutoEAN =
    "SELECT /*PRG# 4902*/ pr.CODIGO_PRODUTO, pr.UTILIZA_PRE_PESAGEM\n"
    "  FROM VESKA_VEN.PRODUTO pr\n"
    "  JOIN VESKA_VEN.PRODUTO_EAN e ON e.SEQUENCIAL_PRODUTO = pr.SEQUENCIAL_PRODUTO\n"
    " WHERE pr.CODIGO_PRODUTO = :codigo_produto";

// The latest block history row of the product's material says 'B'.
const char* const kProdutoBloqueado =
    "SELECT /*PRG# 4902*/ 1\n"
    "  FROM VESKA_VEN.PRODUTO pr\n"
    "  JOIN VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL h ON h.CODIGO_MATERIAL = pr.CODIGO_MATERIAL\n"
    " WHERE pr.CODIGO_PRODUTO = :codigo_produto AND h.TIPO = 'B'\n"
    "   AND h.ID_HISTORICO_BLOQUEIO_MATERIAL =\n"
    "       (SELECT MAX(h2.ID_HISTORICO_BLOQUEIO_MATERIAL)\n"
    "          FROM VESKA_MAT.HISTORICO_BLOQUEIO_MATERIAL h2\n"
    "         WHERE h2.CODIGO_MATERIAL = pr.CODIGO_MATERIAL)";

// A 22-digit internal-label code typed and not yet taken.
bool internaPendente(const EstadoEstacao& e) {
    return e.codigoProtudoEtiquetaInterna.size() == 22;
}

}  // namespace

void TF_ImpressaoEtiquetas::Edit2Exit() {
    std::string produto = Edit2->text().trimmed().toStdString();
    estado.codigo_produto_new = estado.codigo_produto_new_pecas = produto;
    if (produto.empty() || produto == "0") {
        semProduto();
        finalizaEntrada();
        return;
    }
    if (!descartaEtiquetasLidas(produto)) return;
    // A portioned code names its product by position; the order look-up needs that product.
    estado.leituraEtiquetaPorcionado = produto.front() == 'F';
    if (estado.leituraEtiquetaPorcionado) {
        const auto porcionado = decodificaPorcionado(produto);
        if (!porcionado) {
            cmbPrioridadeOP->setCurrentIndex(-1);
            recusaProduto("Código de Barras de Porcionados inválido!");
            return;
        }
        estado.etiquetaPorcionado = *porcionado;
        produto = std::to_string(porcionado->codigoProduto);
        estado.codigo_produto_new = produto;
    }
    LocalizaOrdemProducao(produto);
    estado.id_tabela_pcp_new = std::to_string(static_cast<long long>(ordemAtual()));
    if (ordemAtual() == 0) {
        if (!estado.AbortaProcesso)
            throw std::runtime_error(
                "Não existe OP ativa ou usuário não tem permissão no turno da linha de produção "
                "! Por Favor verifique!");
        return;
    }
    if (pnlParar->isVisible()) passo(&PassosEstacao::ordemDoProduto);
    if (!pnlProdutosProcessos->isHidden()) passo(&PassosEstacao::progressoProdutos);
    if (estado.codigoEAN13Lido.empty()) estado.codigoEAN13Lido = estado.codigoEAN13LidoOld;
    const bool mudou = produto != produtoAceito || estado.id_item_tabela_pcp_new != itemAceito ||
                       estado.codigoEAN13Lido != gtinAceito || internaPendente(estado);
    if (mudou && Edit2->isEnabled() && !aceitaProdutoNovo(produto)) return;
    concluiEntrada();
    finalizaEntrada();
}

// An empty product box: nothing to describe, count or weigh.
void TF_ImpressaoEtiquetas::semProduto() {
    Label5->clear();
    AdrockSpinEdit1->setValue(0);
    B_SaldoProducao->setEnabled(false);
    CheckBox5->setEnabled(false);
}

// Another product drops the internal labels read for the box, when the operator agrees.
bool TF_ImpressaoEtiquetas::descartaEtiquetasLidas(const std::string& produto) {
    if (produto == estado.codigo_produto_old || internaPendente(estado) ||
        estado.etiquetaInterna.empty())
        return true;
    if (!pergunta(traduz("Essa operação cancela todas as etiqueta lidas, deseja continuar?"))) {
        estado.codigo_produto_new = estado.codigo_produto_new_pecas = estado.codigo_produto_old;
        Edit2->setText(QString::fromStdString(estado.codigo_produto_old));
        return false;
    }
    AdrockSpinEdit1->setValue(0);
    estado.etiquetaInterna.clear();
    abreEtiquetasLidas();
    return true;
}

// The checks and loads of an entry that differs from the last accepted one; false when the
// product was refused or the entry stopped.
bool TF_ImpressaoEtiquetas::aceitaProdutoNovo(const std::string& produto) {
    passo(&PassosEstacao::recipiente);  // the product's container
    estado.codigoProtudoEtiquetaInternaOLD = estado.codigoProtudoEtiquetaInterna;
    estado.qtdePecaLoteOld = 0;
    if (CheckBox2->isChecked() && arquivoNaEstacao()) {
        b_Liga->setEnabled(true);
        b_Liga->setChecked(true);
    }
    B_SaldoProducao->setEnabled(login_->linha("TIPO_PROCESSO").toString() != "T");
    db::Query q;
    if (!encontra(kProdutoEAN, produto, q)) {
        cmbPrioridadeOP->setCurrentIndex(-1);
        return recusaProduto("É necessário configurar o código EAN no Cadastro de Produto!");
    }
    estado.vUtilizaPrePesagem = q.fieldByName("UTILIZA_PRE_PESAGEM").asInteger() == 1;
    if (encontra(kProdutoBloqueado, produto, q))
        return recusaProduto("O Produto informado está bloqueado. Verifique!");
    // The order was looked up for this product already (portioned codes are decoded first).
    abreDetalhesProduto(ordemAtual(), db::Variant(estado.id_item_tabela_pcp_new), produto);
    passo(&PassosEstacao::loteAbate);
    ConfiguraPesoPadrao(true);
    estado.idioma_padrao = detalhe("id_idioma").toDouble();
    if (estado.parametroPeriferico.TerminalSemPortaSerial == 1 &&
        detalhe("permite_peso_padrao").toInt() == 0) {
        mensagemEstacao(
            "Este terminal está configurado para não usar porta serial. É necessário informar um "
            "produto que permita peso padrão!!!",
            10);
        limpaLote();
        estado.codigo_produto_old.clear();
    }
    if (Q_DetalhesProduto.isEmpty()) {
        produtoForaDaOrdem();
        BuscaLote();
        return false;
    }
    if (!aceitaDetalhes()) return false;
    BuscaLote();
    produtoAceito = produto;
    itemAceito = estado.id_item_tabela_pcp_new;
    gtinAceito = estado.codigoEAN13Lido;
    return true;
}

// Details not found: the order does not hold the product; the operator may take the next.
void TF_ImpressaoEtiquetas::produtoForaDaOrdem() {
    if (arquivoNaEstacao()) b_Liga->setChecked(false);
    semProduto();
    const bool substitui = mensagemEstacao(
        "Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?", 13, true);
    Q_OrdemProducaoDefault.close();
    Q_Prioridade_OP.close();
    if (substitui)
        LocalizaProximaOrdem();
    else
        Edit2->setFocus();
}

// The lot labels are cleared and the product box takes the focus.
void TF_ImpressaoEtiquetas::limpaLote() {
    Label22->clear();
    Label16->clear();
    Edit2->setFocus();
}

// A workstation with a serial port that reads its weights from a file.
bool TF_ImpressaoEtiquetas::arquivoNaEstacao() const {
    return estado.pesagem.parametrizado && !login_->arquivo_balanca.empty();
}

}  // namespace veska::station
