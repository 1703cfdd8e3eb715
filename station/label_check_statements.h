#pragma once

// The statements of the station's label checks and readings: the internal labels read for
// a box, the pre-label reading and the order label.
namespace veska::station::leituras {

extern const char* const kBufferEtiquetas;      // qEtq: always empty, rows kept in memory
extern const char* const kEtiquetaInterna;      // Q_EtiquetaInterna
extern const char* const kPreEtiquetaAlfa;      // the pre-label of an alphanumeric id
extern const char* const kPreEtiqueta;          // the pre-label of a product and id
extern const char* const kPreEtiquetaUsada;     // a box was produced from the pre-label
extern const char* const kBuscaOP;              // Q_BuscaOP
extern const char* const kProdutoMateriaPrima;  // a product whose sheet uses the material

}  // namespace veska::station::leituras
