#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "labels/label_request.h"
#include "platform/db/variant.h"

namespace veska::db {
class Query;
}

namespace veska::labels {

// Data type codes of a layout parameter, as the suite's layouts know them.
namespace TipoDados {
constexpr int Texto = 1;
constexpr int Inteiro = 3;
constexpr int Decimal = 6;
constexpr int DataHora = 11;
}  // namespace TipoDados

// One named value through which a label request reaches a layout's statement.
struct TParametrosEtiqueta {
    std::string nome;
    db::Variant valor;
    int tipoDados = TipoDados::Texto;
};

class TParametrosEtiquetaList {
  public:
    int Add(TParametrosEtiqueta parametro);
    const TParametrosEtiqueta& Get(int index) const;
    // The first parameter of that name, ignoring case; null when there is none.
    const TParametrosEtiqueta* GetParam(const std::string& nome) const;
    int Count() const { return static_cast<int>(itens_.size()); }

  private:
    std::vector<TParametrosEtiqueta> itens_;
};

// The two kinds of layout read some parameters differently.
enum class FormaLayout { Modelo, Campos };

// The parameters a statement names (`nomes`, as its query lists them), in the parameter
// table's order, with their types and values taken from the request. Names the table does
// not know are left out; values that need the database are only looked up when named.
TParametrosEtiquetaList ParametrosEtiqueta(const std::vector<std::string>& nomes,
                                           const TEtiqueta& etiqueta,
                                           std::int32_t quantidadeEtiquetasInternas,
                                           FormaLayout forma);

// Binds one parameter of `query` with the entry's type and value (null stays null). A value
// that does not convert to the type raises std::invalid_argument.
void AtribuiParametro(db::Query& query, const std::string& nome,
                      const TParametrosEtiqueta& parametro);

}  // namespace veska::labels
