/*
 * Holds what the reading thread learns about a box, so its steps pass results through these fields
 * instead of arguments. TThreadLeitura fills the line settings from the company row, replaces some
 * of them when the pre-label names its line, and clears part of the rest before each reading. The
 * other fields keep the last box's values until a step writes them again. No lock guards them, so
 * other threads must stay out.
 */
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "automation/window_rows.h"
#include "platform/db/variant.h"

namespace veska::automation {

// The reading thread's state for the box in hand (weights in kg). Owned by the thread.
struct EstadoLeitura {
    // Line settings.
    std::string vEsteira;
    // Taken from the company row for each box, then from the line's row once verificaLinha() finds
    // it.
    int vImprimiEtiquetaErro = 0;
    int vLinhaProducao = 0;
    // In milliseconds; the link reads it through limitePesagemMs().
    int vLimite = 0;
    LinhaCopiada linhaProducao;     // the row of Q_LinhaProducao for vLinhaProducao
    double codigoEmpresaLinha = 0;  // the company of the pre-label's line

    // The parsed box.
    QString FRetorno;
    std::string FCodigoProduto;
    std::string FNumeroCaixa;
    std::string FTemperatura;
    std::string FTipoLinha;
    std::string FPecas;
    std::string FPeso;
    // The count as a number, as stored on the pre-label; FPecas is text.
    int pecas = 0;
    double FSequencialProduto = 0;

    // Weights.
    double Peso_Gravar = 0;
    double p_tara = 0;
    double peso_minimo = 0;
    double peso_maximo = 0;
    double vPesoPadraoReal = 0;
    double pesopadraoMinimo = 0;
    double pesopadraoMaximo = 0;

    // Tare parts.
    double peso_embalagem_externa = 0;
    double tara_embalagem = 0;
    double peso_embalagem_agregado = 0;
    double taraAgregada = 0;
    double vUtilizaEmbalagemPlastica = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
    double vTaraTotalRecipiente = 0;

    // Pieces.
    double peca_minima = 0;
    double peca_maxima = 0;

    // Order.
    std::string numero_op;
    double vIdTabelaPcP = -1;
    double generica = 0;
    double vIdProcesso = 0;
    double parametro_lote = 0;
    std::string operacao_lote;
    std::string numero_lote;
    double idioma_padrao = 0;
    double idioma = 0;
    bool layout_padrao = true;
    double layout_impressao = 0;

    // Classification.
    std::string Operacao;
    std::string v_origem;
    std::string Origem;
    db::Variant sexo;
    bool utilizaControlePC = false;
    db::Variant utiliza_rendimento;

    // Dates.
    std::optional<db::TDateTime> data_producao;
    std::optional<db::TDateTime> data_impressa;
    std::optional<db::TDateTime> data_Validade;
    std::optional<db::TDateTime> data_abate;
    db::TDateTime p_data;

    // Movement.
    double tipo_movimento = 0;
    std::string v_especieMovimento;
    std::string v_especieReprocessamento;
    std::string v_especieReclassificacao;
    db::Variant codigo_almoxarifado;
    bool producao = false;
    bool reimpressao = false;
    bool reprocessa = false;
    bool reclassifica = false;

    // Results.
    double vIdLoteEntrada = 0;
    std::string numeroCaixa;
    // Empty means the box is still accepted; any text sends it to caminhoErro().
    std::string vERRO;
};

}  // namespace veska::automation
