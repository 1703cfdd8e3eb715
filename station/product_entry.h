#pragma once

namespace veska::station {

class TF_ImpressaoEtiquetas;

// Connects the product box, the barcode timer and the order box of the station, and fills
// the station's steps of product entry and production orders.
void instalaEntradaProduto(TF_ImpressaoEtiquetas& estacao);
// Connects the pieces box and the production-date editor.
void instalaPecasEDatas(TF_ImpressaoEtiquetas& estacao);
// Connects the automatic-weighing and multiple-label check boxes and fills the
// standard-weight step.
void instalaPesoPadrao(TF_ImpressaoEtiquetas& estacao);

}  // namespace veska::station
