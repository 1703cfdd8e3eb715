#include "labels/label_engine.h"

namespace veska::labels {

// Layout filling and printer output are not built yet: a label that should print is
// reported and counts as not printed, so its entry is handled as a failed print.
bool TGeraEtiquetaTesteira::ImprimeLayout(bool secundaria) {
    if (secundaria && etiqueta.idLayoutImpressaoSecundaria < 1) return true;
    mostraMensagem("Impressão de layouts de etiqueta indisponível nesta versão.", 20, true);
    etiquetaImpressa = false;
    return false;
}

}  // namespace veska::labels
