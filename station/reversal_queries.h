#pragma once

namespace veska::station::estornos {

// One box by :numero_caixa with what the reversals and reprints check of it.
extern const char* const kProduto;
// This terminal's boxes of an order (any order for 0) on the company's lines, newest first.
extern const char* const kUltimaEtiqueta;
// The pallet of the box :numero_caixa and how many boxes it holds.
extern const char* const kPalletDaCaixa;
extern const char* const kQuantidadeSegundaVia;
extern const char* const kLiberaPrateleira;
extern const char* const kApagaProcessos;
extern const char* const kEstornaAutomacao;
extern const char* const kLiberaEtiquetasInternas;
extern const char* const kEstornaLoteEntrada;
extern const char* const kPermissaoFuncionario;  // followed by the right's column

}  // namespace veska::station::estornos
