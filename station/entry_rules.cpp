// The rules of product acceptance that read no window: the pieces proposed and the weight range.
#include "station/entry_rules.h"

namespace veska::station {

PropostaPecas propostaPecas(const SituacaoPecas& s) {
    if (s.exigeEtiquetaInterna) return {1, false, true};
    if (s.porcionado) return {s.pecasPorcionado, false, false};
    if (s.loteAbateVisivel) return {0, false, false};
    if (!s.informaPecas) return {1, false, true};
    const bool faixa = s.minimo > 0 && s.maximo > 0 && s.minimo != s.maximo;
    return {faixa ? s.maximo : s.embalagem, true, false};
}

FaixaPeso faixaPeso(double pesoBruto, double limiteMinimo, double limiteMaximo, bool tendal) {
    if (tendal) return {pesoBruto * 0.9, pesoBruto * 1.9};
    return {limiteMinimo > 0 ? limiteMinimo : pesoBruto * 0.7,
            limiteMaximo > 0 ? limiteMaximo : pesoBruto * 1.7};
}

}  // namespace veska::station
