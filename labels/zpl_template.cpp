/*
 * Prints labels from ZPL templates kept in the database. A layout's row supplies a query and a
 * template; the query gets its parameters, and each row it returns fills the template and goes to
 * the port. ImprimeLayoutZPL runs these steps and lets errors escape, while ImprimeLayoutModelo
 * builds the parameter list from the engine's current label and turns an exception into a message
 * and false. Layout and parameters are checked before the first label is sent, so a fault in them
 * prints nothing.
 */
#include "labels/zpl_template.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "host/session_helpers.h"
#include "host/text_helpers.h"
#include "host/workstation.h"
#include "labels/label_engine.h"
#include "labels/printer_output.h"
#include "platform/db/query.h"

namespace veska::labels {
namespace {

std::string textoId(double idLayout) {
    return db::floatToText(idLayout);
}

// The setting is looked up by company and terminal; the fallback "1" applies when the pair has no
// row.
std::string resolucaoEstacao() {
    db::Query q("Data_Base");
    q.addSql(" SELECT RESOLUCAO_IMPRESSORA_ZEBRA ");
    q.addSql("   FROM VESKA_PCP.PARAMETRO_BALANCA ");
    q.addSql("  WHERE CODIGO_EMPRESA = :codigo_empresa ");
    q.addSql("    AND ESTACAO = :estacao ");
    q.setInteger("codigo_empresa", host::EmpresaAtual().toInt());
    q.setString("estacao", host::NomeTerminal());
    q.open();
    return q.isEmpty() ? "1" : q.field(0).asString();
}

struct Modelo {
    std::string sql;
    std::string zpl;
};

// Loads the layout's statement and the one template that suits the resolution. A layout whose
// NOVO_LAYOUT is not 1 is reported as not found, just like an unknown id.
Modelo leModelo(double idLayout, const std::string& resolucao) {
    const std::string id = textoId(idLayout);
    db::Query q("Data_Base");
    q.addSql(
        "SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi ");
    q.addSql("  FROM VESKA_VEN.LAYOUT_EXP L ");
    q.addSql(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ");
    q.addSql("   AND L.NOVO_LAYOUT = 1 ");
    q.setFloat("ID_LAYOUT_EXP", idLayout);
    q.open();
    if (q.isEmpty())
        throw std::runtime_error("Layout Etiqueta (" + id +
                                 ") não localizado. Por favor verifique.");
    Modelo modelo{q.fieldByName("SQL").asString(), {}};
    // Checked even when the caller brings its own statement, so a layout always needs one.
    if (host::aparado(modelo.sql).empty())
        throw std::runtime_error("O campo Comando SQL do Layout Etiqueta (" + id +
                                 ") está vazio. Por favor verifique.");
    struct Coluna {
        const char* resolucao;
        const char* nome;
        const char* dpi;
    };
    // Ties each resolution code to its column and to the name used in the error text. Only the
    // matching column is tested: with "2" an empty LAYOUT_ETIQUETA goes unnoticed, and an empty
    // LAYOUT_ETIQUETA_300dpi raises.
    for (const Coluna& c : {Coluna{"1", "LAYOUT_ETIQUETA", "203 dpi"},
                            Coluna{"2", "LAYOUT_ETIQUETA_300dpi", "300 dpi"},
                            Coluna{"3", "LAYOUT_ETIQUETA_600dpi", "600 dpi"}}) {
        if (resolucao != c.resolucao) continue;
        modelo.zpl = q.fieldByName(c.nome).asString();
        if (host::aparado(modelo.zpl).empty())
            throw std::runtime_error("O campo Código ZPL " + std::string(c.dpi) +
                                     " do Layout Etiqueta (" + id +
                                     ") está vazio. Por favor verifique.");
    }
    return modelo;
}

// Goes by the names in the statement, not by the list: entries the statement does not use are
// passed over. The first loop looks for missing names before the second binds anything.
void atribuiParametros(db::Query& q, const TParametrosEtiquetaList& lista, double idLayout) {
    const auto nomes = q.paramNames();
    for (const auto& nome : nomes) {
        if (!lista.GetParam(nome))
            throw std::runtime_error("Parâmetro (" + nome +
                                     ") informado no SQL do Layout de Etiqueta (" +
                                     textoId(idLayout) + ") não previsto na Rotina de Impressão");
    }
    for (const auto& nome : nomes) {
        // The loop above has established that GetParam finds every name, so the pointer is not
        // null here.
        const TParametrosEtiqueta& p = *lista.GetParam(nome);
        try {
            AtribuiParametro(q, nome, p);
        } catch (const std::exception&) {
            // Replaces the conversion's own error with one that tells the operator which
            // parameter, value and type failed.
            throw std::runtime_error("Atenção Problemas no parâmetro " + nome + " com valor " +
                                     p.valor.toString() + " e tipo de dados " +
                                     std::to_string(p.tipoDados));
        }
    }
}

// The casts matter for bytes above 127, such as accented letters: std::toupper is undefined for a
// negative char.
bool mesmaLetra(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

// Every occurrence of `marcador`, its letters matched without regard to case.
std::string substituiMarcador(std::string texto, const std::string& marcador,
                              const std::string& valor) {
    auto inicio = texto.begin();
    while (true) {
        const auto achado =
            std::search(inicio, texto.end(), marcador.begin(), marcador.end(), mesmaLetra);
        if (achado == texto.end()) return texto;
        // Kept as an index because replace invalidates the iterators; the next start is rebuilt
        // from it.
        const auto posicao = static_cast<std::size_t>(achado - texto.begin());
        texto.replace(posicao, marcador.size(), valor);
        // Goes on behind the inserted value, so a value that contains the marker itself is not
        // replaced again and the loop ends.
        inicio = texto.begin() + static_cast<std::ptrdiff_t>(posicao + valor.size());
    }
}

bool contemMarcador(const std::string& texto, const std::string& marcador) {
    return std::search(texto.begin(), texto.end(), marcador.begin(), marcador.end(), mesmaLetra) !=
           texto.end();
}

// Fills a copy of the template from the query's current row. A column PESO with the value 12
// replaces "<<PESO>>" and "<<peso>>" alike; a marker that matches no column stays in the text.
std::string preencheEtiqueta(std::string etiqueta, const db::Query& q) {
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field campo = q.field(i);
        etiqueta = substituiMarcador(etiqueta, "<<" + campo.name() + ">>", campo.asString());
        // Only decoded where a layout asks for it: most columns are no hexadecimal text.
        const std::string unicode = "<<UNICODE " + campo.name() + ">>";
        if (contemMarcador(etiqueta, unicode))
            etiqueta = substituiMarcador(etiqueta, unicode, host::HexParaTexto(campo.asString()));
    }
    return etiqueta;
}

}  // namespace

bool ImprimeLayoutZPL(const TParametrosEtiquetaList& lista, const std::string& porta,
                      const std::string& sqlSubstituto, const std::string& resolucao,
                      double idLayout) {
    // A resolution given by the caller spares the query for the workstation's setting.
    const Modelo modelo = leModelo(idLayout, resolucao.empty() ? resolucaoEstacao() : resolucao);
    db::Query q("Data_Base");
    q.setSql(sqlSubstituto.empty() ? modelo.sql : sqlSubstituto);
    atribuiParametros(q, lista, idLayout);
    q.open();
    // A statement without rows prints nothing and still counts as success.
    for (; !q.eof(); q.next()) {
        EnviaTextoPorta(preencheEtiqueta(modelo.zpl, q), porta);
        // Recorded after the sending, so a label the port refuses is not counted, while those
        // before it stay printed and recorded.
        host::RegistraUsoLayout("Data_Base", idLayout);
    }
    return true;
}

namespace {

// The parameter list of a template layout's statement: the table's entries it names, then
// the caller's extra parameters.
TParametrosEtiquetaList parametrosModelo(const TGeraEtiquetaTesteira& motor,
                                         const std::string& sqlLayout) {
    const TEtiqueta& etq = motor.etiqueta;
    // This query is never opened; it serves to find the parameter names in the statement.
    db::Query comando(motor.dataBaseNameThread);
    comando.setSql(sqlLayout);
    TParametrosEtiquetaList lista = ParametrosEtiqueta(
        comando.paramNames(), etq, motor.quantidadeEtiquetasInternas, FormaLayout::Modelo);
    // The caller's extras are added as text whatever they hold, and whether or not the statement
    // names them.
    for (const auto& [parametro, valor] : etq.parametrosAdicionais)
        lista.Add({parametro, valor, TipoDados::Texto});
    return lista;
}

}  // namespace

bool ImprimeLayoutModelo(TGeraEtiquetaTesteira& motor, const std::string& sqlLayout,
                         double idLayout) {
    try {
        const TParametrosEtiquetaList lista = parametrosModelo(motor, sqlLayout);
        // The empty strings select the layout's stored statement and the workstation's resolution.
        // sqlLayout only shaped the parameter list, so it has to name the parameters the stored
        // statement uses.
        return ImprimeLayoutZPL(lista, motor.etiqueta.portaImpressora, "", "", idLayout);
    } catch (const std::exception& e) {
        // Any template error leaves the production entry: only the label is missing, and it
        // can be reprinted; the job goes on with the next label.
        motor.mostraMensagem(e.what(), 20, true);
        return false;
    }
}

}  // namespace veska::labels
