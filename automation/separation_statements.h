#pragma once

// The statements of the separation lots and sampling of an automated line.
namespace veska::automation::sql {

extern const char* const kDestinoOP;              // Q_DestinoOP
extern const char* const kLoteSeparacao;          // Q_LoteSeparacao
extern const char* const kPreEtiquetaQtdAmostra;  // Q_PreEtiquetaQtdAmostra
extern const char* const kPreEtiquetaLotes;       // Q_PreEtiqueta (the lot view)
extern const char* const kBuscaOPAtiva;           // Q_BuscaOPAtiva
extern const char* const kInsereLoteSeparacao;    // Q_InsereLoteSeparacao
extern const char* const kAlteraPreEtiqueta;      // Q_AlteraPreEtiqueta
extern const char* const kAtualizaLoteSeparacao;  // a kept lot's weight and state
extern const char* const kFechaLoteSeparacao;     // a lot that closes
extern const char* const kProximaSequenciaLote;   // the next lot sequence of a date
extern const char* const kLoteDaPreEtiqueta;      // the lot a pre-label was placed in

}  // namespace veska::automation::sql
