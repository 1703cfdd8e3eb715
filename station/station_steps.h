#pragma once

#include <functional>

namespace veska::station {

class TF_ImpressaoEtiquetas;

// The steps of the station that belong to its later parts (product entry, orders, pallets,
// reversals, label checks, weights, confirmation, lots, production stops). Each is empty until
// its part is built: pressing its button or key then does nothing.
struct PassosEstacao {
    using Passo = std::function<void(TF_ImpressaoEtiquetas&)>;

    Passo producao;            // "<F1> Pr&odução"
    Passo produto;             // "<F2> Produto"
    Passo loteAbateF3;         // F3 with the slaughter-lot panel shown: the lot grid
    Passo etiquetaInterna;     // F3 otherwise: VerificaEtiquetaInterna
    Passo encerraPallet;       // "<F4>Encerrar"
    Passo confirma;            // the confirm button (F5)
    Passo tara;                // "<Alt+F6>Tara"
    Passo reabrePallet;        // "<F6> Reabrir"
    Passo ultimaEtiqueta;      // "<F8> Última Etq"
    Passo lote;                // "<Alt+F9>&Lote"
    Passo lerPreEtiqueta;      // "<F9> &Ler Pré-Etiqueta"
    Passo segundaVia;          // "<F10>2ª &Via"
    Passo estornoUltima;       // "<Alt+F11>&Est. Última"
    Passo estorno;             // "<F11>&Estorno"
    Passo parar;               // "<F12> Parar"
    Passo saldoProducao;       // "Saldo &Produção"
    Passo abreOrdemProducao;   // opens the order list for the product (show and line change)
    Passo loteAbate;           // AjustaPainelLoteAbate and PreparaLoteAbate for order 0
    Passo recipiente;          // container set-up and AjustaLeituraPreEtiqueta
    Passo resumoProducao;      // BuscaResumoProducao
    Passo progressoProdutos;   // the product-progress grid
    Passo pesoPadrao;          // ConfiguraPesoPadrao / applying the standard weight
    Passo rearmaPesagem;       // weight rules after a reading
    Passo confirmaPesagem;     // the confirmation after a Prix packet
    Passo controleParadas;     // production-stop control starts or moves to the line
    Passo ordemDoProduto;      // the order found for an entered product, told to the stop control
    Passo multiplasEtiquetas;  // the multiple-label dialog prints a run (ImprimeEtiqueta)
    Passo palletCompleto;      // before a palletised box: a spent pallet is closed and printed
};

}  // namespace veska::station
