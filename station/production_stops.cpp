/*
 * Creates the production stop window, passing it the station, and keeps it in a global pointer.
 * The three lambdas hung on the station's `passos` reach the window through that pointer, so they
 * may run only after instalaControleParadas has set it.
 */
#include "production_stops.h"

#include "station/login_window.h"
#include "station/station_window.h"
#include "stops/stop_control_window.h"

namespace veska::station {
namespace {

stops::TF_ControleParadaProducao& janela() {
    return *stops::F_ControleParadaProducao;
}

double linhaEscolhida(const TF_ImpressaoEtiquetas& s) {
    return s.login().linha("ID_LINHA_PRODUCAO").toDouble();
}

}  // namespace

void instalaControleParadas(TF_ImpressaoEtiquetas& e) {
    stops::F_ControleParadaProducao = new stops::TF_ControleParadaProducao(&e);
    e.passos.parar = [](TF_ImpressaoEtiquetas& s) {
        janela().setIdTabelaPCP(s.ordemAtual());
        janela().ativaParadaProducao();
    };
    // The first call comes when the station is shown; later ones when its line changes.
    e.passos.controleParadas = [iniciado = false](TF_ImpressaoEtiquetas& s) mutable {
        // The flag lives inside the stored lambda, so the first call starts the control for the
        // chosen line and later calls only move it.
        if (iniciado) {
            janela().atualizaLinhaProducao(linhaEscolhida(s));
            return;
        }
        iniciado = true;
        janela().gerenciarParada(stops::TPrograma::SaidaProducao, linhaEscolhida(s));
    };
    e.passos.ordemDoProduto = [](TF_ImpressaoEtiquetas& s) {
        janela().setIdTabelaPCP(s.ordemAtual());
    };
}

}  // namespace veska::station
