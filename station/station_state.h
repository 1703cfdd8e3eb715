/*
 * Declares the data that a station window carries between readings, button presses and timer
 * events. The types are plain structs with no methods, so no rule between fields is enforced here:
 * code that changes one field must also bring the related ones into line. The numeric and flag
 * fields written out here have default values, so a fresh EstadoEstacao can be read before any
 * product or label is entered. The window's constructor passes the `pesagem` part to its scale
 * readers and reads or writes other fields directly.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devices/device_parameters.h"
#include "devices/scale.h"
#include "devices/weighing_state.h"
#include "platform/db/variant.h"

namespace veska::labels {
// A forward declaration is enough because EstadoEstacao holds this type only through a shared_ptr,
// which accepts an incomplete type. Code that creates or uses the object needs the full
// definition.
class TGeraEtiquetaTesteira;
}

namespace veska::station {

struct TEtiquetaPorcionado {
    std::int32_t codigoProduto = 0;
    double pesoBruto = 0;
    double pesoLiquido = 0;
    std::int32_t quantidadePeca = 0;
    db::TDateTime dataProducao;
};

// Kept in a vector in EstadoEstacao, so several can be held at once, while TEtiquetaPorcionado has
// a single slot that the next label overwrites.
struct TEtiquetaInterna {
    // A double holds whole numbers exactly only up to 9007199254740992 (2 to the 53rd), which is
    // the limit for an identifier kept this way.
    double ID = 0;
    double CODIGO_PRODUTO = 0;
    std::string CODIGO_BARRA;
};

// The station window's own state: one object that the scale readers (through `pesagem`) and
// every step of the station read and write. The weighing fields (Linha, contador1/2, nPeso1
// to npeso4, ligou, habilita_botao, Nova_Pesagem, pesagemAtiva, parametrizado,
// validaPesoMinimoMaximo, p_tara) and the scale decoder `objBalanca` (`pesagem.balanca`)
// live in `pesagem` only.
struct EstadoEstacao {
    devices::WeighingState pesagem;

    bool validou = false;
    bool vProdutoExigeLeituraEtiqueta = false;
    std::string DadosEntrada;
    std::string nomeTerminal;
    double Peso_Gravar = 0;
    double tipo_movimento = 0;
    double peso_maximo = 0, peso_minimo = 0;
    double peso_bruto_repl = 0, peso_liq_repl = 0, tara_repl = 0;
    std::int32_t replicar = 0;
    std::int32_t contador = 0;
    std::int32_t qtdePecaLoteOld = 0;
    double vIdTabelaPcP = 0;
    // Both halves of each new/old pair start empty, so comparing them shows no change until one is
    // filled.
    std::string codigo_produto_new, codigo_produto_old;
    std::string codigo_produto_new_pecas, codigo_produto_old_pecas;
    std::string id_item_tabela_pcp_new, id_item_tabela_pcp_old;
    std::string id_tabela_pcp_new, id_tabela_pcp_old;
    bool leituraEtiquetaPorcionado = false;
    bool verifica_tara = false;
    bool utilizaControlePC = false;
    bool DataProducaoDataAbate = false;
    bool v_permite_data_abate_impres_etq = false;
    bool v_imprime_data_abate_reprocesso = false;
    bool permite_alterar_data_impressa = false;
    bool data_etiqueta_informada_op = false;
    db::Variant data_producao;
    double p_quantidade = 0;
    double p_pesoCarretilha = 0, p_pesoGancheira = 0;
    double nPeso = 0;
    double nId_Pallet = 0, nId_PalletAnterior = 0;
    double vtaraVara = 0;
    double vTaraTotalRecipiente = 0, vTaraTotalVara = 0;
    db::Variant utiliza_rendimento;
    TEtiquetaPorcionado etiquetaPorcionado;
    std::vector<TEtiquetaInterna> etiquetaInterna;
    std::string codigoEAN13Lido, codigoEAN13LidoOld;
    std::string codigoProtudoEtiquetaInternaOLD;
    bool v_lerQRCODE = false, v_utilizaQRCODE = false;
    bool AbortaProcesso = false;
    double layout_impressao = 0;
    double peso_embalagem_externa = 0, tara_embalagem = 0, peso_embalagem_agregado = 0,
           taraAgregada = 0;
    double idioma_padrao = 0;
    double vUtilizaEmbalagemPlastica = 0;
    double parametro_lote = 0;
    double valida_qtde_peca = 0;
    double loteSobra = 0;
    double vPesoPadraoReal = 0;
    double generica = 0;
    double idioma = 0;
    bool segunda_via = false, reclassifica = false, ultima_etiqueta = false, producao = false,
         Estorno = false;
    // The one flag written out in this struct that starts true; code that resets the state by hand
    // must not clear it along with the others.
    bool layout_padrao = true;
    bool multiplas_etiquetas = false;
    bool controla_prateleira = false;
    std::string numero_caixa;
    std::string Origem;
    std::string Operacao;
    std::string operacao_lote;
    std::string tipo_prateleira;
    std::string v_especieMovimento, v_especieReprocessamento, v_especieReclassificacao;
    std::string clausula_in;
    std::string vEmpresaEtiqueta;
    std::string codigoProtudoEtiquetaInterna;
    db::TDateTime p_data;
    std::string sqlBuscaLote, sqlBuscaLoteOP;
    bool vHabilitado_UE = false;
    std::int16_t teclaPressionada = 0;
    bool gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    bool vUtilizaPrePesagem = false;
    double vPreEtiquetasID = 0, vPreEtiquetasQtdePecas = 0;
    std::string vPreEtiquetasEtiqueta;
    bool vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    bool vContinuar = false;
    // Null until something is assigned, so test it before use. Copies share ownership, and the
    // object lives until the last copy is gone.
    std::shared_ptr<labels::TGeraEtiquetaTesteira> v_gera_etiqueta;
    // The window's closeEvent reads TipoLeitor from here to decide whether the reader's serial
    // port has to be closed.
    devices::TParametrizacaoPeriferico parametroPeriferico;
};

}  // namespace veska::station
