/*
 * Prints the label of a refused box through the shared label job, with the job's entry, validation
 * and update flags switched off. Failures come back as false and do not escape as standard
 * exceptions, so the caller can still answer the conveyor.
 */
#include "error_label.h"

#include "automation/label_job.h"
#include "host/session_helpers.h"
#include "platform/db/utf8_text.h"

namespace veska::automation {

bool ImpressaoErro(const DadosEtiquetaErro& dados, int qtd, const std::string& NumeroCaixa,
                   double idioma) {
    try {
        labels::TEtiqueta etq;
        etq.imprimeTesteira = true;
        etq.geraLoteEntrada = false;
        etq.validaTesteira = false;
        etq.atualizaPrateleira = false;
        etq.validaPeso = false;
        etq.validaPcPrdRastreabilidade = false;
        etq.atualizaLoteAbate = 0;
        etq.sqlFixaImpressao.clear();
        etq.portaImpressora = db::trimmed(dados.portaImpressora);
        etq.idLayoutImpressao = dados.idLayoutErro;
        etq.codigoEmpresa = host::EmpresaAtual();
        etq.idIdioma = db::Variant(idioma != 0 ? idioma : 14.0);
        etq.qtdEtiquetas = qtd;
        etq.usaSpoolImpressora = true;
        // caminhoErro passes the automation record's id here, as a refused box may have no box
        // number.
        etq.numeroCaixa = NumeroCaixa;
        etq.dataBaseName = "data_base";
        etq.nomeTerminal = dados.nomeTerminal;
        // The job's failure text is dropped; callers get only the result.
        std::string falha;
        return executaEtiqueta(std::move(etq), falha);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace veska::automation
