#pragma once

#include "forms/search_form.h"
#include "platform/db/query.h"

class QGroupBox;
class QLabel;
class QTimer;

namespace veska::station {

// "Saldo Produção": what is left to produce of the station's current order and product,
// refreshed every 2 seconds while it is shown. It reads the station's product details.
class TF_ImpressaoEtiquetaSaldoProducao : public forms::TF_Pesquisa5 {
    Q_OBJECT

  public:
    TF_ImpressaoEtiquetaSaldoProducao(const db::Query& detalhesProduto, QWidget* parent);

    QLabel* lblOrdem;        // ID_TABELA_PCP
    QLabel* lblContrato;     // CONTRATO
    QLabel* lblCliente;      // CLIENTE
    QLabel* lblQuantidade;   // QUANTIDADE_PRODUZIR
    QGroupBox* gbProduzida;  // "Produzida"
    QLabel* lblProduzida;    // QUANTIDADE_PRODUZIDA
    QGroupBox* gbFalta;      // "Falta Produzir"
    QLabel* lblFalta;        // FALTA_PRODUZIR
    QTimer* TimerSaldo;
    db::Query Q_SaldoProducao;

    void TimerSaldoTimer();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void mostraSaldo();
    void textos();

    const db::Query& detalhesProduto_;
};

}  // namespace veska::station
