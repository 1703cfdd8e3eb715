/*
 * Gives each test a database, a temporary folder and a recorder for operator messages, seeded by
 * the fixture's constructor. A test adds a layout with layoutModelo and, where it matters, a
 * printer resolution with resolucaoEstacao, then passes pedido to the code under test. The output
 * lands in a plain file that recebido reads back, while usos and mensagens show which layouts were
 * marked as used and what the operator was told. The seeded ids, the station name and the
 * request's values have to stay in step.
 */
#pragma once

// A suite database for the layout tests: one company, the workstation "ESTACAO-TESTE", a
// product with two boxes, a folder of the test for label files and file ports, and a record
// of every layout use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "labels/label_request.h"
#include "operator_messages.h"
#include "platform/db/connection.h"
#include "tests/support/environment.h"
#include "tests/support/suite_fixture.h"

namespace veska::test {

// Binary mode keeps CR LF pairs and non-ASCII bytes as written. A file that cannot be opened gives
// an empty string, the same as an empty file.
inline std::string leArquivo(const std::string& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

class LayoutFixture : public ::testing::Test {
  protected:
    static constexpr const char* kEstacao = "ESTACAO-TESTE";

    LayoutFixture() {
        // Company 1 is also the one resolucaoEstacao writes, so the two have to change together.
        suite.db().setPackageVariable("VESKA.PKG_VESKA.V_EMPRESA", 1);
        // The routine is replaced by a recorder that keeps its first argument, in call order. The
        // members are already built when this body runs, so the captured usos exists.
        suite.db().registerRoutine("VESKA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO",
                                   [this](db::Connection&, const std::vector<db::Variant>& args) {
                                       usos.push_back(args.at(0).toDouble());
                                       return db::Variant();
                                   });
        exec(
            "INSERT INTO VESKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
            "VALUES (7, 'PIC01', 'Picanha bovina')");
        exec(
            "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
            "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO) VALUES (10, '000000123', 7, "
            "12.5, 4, TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'))");
        exec(
            "INSERT INTO VESKA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
            "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, DATA_PRODUCAO) VALUES (11, '000000124', 7, "
            "8.25, 2, TO_DATE('06/03/2024 08:00:00', 'DD/MM/YYYY HH24:MI:SS'))");
    }

    void exec(const std::string& sql, const db::Binds& binds = {}) const {
        suite.db().execute(sql, binds);
    }
    std::vector<std::vector<db::Variant>> select(const std::string& sql) const {
        return suite.db().select(sql).rows;
    }
    static db::Binds binds(std::initializer_list<std::pair<const char*, db::Variant>> valores) {
        db::Binds b;
        for (const auto& [nome, valor] : valores) b.set(nome, valor);
        return b;
    }

    // The 300 and 600 dpi texts default to null, so a test can model a layout that has a label for
    // 203 dpi alone.
    void layoutModelo(int id, const std::string& sql, const db::Variant& zpl203,
                      const db::Variant& zpl300 = {}, const db::Variant& zpl600 = {}) const {
        exec(
            "INSERT INTO VESKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, SQL, ATIVO, NOVO_LAYOUT, "
            "LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300dpi, LAYOUT_ETIQUETA_600dpi) VALUES (:ID, "
            "'Modelo', :SQL, 1, 1, :Z203, :Z300, :Z600)",
            binds(
                {{"ID", id}, {"SQL", sql}, {"Z203", zpl203}, {"Z300", zpl300}, {"Z600", zpl600}}));
    }
    void resolucaoEstacao(const std::string& resolucao) const {
        exec(
            "INSERT INTO VESKA_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
            "ESTACAO, RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (3, 1, :ESTACAO, :RESOLUCAO)",
            binds({{"ESTACAO", kEstacao}, {"RESOLUCAO", resolucao}}));
    }

    // A file that stands in for the printer's port.
    std::string porta() const { return (suite.folder() / "porta.prn").string(); }
    std::string recebido() const { return leArquivo(porta()); }

    // A request for box 10 that prints through layout `idLayout` to the test's port.
    labels::TEtiqueta pedido(double idLayout) const {
        // The id and the box number repeat the first seeded LOTE_ENTRADA row; change them
        // together.
        labels::TEtiqueta etq;
        etq.idLayoutImpressao = idLayout;
        etq.idLoteEntrada = 10.0;
        etq.numeroCaixa = "000000123";
        etq.portaImpressora = porta();
        return etq;
    }

    // Declared first because temporaria takes its value from suite.folder(). Members go in reverse
    // order, so both environment variables are dealt with before the suite is destroyed.
    SuiteFixture suite;
    VariavelAmbiente terminal{"ClientName", kEstacao};
    VariavelAmbiente temporaria{"TMPDIR", suite.folder().string()};
    MensagensOperador mensagens;
    std::vector<double> usos;
};

}  // namespace veska::test
