#pragma once

#include <functional>
#include <string>

#include "platform/db/variant.h"

namespace veska::db {
class Query;
}

// The production-order statements of a line: the candidate orders for a product, the order
// list behind the order box, the product details, tare and layout of its item, the box
// summary and the item closing. Plain statements and
// functions over db::Query, free of any window, so that the automated line can share them.
namespace veska::ordens {

extern const std::string kOrdemProducaoDefault;  // Q_OrdemProducaoDefault
extern const std::string kPrioridadeOP;          // Q_Prioridade_OP
extern const std::string kOrdemProducao;         // Q_OrdemProducao (key-9 orders up to today)
// The automated line's order list: every key-9 order, with a programmed date or not.
extern const std::string kOrdemProducaoTodas;
extern const char* const kCodigoBarra;      // Q_CodigoBarra
extern const char* const kResumo;           // Q_Resumo
extern const char* const kSituacaoOrdem;    // the order-state read
extern const char* const kDetalhesProduto;  // Q_DetalhesProduto (the item's details)
extern const char* const kTara;             // Q_Tara (the packaging's tare parts)
extern const char* const kLayoutOrdem;      // Q_Layout_Ordem (the item's layout)
extern const char* const kLayoutMaterial;   // Q_Layout (the material's layout)

// The production day: the server's day, or the day before while the server's "HH24:MI"
// sorts before the day start `horaInicioDia` (empty: no day start).
db::TDateTime diaProducao(const std::string& horaInicioDia, const std::string& horaTransacao,
                          db::TDateTime servidor);

// Opens the candidate orders of `q` (one of the two candidate statements) for the company
// (ignored by Q_Prioridade_OP), line, product ('0' for any) and process (0 for any).
void abreCandidatas(db::Query& q, const std::string& sql, double empresa, double linha,
                    const std::string& produto, double processo, db::TDateTime dia);

// Closes the item of `produto` once what it produced (boxes on unit 'U', else kilograms of
// the entries with PRODUCAO = 1) reaches its quantity to produce; true when it closed.
bool encerraItemProduzido(db::Query& q, double item, const std::string& produto);

// The tare parts of a box as the current row of Q_Tara (kTara) gives them: the plastic film
// counts the outer packaging as an added tare; hanging products ("CCO") add the trolley and,
// with a hook, the hook, the company parameter of the same name (read through `parametro`
// only then) standing in for a product without its own. `p_tara` leaves out the trolley,
// the hook and any container.
struct TaraEmbalagem {
    double vUtilizaEmbalagemPlastica = 0;
    double peso_embalagem_externa = 0;
    double tara_embalagem = 0;
    double peso_embalagem_agregado = 0;
    double taraAgregada = 0;
    double p_tara = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
};
TaraEmbalagem leTara(db::Query& q, const std::function<double(const char*)>& parametro);

// Asks the database to close the order when it finds it complete.
void encerraOrdemProducao(db::Query& q, double ordem);

}  // namespace veska::ordens
