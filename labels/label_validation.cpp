#include <exception>

#include "host/session_helpers.h"
#include "labels/label_validation_checks.h"
#include "labels/traced_raw_material.h"
#include "platform/db/database_error.h"

namespace veska::labels {

namespace validacao {

void recusa(TGeraEtiquetaTesteira& engine, const Recusa& motivo) {
    engine.validouEtq = false;
    if (!motivo.texto.empty()) engine.mostraMensagem(motivo.texto, motivo.fonte, true);
}

void verifica(TGeraEtiquetaTesteira& engine, const Verificacao& verificacao) {
    if (!engine.validouEtq) return;
    std::optional<Recusa> motivo;
    try {
        motivo = verificacao();
    } catch (const std::exception& erro) {
        // A database that could not answer refuses the label with its own text.
        if (!db::isUnavailable(erro)) throw;
        motivo = Recusa{erro.what(), 12};
    }
    if (motivo) recusa(engine, *motivo);
}

std::string textoData(db::TDateTime data) {
    return db::dateTimeToText(data.datePart());
}

namespace {

// The pieces still allowed by the raw material traced into the order item.
std::optional<Recusa> pecasRastreadas(const TGeraEtiquetaTesteira& engine) {
    const TEtiqueta& etq = engine.etiqueta;
    if (!etq.validaPcPrdRastreabilidade) return std::nullopt;
    double restante = 0;
    try {
        // No figure at all means nothing entered the order: no piece is allowed.
        restante = quantidadePcRestante(engine.dataBaseNameThread, etq.idItemTabelaPcp.toDouble(),
                                        etq.codigoProduto)
                       .value_or(0);
    } catch (const std::exception& erro) {
        if (db::isUnavailable(erro)) throw;
        return Recusa{};
    }
    if (!(restante < etq.qtdPC)) return std::nullopt;
    return Recusa{"Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (" +
                      std::to_string(etq.qtdPC) + ") ultrapassou a quantidade restante possível(" +
                      db::floatToText(restante) +
                      ") em Relação a Matéria Prima que Entrou na Produção!",
                  18};
}

std::optional<Recusa> codigoFabrica(const TEtiqueta& etq) {
    if (etq.origemProcessoLinha != "T" || !etq.imprimeCodigoFabricaCodBar ||
        !etq.codigoFabricaCodBar.empty())
        return std::nullopt;
    return Recusa{
        "É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha "
        "código => " +
            db::floatToText(static_cast<double>(etq.idLinhaProducao)),
        20};
}

bool grupoDaOrdem(const TEtiqueta& etq) {
    return etq.origemProcessoLinha != "T" && etq.operacaoProcessoTela != "RE" &&
           etq.operacaoProcessoTela != "RP";
}

}  // namespace

}  // namespace validacao

void TGeraEtiquetaTesteira::ValidaEtiqueta() {
    using namespace validacao;
    const db::TDateTime agora = host::DataHoraServidor();
    // The traced pieces are checked whatever came before; every later check needs a label
    // that is still valid.
    if (const auto motivo = pecasRastreadas(*this)) recusa(*this, *motivo);
    verifica(*this, [this] { return codigoFabrica(etiqueta); });
    if (grupoDaOrdem(etiqueta)) validaOrdemProducao(*this);
    validaProducao(*this, agora);
}

}  // namespace veska::labels
