/*
 * Copies a query's current row into a map keyed by upper-case names, so its values can be read
 * without going back to the query.
 */
#include "window_rows.h"

#include "platform/db/names.h"
#include "platform/db/query.h"

namespace veska::automation {

LinhaCopiada LinhaCopiada::daLinhaAtual(const db::Query& q) {
    LinhaCopiada linha;
    if (!q.active() || q.isEmpty()) return linha;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field campo = q.field(i);
        linha.define(campo.name(), campo.value());
    }
    return linha;
}

db::Variant LinhaCopiada::operator[](const std::string& nome) const {
    const auto it = valores_.find(db::upperName(nome));
    return it == valores_.end() ? db::Variant() : it->second;
}

void LinhaCopiada::define(const std::string& nome, db::Variant valor) {
    // Setting a name again, in any case, replaces its value, so the last of two equally named
    // columns wins.
    valores_[db::upperName(nome)] = std::move(valor);
}

}  // namespace veska::automation
