#pragma once

// The statements of the station's pallets: the open pallet of an order item, the pallet
// before it, the company's pallet layout, and the blocks that open, close, place and reopen
// pallets.
namespace veska::station::pallets {

extern const char* const kBuscaPallet;          // Q_BuscaPallet
extern const char* const kBuscaPalletAnterior;  // Q_BuscaPalletAnterior
extern const char* const kLayoutPallet;         // Q_LayoutPallet
extern const char* const kArquivos;             // Q_Arquivos
extern const char* const kAbrePallet;
extern const char* const kAlocaPallet;
extern const char* const kFechaPallet;
extern const char* const kReabrePalletAnterior;

}  // namespace veska::station::pallets
