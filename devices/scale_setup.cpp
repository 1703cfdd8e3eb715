/*
 * Copies a workstation's parameters into the two forms the scale code uses: a configured TBalanca
 * decoder and the plain settings of the readers. Both are returned by value, so a later change to
 * the parameters reaches them only when these functions run again.
 */
#include "devices/scale_setup.h"

namespace veska::devices {

TBalanca balancaDaEstacao(const TParametrizacaoPeriferico& p) {
    TBalanca b;
    // The decoder keeps this and the other cast settings in 16 bits, so a value must lie between
    // -32768 and 32767 to arrive unchanged.
    b.setPosicaoCaracterEstabilizacao(static_cast<std::int16_t>(p.PosicoesInicioEstab));
    b.setCaracterPesoEstavel(p.CaracterEstab);
    b.setPosicaoInicioPeso(static_cast<std::int16_t>(p.PosicoesInicioPeso));
    b.setTamanhoPeso(static_cast<std::int16_t>(p.TamanhoString));
    b.setCasasDecimaisPeso(static_cast<std::int16_t>(p.NumeroDecimais));
    b.setUtilizaEstabilizacaoBalanca(static_cast<std::int16_t>(p.UtilizaEstabilizacaoBalanca));
    b.setQuantidadeVerificacoesPeso(static_cast<std::int16_t>(p.QuantidadeVerificacaoPeso));
    // Only the value 1 switches this protocol on.
    b.setUtilizaProtocoloPrt1(p.protocoloBalancaPrix == 1);
    b.setTamanhoBuffer(static_cast<std::int16_t>(p.TamanhoBuffer));
    b.setCaracterInicioString(p.CaracterInicio);
    return b;
}

ScaleReaderSettings leituraDaEstacao(const TParametrizacaoPeriferico& p) {
    ScaleReaderSettings s;
    s.Balanca = p.Balanca;
    s.TipoRotinaBalanca = p.TipoRotinaBalanca;
    s.TempoEspera = p.TempoEspera;
    s.CaracterInicio = p.CaracterInicio;
    s.CaracterFim = p.CaracterFim;
    s.CaracterEstab = p.CaracterEstab;
    s.CaracterOsc = p.CaracterOsc;
    s.NumeroDecimais = p.NumeroDecimais;
    s.PosicoesInicioEstab = p.PosicoesInicioEstab;
    s.PosicoesInicioPeso = p.PosicoesInicioPeso;
    s.TamanhoString = p.TamanhoString;
    s.protocoloBalancaPrix = p.protocoloBalancaPrix;
    return s;
}

}  // namespace veska::devices
