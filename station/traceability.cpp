// Piece traceability of the order item: what the raw material that entered its order allows
// and what was produced from it, shown in the header's group.
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "forms/base_window.h"
#include "labels/number_picture.h"
#include "labels/traced_raw_material.h"
#include "station/station_window.h"

namespace veska::station {
namespace {

// The item's own production entries (producao = 1) are its product's pieces; the group's
// entries come back from heads by the item's factor.
const std::string& sqlRastreabilidade() {
    // Built on the first call and reused. Entries and group output are multiplied by FATOR to
    // become pieces, while SAIDA_PRODUTO and COMPOSICAO are used as they are. With 50 heads
    // entered, factor 2, 30 pieces produced, 10 heads for the group and a composition of 5, the
    // remainder is 100 - (30 + 20 + 5) = 45. NVL turns an item without production entries into 0,
    // as a null would make the remainder null. The subquery relies on the alias i from
    // sqlPecasRastreadas.
    static const std::string sql =
        "SELECT /*PRG# 4902*/ x.SAIDA_PRODUTO QUANTIDADE_PC_SAIDA_PRODUTO,\n"
        "       ROUND(x.SAIDA_GRUPO * x.FATOR, 2) QUANTIDADE_PC_SAIDA_GRUPO,\n"
        "       x.ENTRADA QUANTIDADE_CABECA_ENTRADA,\n"
        "       ROUND(x.ENTRADA * x.FATOR, 2) QUANTIDADE_PC_ENTRADA_CONV,\n"
        "       ROUND(ROUND(x.ENTRADA * x.FATOR, 2)\n"
        "             - (x.SAIDA_PRODUTO + ROUND(x.SAIDA_GRUPO * x.FATOR, 2) + x.COMPOSICAO), 2)\n"
        "       QUANTIDADE_PC_RESTANTE\n"
        "  FROM (" +
        labels::sqlPecasRastreadas(
            "NVL((SELECT SUM(le.QUANTIDADE)\n"
            "                      FROM VESKA_PCP.LOTE_ENTRADA le\n"
            "                     WHERE le.ID_ITEM_TABELA_PCP = "
            "i.ID_ITEM_TABELA_PCP\n"
            "                       AND le.PRODUCAO = 1), 0)") +
        ") x";
    return sql;
}

// Puts the caption in row 0 and the number below it in the same column. The number stays empty
// until a query result fills it.
QLabel* valor(QGroupBox* grupo, QGridLayout* grade, const char* legenda, int coluna) {
    auto* titulo = new QLabel(grupo);
    forms::setSourceText(*titulo, legenda);
    auto* numero = new QLabel(grupo);
    grade->addWidget(titulo, 0, coluna);
    grade->addWidget(numero, 1, coluna);
    return numero;
}

}  // namespace

// The labels are created before the AfterOpen handler is registered, because mostraRastreabilidade
// writes to all four.
void TF_ImpressaoEtiquetas::criaRastreabilidade() {
    auto* grade = new QGridLayout(gbRastreabilidadePc);
    lblPecasProduzidas =
        valor(gbRastreabilidadePc, grade, QT_TRANSLATE_NOOP("veska", "Produzidas"), 0);
    lblPecasRestantes =
        valor(gbRastreabilidadePc, grade, QT_TRANSLATE_NOOP("veska", "Restantes"), 1);
    lblPecasTotal = valor(gbRastreabilidadePc, grade, QT_TRANSLATE_NOOP("veska", "Total"), 2);
    lblPecasGrupo = valor(gbRastreabilidadePc, grade, QT_TRANSLATE_NOOP("veska", "Grupo"), 3);
    lblPecasProduzidas->setObjectName("lblPecasProduzidas");
    lblPecasRestantes->setObjectName("lblPecasRestantes");
    lblPecasTotal->setObjectName("lblPecasTotal");
    lblPecasGrupo->setObjectName("lblPecasGrupo");
    // The label engine reopens the query after every label; the group follows it.
    Q_Rastreabilidade.on(db::DatasetEvent::AfterOpen,
                         [this](db::Query&) { mostraRastreabilidade(); });
}

// Nothing is drawn here directly: opening the query fires AfterOpen, which refreshes the group.
// Both parameters must be set before open.
void TF_ImpressaoEtiquetas::AbreRastreabilidade(const db::Variant& item,
                                                const std::string& produto) {
    Q_Rastreabilidade.close();
    Q_Rastreabilidade.setSql(sqlRastreabilidade());
    Q_Rastreabilidade.setFloat("ID_ITEM_TABELA_PCP", item.toDouble());
    Q_Rastreabilidade.setString("CODIGO_PRODUTO", produto);
    Q_Rastreabilidade.open();
}

// Without a row, or for a null column, the label is blank, which keeps "no data" apart from a real
// zero.
void TF_ImpressaoEtiquetas::mostraRastreabilidade() {
    const bool linha = !Q_Rastreabilidade.isEmpty();
    const auto mostra = [this, linha](QLabel* rotulo, const char* coluna) {
        const db::Field campo = Q_Rastreabilidade.fieldByName(coluna);
        rotulo->setText(linha && !campo.isNull()
                            ? QString::fromStdString(labels::formataNumero(campo.asFloat(), "0.##"))
                            : QString());
    };
    // The total is the entry converted to pieces, not the sum of the other figures. In the example
    // of 50 heads at factor 2, the group shows 30 produced, 45 remaining, 100 total and 20 for the
    // group; the missing 5 are the composition, which has no label.
    mostra(lblPecasProduzidas, "QUANTIDADE_PC_SAIDA_PRODUTO");
    mostra(lblPecasRestantes, "QUANTIDADE_PC_RESTANTE");
    mostra(lblPecasTotal, "QUANTIDADE_PC_ENTRADA_CONV");
    mostra(lblPecasGrupo, "QUANTIDADE_PC_SAIDA_GRUPO");
}

}  // namespace veska::station
