#pragma once

#include "automation/reading_thread.h"
#include "platform/db/query.h"

namespace veska::automation {

// The reading thread's own query objects, made once per run on the thread (CriarConsultas)
// and used for every box.
struct TThreadLeitura::Consultas {
    db::Query Q_DetalhesProduto;
    db::Query Q_OrdemProducao;
    db::Query Q_Prioridade_OP;
    db::Query Q_OrdemProducaoDefault;
    db::Query Q_InsereLoteEntrada;
    db::Query Q_Tara;
    db::Query Q_Aux;
    db::Query Q_InsereProducao_Automatica;
    db::Query Q_Layout_Ordem;
    db::Query Q_Layout;
    db::Query Q_LinhaProducao;
    db::Query Q_DestinoOP;
    db::Query Q_LoteSeparacao;
    db::Query Q_PreEtiquetaQtdAmostra;
    db::Query Q_InsereLoteSeparacao;
    db::Query Q_PreEtiqueta;
    db::Query Q_AlteraPreEtiqueta;
    db::Query Q_BuscaOPAtiva;
};

// Weights are compared and stored as whole grams.
inline std::int64_t gramas(double kg) {
    return std::llround(kg * 1000.0);
}
inline double emGramasInteiros(double kg) {
    return static_cast<double>(gramas(kg)) / 1000.0;
}

// A number that is null when it is not above 0.
inline db::Variant nuloSeZero(double valor) {
    return valor > 0 ? db::Variant(valor) : db::Variant();
}

}  // namespace veska::automation
