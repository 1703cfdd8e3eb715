// The production label of an accepted box: a print-only request to the label engine.
#include <cmath>

#include "automation/error_label.h"
#include "automation/label_job.h"
#include "automation/reading_thread.h"
#include "automation/thread_queries.h"
#include "platform/db/utf8_text.h"

namespace veska::automation {
namespace {

// Three decimals, halves away from zero.
double arredonda3(double valor) {
    // For example 1.2346 becomes 1234.6, then 1235, then 1.235.
    return std::round(valor * 1000.0) / 1000.0;
}

}  // namespace

// Fills the request from the box's state in e, the window's parameter rows and the open product
// details, then waits for the engine. LocalizarProduto has to run first for this box: it sets the
// weight limits, lot, dates, tare and movement type used here. Details that are not there arrive
// as null variants from detalhe.
bool TThreadLeitura::ImprimirEtiqueta(int quantidade, const std::string& numeroCaixa,
                                      std::string& falha) {
    // A box without a product code prints nothing and still counts as success, with falha
    // untouched.
    if (db::trimmed(e.FCodigoProduto).empty()) return true;
    labels::TEtiqueta etq;
    etq.geraLoteEntrada = false;
    etq.imprimeTesteira = true;
    etq.qtdEtiquetas = quantidade;
    etq.numeroCaixa = numeroCaixa;
    etq.imprimeCodigoFabricaCodBar = janela_.Q_Parametros["imprime_empresa"].toInt() == 1;
    etq.codigoFabricaCodBar = e.linhaProducao["codigo_fabrica"].toString();
    etq.dataProducao = e.data_producao.value_or(db::TDateTime{});
    etq.dataImpressa = e.p_data;
    etq.OrdemProducaoGenerica = e.generica == 0;
    etq.utilizaRendimento = e.utiliza_rendimento.toDouble() == 1;
    etq.operacaoProcessoTela = e.Operacao;
    bool numeroLote = false;
    // A lot number that does not parse as a number is sent as 0: "12" gives 12, "L12" gives 0.
    const double lote = QString::fromStdString(e.numero_lote).toDouble(&numeroLote);
    etq.numeroLote = numeroLote ? lote : 0;
    etq.pesoLiquido = e.Peso_Gravar;
    etq.pesoPadraoReal = e.vPesoPadraoReal;
    etq.pesoBruto = e.Peso_Gravar + e.taraAgregada;
    etq.qtdPcMinima = static_cast<std::int32_t>(detalhe("qtd_minima_pecas").toInt());
    etq.qtdPcMaxima = static_cast<std::int32_t>(detalhe("qtd_maxima_pecas").toInt());
    etq.unidadeMedidaProduto = detalhe("tipo_unidade_medida").toString();
    // A language set on the box wins; 0 means none, and the product's own language from
    // LocalizarProduto is used.
    etq.idIdioma = db::Variant(e.idioma != 0 ? e.idioma : e.idioma_padrao);
    etq.idLayoutImpressao = BuscarLayout();
    etq.portaImpressora = janela_.Q_ParametrosProducao["PORTA_IMPRESSORA_1"].toString();
    etq.pesoMinimo = e.peso_minimo;
    etq.pesoMaximo = e.peso_maximo;
    etq.codigoSif = janela_.Q_Parametros["sif"].toString();
    etq.idParametroLote = e.parametro_lote;
    etq.tipoEmbalagem = db::Variant(1);
    etq.tipoMovimento = e.tipo_movimento;
    etq.especieMovimento = e.v_especieMovimento;
    // Reprocessing is tested first, so it wins when a box is marked for both. Each branch replaces
    // the species, with a fixed code when none is configured, but replaces the movement type just
    // when its parameter is not null; otherwise the type set above stays.
    if (e.reprocessa || e.operacao_lote == "RP") {
        etq.especieMovimento =
            e.v_especieReprocessamento.empty() ? "REP" : e.v_especieReprocessamento;
        const db::Variant tipo = janela_.Q_Parametros["REPROCESSAMENTO"];
        if (!tipo.isNull()) etq.tipoMovimento = tipo.toDouble();
    } else if (e.reclassifica || e.operacao_lote == "RC") {
        etq.especieMovimento =
            e.v_especieReclassificacao.empty() ? "RCL" : e.v_especieReclassificacao;
        const db::Variant tipo = janela_.Q_Parametros["RECLASSIFICACAO"];
        if (!tipo.isNull()) etq.tipoMovimento = tipo.toDouble();
    }
    // CalcularTara added p_pesoCarretilha and p_pesoGancheira into p_tara, so both come off again
    // here, then peso_embalagem_agregado, and taraAgregada is added. Rounding at each subtraction
    // keeps binary residue from building up. With 2.500, 0.300, 0.200, 0.100 and 0.050 the steps
    // are 2.200, 2.000, 1.900 and finally 1.950.
    etq.tara =
        arredonda3(arredonda3(arredonda3(arredonda3(e.p_tara) - arredonda3(e.p_pesoCarretilha)) -
                              arredonda3(e.p_pesoGancheira)) -
                   arredonda3(e.peso_embalagem_agregado)) +
        arredonda3(e.taraAgregada);
    etq.taraEmbalagem = e.tara_embalagem;
    etq.taraCaixa = e.peso_embalagem_externa;
    etq.idLinhaProducao = e.vLinhaProducao;
    etq.producao = e.producao ? 1 : 0;
    etq.reimpressao = e.reimpressao ? 1 : 0;
    etq.reprocessamento = e.reprocessa ? 1 : 0;
    etq.reclassificacao = e.reclassifica ? 1 : 0;
    etq.dataValidade = e.data_Validade.value_or(db::TDateTime{});
    // For operation "RE" or origin "T" the slaughter date, freezing date and sex are sent as null,
    // even if the details hold them.
    const bool semAbate = e.Operacao == "RE" || e.Origem == "T";
    etq.dataAbate = semAbate ? db::Variant() : detalhe("data_abate");
    // The date value counts days, so the freezing date is the print date plus this number; zero or
    // less means no freezing date.
    const double congelamento = detalhe("dias_congelamento").toDouble();
    etq.dataCongelamento = semAbate || congelamento <= 0
                               ? db::Variant()
                               : db::Variant(db::TDateTime{e.p_data.value + congelamento});
    etq.sexo = semAbate ? db::Variant() : detalhe("sexo");
    etq.idOrdemVenda = detalhe("ID_ORDEM_VENDA");
    etq.idTabelaPcp = detalhe("ID_TABELA_PCP");
    etq.idItemTabelaPcp = detalhe("ID_ITEM_TABELA_PCP");
    etq.sequencialProduto = detalhe("sequencial_produto").toDouble();
    etq.codigoProduto = detalhe("codigo_produto").toString();
    etq.qtdPC = 0;
    etq.validaPcPrdRastreabilidade = e.utilizaControlePC;
    etq.nomeTerminal = janela_.nomeTerminal;
    etq.idProcesso = janela_.Q_Processo["ID_PROCESSO"].toDouble();
    etq.agruparProcesso = janela_.Q_Processo["AGRUPAR"].toString();
    etq.utilizaProcessoProducao = janela_.Q_Processo["POSSUI_PROCESSO_IRMAO"].toDouble() > 1;
    etq.dataBaseName.clear();
    etq.sqlFixaImpressao.clear();
    // The request is moved into the job, so etq must not be read after this call.
    return executaEtiqueta(std::move(etq), falha);
}

DadosEtiquetaErro TThreadLeitura::dadosEtiquetaErro() const {
    // Until a production line has been loaded the company's row supplies the error label's layout
    // id, so an error can be labelled before the line is known.
    const LinhaCopiada& linha = e.linhaProducao.vazia() ? janela_.Q_Empresa : e.linhaProducao;
    return {janela_.Q_ParametrosProducao["PORTA_IMPRESSORA_1"].toString(),
            linha["ID_LAYOUT_PRE_ETQ_ERRO"].toDouble(), janela_.nomeTerminal};
}

}  // namespace veska::automation
