/*
 * Turns a label request into the named, typed values that a layout's statement asks for, and binds
 * such a value to a query. A constant table pairs parameter names with a type code, the layouts
 * they serve and a function that takes the value from the request, the session or the database.
 * ParametrosEtiqueta walks that table with a Contexto and collects the fitting rows in a
 * TParametrosEtiquetaList; AtribuiParametro translates an entry's type code and sets the query
 * parameter. Nothing is remembered between calls.
 */
#include "labels/label_parameters.h"

#include <algorithm>
#include <stdexcept>

#include "host/session_helpers.h"
#include "host/text_helpers.h"
#include "host/workstation.h"
#include "platform/db/names.h"
#include "platform/db/query.h"

namespace veska::labels {

// Hands back the position of the new entry, which Get accepts: the first Add on an empty list
// returns 0. Growing the vector may move its entries, so references from Get and pointers from
// GetParam must not be kept across an Add.
int TParametrosEtiquetaList::Add(TParametrosEtiqueta parametro) {
    itens_.push_back(std::move(parametro));
    return Count() - 1;
}

const TParametrosEtiqueta& TParametrosEtiquetaList::Get(int index) const {
    // A negative index becomes a huge size_t in the cast, so at() throws std::out_of_range for it
    // just as for an index past the end.
    return itens_.at(static_cast<std::size_t>(index));
}

const TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const std::string& nome) const {
    const auto it = std::find_if(itens_.begin(), itens_.end(),
                                 [&](const auto& p) { return db::sameName(p.nome, nome); });
    return it == itens_.end() ? nullptr : &*it;
}

namespace {

struct Contexto {
    // Held by reference, so a Contexto must not outlive the request; ParametrosEtiqueta keeps one
    // on its stack for a single call.
    const TEtiqueta& etq;
    std::int32_t quantidadeInternas;
    FormaLayout forma;
};

// Which layouts and jobs a row of the table serves.
enum class Uso { Todos, Modelo, ModeloInterna, ExcetoModeloInterna };

bool serve(Uso uso, const Contexto& c) {
    // Both conditions count: a Campos layout printing an internal label is not modeloInterna and
    // gets the ExcetoModeloInterna rows. Those last two cases are exact opposites, which lets the
    // two EMPRESA rows share a name: a job is served by one of them, either the product code as
    // text or the company as a number.
    const bool modeloInterna = c.forma == FormaLayout::Modelo && c.etq.etiquetaInterna;
    switch (uso) {
        case Uso::Todos:
            return true;
        case Uso::Modelo:
            return c.forma == FormaLayout::Modelo;
        case Uso::ModeloInterna:
            return modeloInterna;
        case Uso::ExcetoModeloInterna:
            return !modeloInterna;
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return false;
}

db::Variant maquina(const Contexto&) {
    // Both sides are compared in upper case, so the spelling of the terminal name does not matter.
    // The id found is turned into text because the MAQUINA row binds as Texto.
    const db::Variant id =
        host::BuscaValor("VESKA_PCP.PARAMETRO_BALANCA", "ID_PARAMETRO_BALANCA", "upper(ESTACAO)",
                         host::textoMaiusculo(host::NomeTerminal()), "");
    return id.toString();
}

// The line's company; field-based layouts also fall back to the request's when the line
// names none.
db::Variant empresaDaLinha(const Contexto& c) {
    // Zero stands for a request without a line: its own company is used and no query runs.
    if (c.etq.idLinhaProducao == 0) return c.etq.codigoEmpresa;
    const db::Variant empresa =
        host::BuscaValor("VESKA_PCP.LINHA_PRODUCAO", "CODIGO_EMPRESA", "ID_LINHA_PRODUCAO",
                         static_cast<double>(c.etq.idLinhaProducao), "");
    // A Modelo layout keeps the null, which AtribuiParametro then binds as a null number.
    if (empresa.isNull() && c.forma == FormaLayout::Campos) return c.etq.codigoEmpresa;
    return empresa;
}

db::Variant dataValidade(const Contexto& c) {
    // An expiry at 14:30 loses its time for a Campos layout, while a Modelo layout still receives
    // 14:30.
    return c.forma == FormaLayout::Campos ? c.etq.dataValidade.datePart() : c.etq.dataValidade;
}

db::Variant decimal(long double valor) {
    // Narrows to double, the type AtribuiParametro reads back for Decimal values; digits beyond a
    // double's precision are lost.
    return static_cast<double>(valor);
}

// A name may occur in several rows as long as no job is served by two of them; otherwise the list
// would hold it twice and GetParam would find only the first.
struct Linha {
    const char* nome;
    int tipo;
    Uso uso;
    // A plain function pointer, so a row's lambda cannot capture anything and must take the
    // request's data from the Contexto.
    db::Variant (*valor)(const Contexto&);
};

// clang-format off
const Linha kTabela[] = {
    {"ID_LOTE_ENTRADA", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return c.etq.idLoteEntrada; }},
    {"NUMERO_CAIXA", TipoDados::Texto, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.numeroCaixa); }},
    {"ID_IDIOMA", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return c.etq.idIdioma; }},
    {"MAQUINA", TipoDados::Texto, Uso::Todos, maquina},
    {"DATA_IMPRESSA", TipoDados::DataHora, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.dataImpressa); }},
    {"DATA_PRODUCAO", TipoDados::DataHora, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.dataProducao); }},
    {"DATA", TipoDados::DataHora, Uso::Modelo, [](const Contexto& c) { return db::Variant(c.etq.dataProducao); }},
    {"PESO", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return decimal(c.etq.pesoLiquido); }},
    {"NUMERO_LOTE", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.numeroLote); }},
    {"DATA_VALIDADE", TipoDados::DataHora, Uso::Todos, dataValidade},
    {"QUANTIDADE", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return db::Variant(static_cast<double>(c.etq.qtdPC)); }},
    {"CODIGO_PRODUTO", TipoDados::Texto, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.codigoProduto); }},
    {"TARA_CAIXA", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return decimal(c.etq.taraCaixa); }},
    {"TARA_EMBALAGEM", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return decimal(c.etq.taraEmbalagem); }},
    {"PESO_BRUTO", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return decimal(c.etq.pesoBruto); }},
    {"PESO_LIQUIDO", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return decimal(c.etq.pesoLiquido); }},
    {"SEQUENCIAL_PRODUTO", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.sequencialProduto); }},
    {"CODIGO_EMPRESA", TipoDados::Decimal, Uso::Todos, empresaDaLinha},
    {"EMPRESA", TipoDados::Texto, Uso::ModeloInterna, [](const Contexto& c) { return db::Variant(c.etq.codigoProduto); }},
    {"EMPRESA", TipoDados::Decimal, Uso::ExcetoModeloInterna, empresaDaLinha},
    {"CLIENTE", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return c.etq.codigoCliente; }},
    {"CODIGO_FABRICA", TipoDados::Texto, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.codigoFabricaCodBar); }},
    {"PRODUTO_SIMILAR", TipoDados::Texto, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.codigoProdutoSimilar.toString()); }},
    {"SEQUENCIAL_PRODUTO_SIMILAR", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return c.etq.sequencialProdutoSimilar; }},
    {"ID_CARCACA_PESAGEM", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return c.etq.idCarcacaPesagem; }},
    {"CRACHA", TipoDados::Texto, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.cracha); }},
    {"DATA_ABATE", TipoDados::DataHora, Uso::Todos, [](const Contexto& c) { return c.etq.dataAbate; }},
    {"EMPRESA_CONECTADA", TipoDados::Decimal, Uso::Todos, [](const Contexto&) { return host::EmpresaAtual(); }},
    {"ID_PALLET", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return c.etq.idPallet; }},
    {"ID_GANCHEIRA", TipoDados::Decimal, Uso::Todos, [](const Contexto& c) { return c.etq.idGancheira; }},
    {"BANDA", TipoDados::Inteiro, Uso::Todos, [](const Contexto& c) { return db::Variant(c.etq.banda); }},
    {"RASTREABILIDADE", TipoDados::Texto, Uso::Modelo, [](const Contexto& c) { return db::Variant(c.etq.rastreabilidade); }},
    {"ID_TABELA_PCP", TipoDados::Decimal, Uso::Modelo, [](const Contexto& c) { return c.etq.idTabelaPcp; }},
    {"ID_ITEM_TABELA_PCP", TipoDados::Decimal, Uso::Modelo, [](const Contexto& c) { return c.etq.idItemTabelaPcp; }},
    {"REPRESENTANTE", TipoDados::Inteiro, Uso::ModeloInterna, [](const Contexto& c) { return db::Variant(c.quantidadeInternas); }},
    {"QUANTIDADE_ETIQUETAS", TipoDados::Inteiro, Uso::ModeloInterna, [](const Contexto& c) { return db::Variant(c.quantidadeInternas); }},
    {"CODIGO_BARRA", TipoDados::Texto, Uso::ModeloInterna, [](const Contexto& c) { return db::Variant(c.etq.codigoBarrasEtiquetaInterna); }},
};
// clang-format on

bool nomeado(const std::vector<std::string>& nomes, const char* nome) {
    return std::any_of(nomes.begin(), nomes.end(),
                       [&](const std::string& n) { return db::sameName(n, nome); });
}

db::FieldType tipoCampo(int tipoDados) {
    switch (tipoDados) {
        case TipoDados::Texto:
            return db::FieldType::String;
        case TipoDados::Inteiro:
            return db::FieldType::Integer;
        case TipoDados::Decimal:
            return db::FieldType::Float;
        case TipoDados::DataHora:
            return db::FieldType::DateTime;
        default:
            // An unknown code stops the binding instead of falling back to text, so a new
            // TipoDados code needs a case here.
            throw std::invalid_argument("tipo de dados desconhecido");
    }
}

}  // namespace

TParametrosEtiquetaList ParametrosEtiqueta(const std::vector<std::string>& nomes,
                                           const TEtiqueta& etiqueta,
                                           std::int32_t quantidadeEtiquetasInternas,
                                           FormaLayout forma) {
    const Contexto contexto{etiqueta, quantidadeEtiquetasInternas, forma};
    TParametrosEtiquetaList lista;
    // Walking the table rather than nomes fixes the order and gives one entry for a name the
    // statement repeats: PESO, MAQUINA, PESO yields MAQUINA, then PESO.
    for (const Linha& linha : kTabela) {
        if (!serve(linha.uso, contexto) || !nomeado(nomes, linha.nome)) continue;
        // Values are computed here and not shared between rows: with a line set, a statement
        // naming both CODIGO_EMPRESA and the numeric EMPRESA looks the company up twice.
        lista.Add({linha.nome, linha.valor(contexto), linha.tipo});
    }
    return lista;
}

// Binds under nome and does not read parametro.nome, so an entry can feed a parameter of another
// name.
void AtribuiParametro(db::Query& query, const std::string& nome,
                      const TParametrosEtiqueta& parametro) {
    // Resolved before the null test because a null is bound with its type too; an unknown type
    // code therefore throws even when the value is null.
    const db::FieldType tipo = tipoCampo(parametro.tipoDados);
    const db::Variant& valor = parametro.valor;
    if (valor.isNull()) return query.setNull(nome, tipo);
    switch (tipo) {
        case db::FieldType::Integer:
            return query.setInteger(nome, valor.toInt());
        case db::FieldType::Float:
            return query.setFloat(nome, valor.toDouble());
        case db::FieldType::DateTime:
            return query.setDateTime(nome, valor.toDateTime());
        // Only String arrives here, as tipoCampo yields four types and the other three are handled
        // above.
        default:
            return query.setString(nome, valor.toString());
    }
}

}  // namespace veska::labels
