// The pieces box: a changed count waits for a new weight; leaving it checks the count against
// the order item's piece range.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "station/station_window.h"

namespace veska::station {
namespace {

// Always three decimals with a point, whatever the locale: 12.5 becomes "12.500".
QString kg(double valor) {
    return QString::number(valor, 'f', 3);
}

}  // namespace

// The details are reopened only if they were open, so changing the count before a product is
// loaded runs no query.
void TF_ImpressaoEtiquetas::AdrockSpinEdit1Change() {
    alteraEntrada();
    if (!Q_DetalhesProduto.active()) return;
    Q_DetalhesProduto.close();
    Q_DetalhesProduto.open();
}

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Exit() {
    if (Edit2->text().trimmed().isEmpty()) return;
    Atualiza_Tara();
    const int pecas = AdrockSpinEdit1->value();
    const int minimo = detalhe("qtd_minima_pecas").toInt();
    const int maximo = detalhe("qtd_maxima_pecas").toInt();
    // Zero always passes. With a range of 5 to 10, counts 0 and 7 pass while 4 and 11 are refused,
    // but only if valida_qtde_peca is 1.
    const bool noIntervalo = pecas == 0 || (pecas >= minimo && pecas <= maximo);
    if (!noIntervalo && estado.valida_qtde_peca == 1) {
        mensagemEstacao(
            "A quantidade de peças informada está fora do intervalo configurado em Programação de "
            "Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (" +
                QString::number(minimo) + " a " + QString::number(maximo) + ") !",
            13);
        // A slaughter-lot order counts its pieces in the lot grid.
        if (detalhe("LOTE_ABATE_ETIQUETA").toInt() == 1)
            AdrockSpinEdit1->setValue(0);
        else
            AdrockSpinEdit1->setFocus();
        // Leaves before pesagemAtiva is set, so a refused count does not start weighing.
        return;
    }
    if (CheckBox5->isChecked()) {
        const auto& porcionado = estado.etiquetaPorcionado;
        const bool doCodigo = estado.leituraEtiquetaPorcionado;
        // A portioned label that was read supplies both weights; otherwise the net weight is the
        // standard weight less the tare, so 20.000 with a tare of 1.250 gives 18.750.
        const double bruto = doCodigo ? porcionado.pesoBruto : ndtPesoPadrao->value();
        lblPesoBruto->setText(kg(bruto));
        lblPesoLiq->setText(kg(doCodigo ? porcionado.pesoLiquido : bruto - estado.pesagem.p_tara));
    }
    if (CheckBox2->isChecked() && !estado.pesagem.parametrizado) b_Liga->setChecked(true);
    if (estado.pesagem.arquivo_balanca.empty()) estado.pesagem.pesagemAtiva = true;
}

}  // namespace veska::station
