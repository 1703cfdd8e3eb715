// Accepting the product of the product box: portioned codes, the EAN and block checks, the
// order item and the product details with their description, pieces and date.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "platform/db/query.h"
#include "station/login_window.h"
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

}  // namespace

void TF_ImpressaoEtiquetas::Edit2Exit() {
    std::string produto = Edit2->text().trimmed().toStdString();
    estado.codigo_produto_new = estado.codigo_produto_new_pecas = produto;
    if (produto.empty() || produto == "0") {
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        B_SaldoProducao->setEnabled(false);
        CheckBox5->setEnabled(false);
        estado.codigoProtudoEtiquetaInterna.clear();
        return;
    }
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
    if (estado.codigoEAN13Lido.empty()) estado.codigoEAN13Lido = estado.codigoEAN13LidoOld;
    const bool mudou = produto != produtoAceito || estado.id_item_tabela_pcp_new != itemAceito ||
                       estado.codigoEAN13Lido != gtinAceito;
    if (mudou && Edit2->isEnabled() && !aceitaProdutoNovo(produto)) return;
    estado.pesagem.pesagemAtiva = true;
    estado.codigoProtudoEtiquetaInterna.clear();
}

// The checks and loads of a product that differs from the last accepted one; false when the
// product was refused.
bool TF_ImpressaoEtiquetas::aceitaProdutoNovo(const std::string& produto) {
    passo(&PassosEstacao::recipiente);  // the product's container
    estado.qtdePecaLoteOld = 0;
    B_SaldoProducao->setEnabled(login_->linha("TIPO_PROCESSO").toString() != "T");
    db::Query q;
    if (!encontra(kProdutoEAN, produto, q))
        return recusaProduto("É necessário configurar o código EAN no Cadastro de Produto!");
    estado.vUtilizaPrePesagem = q.fieldByName("UTILIZA_PRE_PESAGEM").asInteger() == 1;
    if (encontra(kProdutoBloqueado, produto, q))
        return recusaProduto("O Produto informado está bloqueado. Verifique!");
    abreDetalhesProduto(ordemAtual(), db::Variant(estado.id_item_tabela_pcp_new), produto);
    passo(&PassosEstacao::pesoPadrao);  // the product's standard weight
    if (Q_DetalhesProduto.isEmpty()) {
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        B_SaldoProducao->setEnabled(false);
        CheckBox5->setEnabled(false);
        const bool substitui = mensagemEstacao(
            "Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?", 13, true);
        Q_OrdemProducaoDefault.close();
        Q_Prioridade_OP.close();
        if (substitui)
            LocalizaProximaOrdem();
        else
            Edit2->setFocus();
        return false;
    }
    mostraDescricao();
    if (estado.codigo_produto_new_pecas != estado.codigo_produto_old_pecas)
        AdrockSpinEdit1->setValue(
            estado.leituraEtiquetaPorcionado ? estado.etiquetaPorcionado.quantidadePeca : 1);
    CalculaDataProducao();
    produtoAceito = produto;
    itemAceito = estado.id_item_tabela_pcp_new;
    gtinAceito = estado.codigoEAN13Lido;
    return true;
}

}  // namespace veska::station
