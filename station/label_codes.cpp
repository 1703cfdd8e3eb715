/*
 * Trims, splits and compares label codes by fixed character positions, without any state of its
 * own. Parts are parsed as 64-bit integers and handed on as double; the strict parser throws where
 * the lenient one gives 0.
 */
#include "station/label_codes.h"

#include <stdexcept>

#include "platform/db/query.h"

namespace veska::station {

// Only the ends are cut; control characters inside the text stay, and a text made only of them
// comes back empty.
QString aparaControles(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= ' ') ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= ' ') --fim;
    return texto.mid(inicio, fim - inicio);
}

double inteiroDoCodigo(const std::string& parte) {
    bool ok = false;
    const qlonglong n = QString::fromStdString(parte).toLongLong(&ok);
    if (!ok) throw std::invalid_argument("'" + parte + "' is not a valid integer value");
    return static_cast<double>(n);
}

CodigoEtiquetaInterna leCodigoEtiquetaInterna(const std::string& codigo) {
    CodigoEtiquetaInterna partes;
    partes.item = inteiroDoCodigo(codigo.substr(0, 10));
    partes.produto = inteiroDoCodigo(codigo.substr(10, 8));
    // Parsed only so that a last part that is no number raises; the value itself is dropped.
    inteiroDoCodigo(codigo.substr(18, 4));
    return partes;
}

double numeroOuZero(const QString& texto) {
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? static_cast<double>(n) : 0;
}

bool etiquetaJaLida(const db::Query& etiquetas, const std::string& codigo) {
    // A closed buffer has no rows to compare, so no code counts as read.
    if (!etiquetas.active()) return false;
    const auto& resultado = etiquetas.result();
    for (std::size_t c = 0; c < resultado.columns.size(); ++c) {
        if (QString::fromStdString(resultado.columns[c].name)
                .compare("CODBAR_ETIQUETA", Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& linha : resultado.rows)
            if (linha.at(c).toString() == codigo) return true;
    }
    return false;
}

EtiquetaOrdem leEtiquetaOrdem(const QString& texto) {
    const QString t = texto.trimmed();
    EtiquetaOrdem e;
    e.tipo = t.left(2).toStdString();
    // "OP123456789ABC" gives the order "123456789" and the product "ABC".
    e.ordem = e.tipo == "OP" ? t.mid(2, 9).toStdString() : t.toStdString();
    e.produto = t.mid(11).toStdString();
    return e;
}

}  // namespace veska::station
