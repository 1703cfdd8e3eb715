/*
 * Tests number pictures and the box numbers built with them. A box number is the next value of a
 * sequence written in a picture, followed by the plant code in three digits when the company's
 * parameter asks for it. The fixture prepares company, line, parameter and sequence, and the tests
 * then draw numbers through the label engine or through geraNumeroCaixa directly. FormatoNumerico
 * fixes the separators, so the expected texts do not depend on the machine's locale.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "labels/box_number.h"
#include "labels/label_engine.h"
#include "labels/number_picture.h"
#include "number_format_scope.h"
#include "tests/support/suite_fixture.h"

namespace veska::labels {
namespace {

using test::FormatoNumerico;

TEST(NumberPicture, WritesDigitsAsThePictureAsks) {
    // Decimal point first, then the thousands separator.
    const FormatoNumerico formato('.', ',');
    struct Caso {
        double valor;
        const char* picture;
        const char* esperado;
    };
    for (const Caso& c : {
             Caso{123, "000000000", "000000123"},
             Caso{1234567890, "00000000", "1234567890"},  // wider than the picture
             Caso{7, "000", "007"},
             Caso{25, "0.000 Kg", "25.000 Kg"},
             Caso{0.0004, "0.000 Kg", "0.000 Kg"},
             Caso{1234.5, "#####0.00", "1234.50"},
             Caso{0.005, "#####0.00", "0.01"},  // rounded, not cut
             Caso{1234567.891, "#,##0.00", "1,234,567.89"},
             Caso{999, "#,##0", "999"},
             Caso{5, "0.##", "5"},
             Caso{0.5, "#.##", ".5"},
             Caso{-3.25, "0.0", "-3.3"},
             Caso{-0.01, "0.0", "0.0"},  // no sign on a zero
             Caso{12, "00-00", "00-12"},
             // "positive;negative;zero": the negative section writes its own sign, zero is
             // zero once rounded, and an empty or missing section is the first.
             Caso{10.15, ",0.000;-,0.000", "10.150"},
             Caso{-1234.5, ",0.000;-,0.000", "-1,234.500"},
             Caso{-2.5, "0.0;(0.0)", "(2.5)"},
             Caso{0, "0.0;(0.0);zero", "zero"},
             Caso{-0.01, "0.0;(0.0);zero", "zero"},
             Caso{0, "0.0;(0.0)", "0.0"},
             Caso{-3, "0.0;;zero", "-3.0"},
         }) {
        EXPECT_EQ(formataNumero(c.valor, c.picture), c.esperado) << c.valor << " " << c.picture;
    }
}

TEST(NumberPicture, DecimalPointFollowsTheProcessFormat) {
    const FormatoNumerico formato(',', '.');
    // In the picture the point and comma only mark places; what is written for them are the
    // characters of the process format, here swapped.
    EXPECT_EQ(formataNumero(1234.5, "#,##0.000 Kg"), "1.234,500 Kg");
}

// Company 1 with line 1, whose plant code each case sets, and a box number parameter.
class BoxNumber : public ::testing::Test {
  protected:
    BoxNumber() {
        suite.db().execute(
            "INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Empresa')");
        suite.db().execute(
            "INSERT INTO VESKA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, "
            "TIPO_PROCESSO) VALUES (1, 1, 'D')");
    }

    void prepara(const std::optional<std::string>& formato, int imprimeEmpresa,
                 const std::optional<std::string>& codigoFabrica, int proximo) {
        db::Binds binds;
        binds.set("FORMATO", formato ? db::Variant(*formato) : db::Variant());
        binds.set("IMPRIME", imprimeEmpresa);
        suite.db().execute(
            "INSERT INTO VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, "
            "FORMATO_NUMERO_CAIXA, IMPRIME_EMPRESA) VALUES (1, :FORMATO, :IMPRIME)",
            binds);
        db::Binds codigo;
        codigo.set("CODIGO", codigoFabrica ? db::Variant(*codigoFabrica) : db::Variant());
        suite.db().execute(
            "UPDATE VESKA_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = :CODIGO "
            "WHERE ID_LINHA_PRODUCAO = 1",
            codigo);
        recriaSequencia(proximo);
    }

    // The sequence must exist on entry, as it is dropped and created again so that the next draw
    // gives exactly this number.
    void recriaSequencia(int proximo) {
        suite.db().execute("DROP SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA");
        suite.db().execute("CREATE SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA START WITH " +
                           std::to_string(proximo));
    }

    TGeraEtiquetaTesteira motor() {
        TEtiqueta etq;
        etq.idLinhaProducao = 1;
        return TGeraEtiquetaTesteira(etq, false);
    }

    test::SuiteFixture suite;
};

// A run whose first number the caller drew in its own default picture goes on in it, so that
// every box number of the run has one length.
TEST_F(BoxNumber, WithoutACompanyFormatTheRunKeepsTheCallersDefaultPicture) {
    prepara(std::nullopt, 1, "7", 41);
    TEtiqueta etq;
    etq.idLinhaProducao = 1;
    etq.formatoNumeroCaixaPadrao = "000000000";
    TGeraEtiquetaTesteira engine(etq, false);
    // 41 in nine digits is 000000041, and plant code 7 adds 007. The missing company format
    // replaces only the picture, not the plant code.
    EXPECT_EQ(engine.GeraNumeroCaixa(), "000000041007");
}

TEST_F(BoxNumber, FormatAndPlantCode) {
    struct Caso {
        const char* nome;
        std::optional<std::string> formato;
        int imprimeEmpresa;
        std::optional<std::string> codigoFabrica;
        int proximo;
        const char* esperado;
    };
    for (const Caso& c : {
             // Nine digits for 123 give 000000123, with plant code 7 followed by 007. Without a
             // format the picture has eight digits. A plant code that is missing or no number
             // empties the result only when it is to be printed.
             Caso{"nine zeros", "000000000", 0, "7", 123, "000000123"},
             Caso{"nine zeros and plant", "000000000", 1, "7", 123, "000000123007"},
             Caso{"no format", std::nullopt, 0, "7", 5, "00000005"},
             Caso{"plant code not a number", "000000000", 1, "7A", 123, ""},
             Caso{"no plant code", "000000000", 1, std::nullopt, 123, ""},
             Caso{"plant code not printed", "000000000", 0, "7A", 123, "000000123"},
         }) {
        SCOPED_TRACE(c.nome);
        // Removes the row of the previous case, so that company 1 has only one parameter.
        suite.db().execute("DELETE FROM VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA");
        prepara(c.formato, c.imprimeEmpresa, c.codigoFabrica, c.proximo);
        auto engine = motor();
        EXPECT_EQ(engine.GeraNumeroCaixa(), c.esperado);
        // The engine keeps the plant code as stored, even 7A, and also when no box number results.
        EXPECT_EQ(engine.etiqueta.codigoFabricaCodBar, c.codigoFabrica.value_or(""));
        // The number is drawn whether or not the step succeeds.
        EXPECT_EQ(suite.db().nextValue("VESKA_PCP.SQ_NUMERO_CAIXA"), c.proximo + 1);
    }
}

TEST_F(BoxNumber, CompanyWithoutParameterGetsEightDigits) {
    // There is no parameter row at all here, which counts as no format and no plant code to print.
    recriaSequencia(42);
    EXPECT_EQ(motor().GeraNumeroCaixa(), "00000042");
}

// The rule needs no engine: the reading thread draws its numbers with the same function.
// A database error gives no number, and its own text says why.
TEST_F(BoxNumber, WithoutAnEngineADatabaseErrorKeepsItsOwnText) {
    prepara("000", 1, "7", 12);
    const NumeroCaixaGerado gerado = geraNumeroCaixa("Data_Base", 1);
    // The picture 000 makes 12 into 012, and plant code 7 adds 007.
    EXPECT_EQ(gerado.numero, "012007");
    EXPECT_EQ(gerado.codigoFabrica, "7");
    EXPECT_EQ(gerado.falha, "");

    suite.db().execute("DROP TABLE VESKA_PCP.PARAMETRO_NUMERO_ETIQUETA");
    const NumeroCaixaGerado falhou = geraNumeroCaixa("Data_Base", 1);
    EXPECT_EQ(falhou.numero, "");
    // The plant code is still filled in although reading the parameter failed.
    EXPECT_EQ(falhou.codigoFabrica, "7");
    // Only the start is compared: the error code must come through, whatever text follows it.
    EXPECT_TRUE(falhou.falha.starts_with("ORA-00942")) << falhou.falha;
}

TEST_F(BoxNumber, MissingSequenceGivesAnEmptyNumber) {
    prepara("000000000", 1, "7", 1);
    suite.db().execute("DROP SEQUENCE VESKA_PCP.SQ_NUMERO_CAIXA");
    auto engine = motor();
    // Through the engine a missing sequence gives an empty number and no exception, while the
    // plant code is still set.
    EXPECT_EQ(engine.GeraNumeroCaixa(), "");
    EXPECT_EQ(engine.etiqueta.codigoFabricaCodBar, "7");
}

}  // namespace
}  // namespace veska::labels
