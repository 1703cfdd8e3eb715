// The checks of one box, from its PLC string to the raw-material balance.
#include <QRegularExpression>

#include "automation/error_catalogue.h"
#include "automation/reading_thread.h"
#include "automation/thread_queries.h"
#include "host/session_helpers.h"
#include "labels/traced_raw_material.h"
#include "platform/db/utf8_text.h"

namespace veska::automation {
namespace {

// A field of the PLC string that holds digits only; blanks around it do not count.
bool soDigitos(const QString& texto) {
    static const QRegularExpression digitos("^[0-9]+$");
    return digitos.match(texto.trimmed()).hasMatch();
}

}  // namespace

void TThreadLeitura::passosCaixa() {
    using Passo = void (TThreadLeitura::*)();
    static constexpr Passo passos[] = {
        &TThreadLeitura::leProdutoEPreEtiqueta, &TThreadLeitura::verificaPreEtiqueta,
        &TThreadLeitura::lePesoEPecas,          &TThreadLeitura::classifica,
        &TThreadLeitura::localizaProduto,       &TThreadLeitura::defineAlmoxarifado,
        &TThreadLeitura::verificaPecas,         &TThreadLeitura::verificaPeso,
        &TThreadLeitura::verificaMateriaPrima,  &TThreadLeitura::SeparacaoLote,
    };
    for (const Passo passo : passos) {
        (this->*passo)();
        if (!e.vERRO.empty()) return;
    }
}

// Characters 1-9 are the product code, 10-19 the pre-label id; a field that is empty, zero or
// not a number is a pre-label that could not be read.
void TThreadLeitura::leProdutoEPreEtiqueta() {
    const QString produto = e.FRetorno.mid(0, 9).trimmed();
    if (!soDigitos(produto) || produto.toLongLong() == 0) {
        e.vERRO = erros::kErro0001;
        return;
    }
    e.FCodigoProduto = QString::number(produto.toLongLong()).toStdString();
    const QString preEtiqueta = e.FRetorno.mid(9, 10).trimmed();
    e.FNumeroCaixa = preEtiqueta.toStdString();
    if (!soDigitos(preEtiqueta) || preEtiqueta.toLongLong() == 0) e.vERRO = erros::kErro0001;
}

double TThreadLeitura::idPreEtiqueta() const {
    return QString::fromStdString(e.FNumeroCaixa).toDouble();
}

// The pre-label: not used yet, known, on a line that passes the line check, and not a
// sample still waiting to be collected.
void TThreadLeitura::verificaPreEtiqueta() {
    if (caixaJaUtilizada()) {
        e.vERRO = erros::kErro0005;
        return;
    }
    const auto pre = preEtiquetaPorId(static_cast<qint64>(idPreEtiqueta()));
    if (!pre) {
        e.vERRO = erros::kErro0004;
        return;
    }
    e.vLinhaProducao = pre->idLinhaProducao;
    if (!verificaLinha(pre->idLinhaProducao)) {
        e.vERRO = erros::kErro0014;
        return;
    }
    if (pre->amostra == "S" && !pre->dataColetaAmostra) e.vERRO = erros::kErro0018;
}

// Characters 26 to the end are the weight in grams followed by "g"; 23-24 the pieces.
void TThreadLeitura::lePesoEPecas() {
    e.FTemperatura = e.FRetorno.mid(19, 1).toStdString();
    e.FTipoLinha = e.FRetorno.mid(20, 1).toStdString();
    QString peso = e.FRetorno.mid(25);
    const auto g = peso.indexOf('g');
    if (g >= 0) peso.remove(g, 1);
    e.FPeso = peso.toStdString();
    bool numero = false;
    const double gramasLidos = peso.trimmed().toDouble(&numero);
    e.Peso_Gravar = numero ? static_cast<double>(std::llround(gramasLidos)) / 1000.0 : 0;
    if (e.Peso_Gravar <= 0) {
        e.vERRO = erros::kErro0002;
        return;
    }
    const QString pecas = e.FRetorno.mid(22, 2).trimmed();
    e.FPecas = pecas.toStdString();
    const bool semPecas = pecas.isEmpty() || pecas == "00";
    if ((semPecas && e.vEsteira == "Asuan") || (!pecas.isEmpty() && !soDigitos(pecas))) {
        e.vERRO = erros::kErro0010;
        return;
    }
    e.pecas = pecas.toInt();
}

void TThreadLeitura::classifica() {
    e.Operacao = e.linhaProducao["tipo_processo"].toString();
    e.v_origem = e.Operacao;
    if (e.Operacao == "D")
        e.Origem = "P";
    else if (e.Operacao == "E" || e.Operacao == "M" || e.Operacao == "I" || e.Operacao == "T")
        e.Origem = e.Operacao;
    e.producao = e.reprocessa = e.reimpressao = false;
    if (e.utiliza_rendimento.isNull() || e.utiliza_rendimento.toString().empty()) {
        const db::Variant lido = host::BuscaConfiguracao("utiliza_rendimento");
        e.utiliza_rendimento = lido.isNull() ? db::Variant(0) : lido;
    }
}

void TThreadLeitura::localizaProduto() {
    LocalizarProduto(e.FCodigoProduto);
}

// The warehouse of the process, else of the line, else of the order item of this box.
void TThreadLeitura::defineAlmoxarifado() {
    const db::Variant processo = janela_.Q_Processo["CODIGO_ALMOXARIFADO"];
    const db::Variant linha = e.linhaProducao["codigo_almoxarifado_producao"];
    if (processo.toDouble() > 0)
        e.codigo_almoxarifado = processo;
    else if (linha.isNull())
        e.codigo_almoxarifado =
            q_->Q_OrdemProducao.isEmpty()
                ? db::Variant()
                : q_->Q_OrdemProducao.fieldByName("codigo_almoxarifado").value();
    else
        e.codigo_almoxarifado = linha;
}

void TThreadLeitura::verificaPecas() {
    if (e.pecas < e.peca_minima)
        e.vERRO = erros::kErro0011;
    else if (e.pecas > e.peca_maxima)
        e.vERRO = erros::kErro0012;
}

// The net weight against the standard weight's band, or against the weight limits.
void TThreadLeitura::verificaPeso() {
    e.Peso_Gravar = emGramasInteiros(e.Peso_Gravar - e.p_tara);
    const double liquido = detalhe("peso_liquido").toDouble();
    if (detalhe("permite_peso_padrao").toInt() == 1 &&
        detalhe("tipo_peso_padrao").toString() == "V") {
        e.vPesoPadraoReal = e.Peso_Gravar;
        e.pesopadraoMinimo = liquido - detalhe("variacao_peso_padrao_minimo").toDouble();
        e.pesopadraoMaximo = liquido + detalhe("variacao_peso_padrao_maximo").toDouble();
        if (gramas(e.Peso_Gravar) < gramas(e.pesopadraoMinimo) ||
            gramas(e.Peso_Gravar) > gramas(e.pesopadraoMaximo)) {
            e.vERRO = erros::kErro0015;
            return;
        }
        e.Peso_Gravar = liquido;
        return;
    }
    if (gramas(e.Peso_Gravar) < gramas(e.peso_minimo))
        e.vERRO = erros::kErro0008;
    else if (gramas(e.Peso_Gravar) > gramas(e.peso_maximo))
        e.vERRO = erros::kErro0009;
}

// Pieces against what the raw material traced into the order item still allows.
void TThreadLeitura::verificaMateriaPrima() {
    if (db::trimmed(e.FCodigoProduto).empty() || !e.utilizaControlePC) return;
    const auto restante = labels::quantidadePcRestante(
        "Data_Base", detalhe("id_item_tabela_pcp").toDouble(), e.FCodigoProduto);
    if (restante && e.pecas > *restante) e.vERRO = erros::kErro0017;
}

}  // namespace veska::automation
