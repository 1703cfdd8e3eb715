/*
 * Picks the label's main or secondary layout, loads it and hands it to the template or the field
 * printing according to novoLayout, keeping the result in etiquetaImpressa.
 */
#include "labels/field_layout.h"
#include "labels/label_engine.h"
#include "labels/layout_exp.h"
#include "labels/zpl_template.h"
#include "platform/db/variant.h"
#include "platform/ui/guard.h"

namespace veska::labels {

bool TGeraEtiquetaTesteira::ImprimeLayout(bool secundaria) {
    // Without a secondary layout there is nothing to print: this reports success and leaves
    // etiquetaImpressa as it was.
    if (secundaria && etiqueta.idLayoutImpressaoSecundaria < 1) return true;
    const double id =
        secundaria ? etiqueta.idLayoutImpressaoSecundaria : etiqueta.idLayoutImpressao;
    const auto layout = LeLayoutExp(dataBaseNameThread, id);
    if (!layout) {
        mostraMensagem("Verifique a existência do Layout Informado(" + db::floatToText(id) + ")!",
                       20, true);
        throw ui::Abort();
    }
    etiquetaImpressa = layout->novoLayout ? ImprimeLayoutModelo(*this, layout->sql, id)
                                          : ImprimeLayoutCampos(*this, *layout, id);
    return etiquetaImpressa;
}

}  // namespace veska::labels
