/*
 * Loads a workstation's device settings from the database into one TParametrizacaoPeriferico.
 * CarregaParametrosPeriferico has MontaConsultaParametros write a query over the workstation row,
 * its scale item and the scale model, binds the keys, and passes the row found through a group of
 * reader functions, one per family of devices. These readers fetch columns by name through Linha,
 * so a column must appear in the select list under exactly the name its reader uses. Choosing
 * between item and workstation values happens in the SQL; the readers only convert types and
 * letter case. Nothing is kept between calls.
 */
#include "device_parameters.h"

#include <array>

#include "host/text_helpers.h"
#include "platform/db/query.h"
#include "platform/db/utf8_text.h"

namespace veska::devices {
namespace {

using db::Query;
using host::textoMaiusculo;

// Scale settings that an item may override for its workstation.
constexpr std::array kColunasItemOuEstacao = {"ARMAZENA_BUFFER",
                                              "BITS_DADOS",
                                              "BITS_PARADA",
                                              "BITS_SEGUNDOS",
                                              "CARACTER_ESTAB",
                                              "CARACTER_ZERADA",
                                              "CASAS_DECIMAIS_ARREDONDA_PESO",
                                              "CONTROLE_FLUXO",
                                              "FIM_STRING",
                                              "INICIO_STRING",
                                              "INTERVALO_PESO",
                                              "MASCARA_STRING_PESO",
                                              "NUMERO_DECIMAIS",
                                              "PARIDADE",
                                              "PORTA",
                                              "POSICOES_ESTAB",
                                              "POSICOES_PESO",
                                              "QUANTIDADE_VERIFICACAO_PESO",
                                              "SLEEP",
                                              "TAMANHO_STRING",
                                              "UTILIZA_ESTABILIZACAO_BALANCA",
                                              "VARIACAO_VERIFICACAO_PESO"};

// Typed readers of the current row.
struct Linha {
    // Held by reference, so the query must outlive this object and stay on the row being read.
    const Query& q;
    std::string texto(const char* c) const { return q.fieldByName(c).asString(); }
    std::string maiusculo(const char* c) const { return textoMaiusculo(texto(c)); }
    // Cuts by UTF-8 character rather than by byte, so an accented character in the column is not
    // split.
    std::string primeiro(const char* c) const { return db::utf8Substr(texto(c), 0, 1); }
    std::int32_t inteiro(const char* c) const {
        return static_cast<std::int32_t>(q.fieldByName(c).asInteger());
    }
    // Goes through inteiro and then narrows to 16 bits, so it suits only small codes, positions
    // and lengths; portaTcp exists because port numbers go up to 65535.
    std::int16_t curto(const char* c) const { return static_cast<std::int16_t>(inteiro(c)); }
    // A TCP port; a value no port can have is none.
    std::uint16_t portaTcp(const char* c) const {
        // Read at 32 bits so that the range test sees the stored number. Narrowed first, 65537
        // would wrap to port 1; here it fails the test and gives 0, as do 0 and negative values.
        const std::int32_t porta = inteiro(c);
        return porta > 0 && porta <= 65535 ? static_cast<std::uint16_t>(porta) : 0;
    }
    double real(const char* c) const { return q.fieldByName(c).asFloat(); }
    // Only the exact value 1 is true; 0, 2 or -1 all read as false.
    bool um(const char* c) const { return inteiro(c) == 1; }
    TParidadePeriferico paridade(const char* c) const { return ParidadeDoTexto(texto(c)); }
    TControleFluxo fluxo(const char* c) const { return ControleFluxoDoTexto(texto(c)); }
};

// Fills the scale's own settings. Most columns arrive already merged, item value over workstation
// value, so nothing here needs to know which of the two supplied them. Port, model and routine
// names are put in upper case, while the weight mask keeps the case it was stored in.
void leBalanca(const Linha& l, TParametrizacaoPeriferico& p) {
    p.ArmazenaBuffer = l.um("ARMAZENA_BUFFER");
    p.Balanca = l.maiusculo("NOME_MODELO_BALANCA");
    // The query supplies 'G' when the item has no scale model or the model names no routine.
    p.TipoRotinaBalanca = l.maiusculo("ROTINA");
    p.PortaComunicacao = l.maiusculo("PORTA");
    p.TempoEspera = l.inteiro("SLEEP");
    p.CaracterEstab = l.primeiro("CARACTER_ESTAB");
    p.CaracterOsc = l.primeiro("CARACTER_ZERADA");
    p.MascaraStringPeso = l.texto("MASCARA_STRING_PESO");
    p.UtilizaEstabilizacaoBalanca = l.inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    // Unlike the setting above, this one has no item override: the query takes it from the
    // workstation row alone.
    p.UtilizaEstabilizacaoBalancao = l.inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    // Comes from the scale item alone; the query turns a missing value into 0.
    p.TamanhoBuffer = l.inteiro("TAMANHO_BUFFER");
    p.TamanhoString = l.inteiro("TAMANHO_STRING");
    p.NumeroDecimais = l.inteiro("NUMERO_DECIMAIS");
    p.CaracterInicio = l.inteiro("INICIO_STRING");
    p.CaracterFim = l.inteiro("FIM_STRING");
    p.PosicoesInicioPeso = l.inteiro("POSICOES_PESO");
    p.PosicoesInicioEstab = l.inteiro("POSICOES_ESTAB");
    p.QuantidadeVerificacaoPeso = l.inteiro("QUANTIDADE_VERIFICACAO_PESO");
    p.VariacaoVerificacaoPeso = l.inteiro("VARIACAO_VERIFICACAO_PESO");
    p.BitsSegundos = l.inteiro("BITS_SEGUNDOS");
    p.BitsDados = l.inteiro("BITS_DADOS");
    // Read as a real number because serial lines may use 1.5 stop bits, which an integer could not
    // hold.
    p.BitsParada = l.real("BITS_PARADA");
    p.Paridade = l.paridade("PARIDADE");
    p.ControleFluxo = l.fluxo("CONTROLE_FLUXO");
    p.IntervaloPeso = l.inteiro("INTERVALO_PESO");
    // This setting and the two weighing indicator settings below fall back from the item to the
    // scale model, not to the workstation row.
    p.FormaEnvioPeso = l.inteiro("FORMA_ENVIO_PESO");
    p.PosicaoInicioIndicadorPesagem = l.inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    p.TamanhoIndicadorPesagem = l.inteiro("TAMANHO_SEQ_PESAGEM");
}

// Fills both barcode readers from the workstation row, with no item override. The second reader's
// settings are loaded whatever AtivaLeitor2 holds, so code that uses them has to look at that
// field itself. Port names are put in upper case, but the start and end strings keep their stored
// case.
void leLeitores(const Linha& l, TParametrizacaoPeriferico& p) {
    p.PortaComunicacaoLeitor = l.maiusculo("PORTA_LEITOR");
    p.TipoLeitor = l.texto("TIPO_LEITOR");
    p.StringInicioLeitor = l.texto("STRING_INICIO_LEITOR");
    p.StringFimLeitor = l.texto("STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = l.inteiro("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = l.inteiro("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = l.real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = l.paridade("PARIDADE_LEITOR");
    p.ControleFluxoLeitor = l.fluxo("CONTROLE_FLUXO_LEITOR");
    p.EnviarFeedBackLeitorSerial = l.inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    p.AtivaLeitor2 = l.inteiro("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = l.maiusculo("PORTA_LEITOR_2");
    p.TipoLeitor2 = l.texto("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = l.texto("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = l.texto("STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = l.inteiro("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = l.inteiro("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = l.real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = l.paridade("PARIDADE_LEITOR_2");
    p.ControleFluxoLeitor2 = l.fluxo("CONTROLE_FLUXO_LEITOR_2");
    // The column name is abbreviated here, ENV_ instead of the first reader's ENVIAR_, and must
    // match the select list.
    p.EnviarFeedBackLeitorSerial2 = l.inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");
}

// Fills the pH reader from the workstation row. TerminalPossuiLeitorPH comes from
// UTILIZA_LEITOR_PH, and the other fields are loaded whatever it says.
void leLeitorPH(const Linha& l, TParametrizacaoPeriferico& p) {
    p.PortaComunicacaoLeitorPH = l.maiusculo("PORTA_LEITOR_PH");
    p.TipoLeitorPH = l.texto("TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = l.inteiro("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = l.inteiro("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = l.real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = l.paridade("PARIDADE_LEITOR_PH");
    p.ControleFluxoLeitorPH = l.fluxo("CONTROLE_FLUXO_LEITOR_PH");
    p.TerminalPossuiLeitorPH = l.inteiro("UTILIZA_LEITOR_PH");
    p.StringInicioLeitorPH = l.texto("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = l.texto("STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = l.inteiro("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = l.inteiro("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = l.inteiro("NUMERO_DECIMAIS_MEDICAO_PH");
}

// Fills the carcass classification device from the workstation row. The last six fields are three
// pairs of start position and length, one pair per measurement.
void leClassificacao(const Linha& l, TParametrizacaoPeriferico& p) {
    p.EquipClasConfirmacaoAuto = l.um("EQUIP_CLAS_CONFIRMACAO_AUTO");
    p.EquipClasCarcIniStr = l.texto("EQUIP_CLAS_CARC_INI_STR");
    p.EquipClasCarcFimStr = l.texto("EQUIP_CLAS_CARC_FIM_STR");
    p.EquipClasPortaComunicacao = l.maiusculo("EQUIP_CLAS_PORTA");
    p.EquipClasBitsSegundos = l.inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    p.EquipClasBitsDados = l.inteiro("EQUIP_CLAS_BITS_DADOS");
    p.EquipClasBitsParada = l.inteiro("EQUIP_CLAS_BITS_PARADA");
    p.EquipClasParidade = l.paridade("EQUIP_CLAS_PARIDADE");
    p.EquipClasControleFluxo = l.fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    p.PosicaoInicialToucinho = l.curto("EQUIP_CLAS_INICIO_TOUCINHO");
    p.TamanhoToucinho = l.curto("EQUIP_CLAS_TAMANHO_TOUCINHO");
    p.PosicaoInicialLombo = l.curto("EQUIP_CLAS_INICIO_LOMBO");
    p.TamanhoLombo = l.curto("EQUIP_CLAS_TAMANHO_LOMBO");
    p.PosicaoCarneMagra = l.curto("EQUIP_CLAS_INICIO_PCM");
    p.TamanhoCarneMagra = l.curto("EQUIP_CLAS_TAMANHO_PCM");
}

// Fills what belongs to no single device family: workstation switches and printer ports from the
// workstation row, and the network and capture settings that exist only on the scale item. The
// latter have no fallback, so they are null in the row when the workstation has no item.
void leEstacaoEItem(const Linha& l, TParametrizacaoPeriferico& p) {
    p.UsaSpoolImpressaoEtiqueta = l.um("USA_SPOOL_IMPRESSAO_ETIQUETA");
    p.TerminalSemPortaSerial = l.inteiro("TERMINAL_SEM_PORTA_SERIAL");
    p.utilizaRFID = l.inteiro("UTILIZA_RFID");
    p.ComandoLeituraPrix = l.curto("COMANDO_LEITURA_BALANCA");
    p.protocoloBalancaPrix = l.curto("PROTOCOLO_CAPTURA_PESO");
    p.trocarProdBalancaZerada = l.curto("TROCAR_PROD_BALANCA_ZERADA");
    // Read from the same column as protocoloBalancaPrix, so the two fields are equal after a load.
    p.protocoloCapturaPeso = l.curto("PROTOCOLO_CAPTURA_PESO");
    p.portaImpressora1 = l.texto("PORTA_IMPRESSORA_1");
    p.portaImpressora2 = l.texto("PORTA_IMPRESSORA_2");
    // Kept in its stored case; the value that marks a network scale is an upper-case I.
    p.balancaComunicacao = l.texto("COMUNICACAO");
    p.balancaIP = l.texto("IP");
    p.balancaIpPorta = l.portaTcp("IP_PORTA");
    p.terminalDIF = l.curto("TERMINAL_DIF");
    p.detectar_porta_serial = l.curto("DETECTAR_PORTA_SERIAL");
    // Both ids are kept as variants rather than integers, because the item id is null in the row
    // when the workstation has no scale item.
    p.id_parametro_balanca_item = l.q.fieldByName("ID_PARAMETRO_BALANCA_ITEM").value();
    p.id_parametro_balanca = l.q.fieldByName("ID_PARAMETRO_BALANCA").value();
}

}  // namespace

void MontaConsultaParametros(Query& q, std::int32_t itemBalanca) {
    q.addSql("SELECT /*ROTINASBALANCA*/");
    // For PORTA this writes "NVL(PBI.PORTA, P.PORTA) PORTA,". The alias lets the readers use the
    // bare column name, and the trailing comma is valid because the fixed columns follow. Only
    // null falls back to the workstation: an item's stored 0 overrides it.
    for (const char* coluna : kColunasItemOuEstacao)
        q.addSql("       NVL(PBI." + std::string(coluna) + ", P." + coluna + ") " + coluna + ",");
    // The (+) marks are outer joins: a workstation without a scale item still gives a row, with
    // the PBI and B columns null, and so does an item without a scale model. The NVL calls on B
    // columns rely on this to supply their fallbacks.
    q.addSql(
        "       NVL(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,\n"
        "       NVL(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) "
        "POSICAO_INICIO_SEQ_PESAGEM,\n"
        "       NVL(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM,\n"
        "       NVL(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA,\n"
        "       NVL(B.ROTINA, 'G') ROTINA,\n"
        "       NVL(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,\n"
        "       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, PBI.COMUNICACAO,\n"
        "       PBI.IP, PBI.IP_PORTA, PBI.DETECTAR_PORTA_SERIAL,\n"
        "       PBI.ID_PARAMETRO_BALANCA_ITEM, P.ID_PARAMETRO_BALANCA,\n"
        "       P.UTILIZA_ESTABILIZACAO_BALANCAO,\n"
        "       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,\n"
        "       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR,\n"
        "       P.PARIDADE_LEITOR, P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,\n"
        "       P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2,\n"
        "       P.STRING_FIM_LEITOR_2, P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2,\n"
        "       P.BITS_PARADA_LEITOR_2, P.PARIDADE_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2,\n"
        "       P.ENV_FEEDBACK_LEITOR_SERIAL_2,\n"
        "       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH,\n"
        "       P.BITS_DADOS_LEITOR_PH, P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH,\n"
        "       P.CONTROLE_FLUXO_LEITOR_PH, P.UTILIZA_LEITOR_PH, P.STRING_INICIO_LEITOR_PH,\n"
        "       P.STRING_FIM_LEITOR_PH, P.TAMANHO_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH,\n"
        "       P.NUMERO_DECIMAIS_MEDICAO_PH,\n"
        "       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,\n"
        "       P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR,\n"
        "       P.EQUIP_CLAS_CARC_FIM_STR, P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS,\n"
        "       P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_PARIDADE,\n"
        "       P.EQUIP_CLAS_CONTROLE_FLUXO, P.EQUIP_CLAS_INICIO_TOUCINHO,\n"
        "       P.EQUIP_CLAS_TAMANHO_TOUCINHO, P.EQUIP_CLAS_INICIO_LOMBO,\n"
        "       P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM, P.EQUIP_CLAS_TAMANHO_PCM,\n"
        "       P.TROCAR_PROD_BALANCA_ZERADA, P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2,\n"
        "       P.TERMINAL_DIF\n"
        "  FROM VESKA_PCP.PARAMETRO_BALANCA P,\n"
        "       VESKA_PCP.PARAMETRO_BALANCA_ITEM PBI,\n"
        "       VESKA_PCP.BALANCA B\n"
        " WHERE PBI.ID_BALANCA = B.ID_BALANCA(+)\n"
        "   AND P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA(+)\n"
        "   AND P.ESTACAO = :NOME_ESTACAO\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // A given item must match, so an id that belongs to another workstation gives no row. For the
    // default scale, NVL also accepts the null PADRAO of a workstation without items, which a
    // plain PBI.PADRAO = 1 would drop. An item whose own PADRAO is null counts as default too.
    q.addSql(itemBalanca != 0 ? "   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA"
                              : "   AND NVL(PBI.PADRAO, 1) = 1");
}

TParidadePeriferico ParidadeDoTexto(const std::string& texto) {
    const std::string t = textoMaiusculo(texto);
    if (t == "NENHUM") return ppNenhum;
    if (t == "PAR") return ppPar;
    // The match includes the accent, so it depends on textoMaiusculo turning í into Í and on the
    // text having the same encoding as this literal.
    if (t == "ÍMPAR") return ppImpar;
    if (t == "MARCA") return ppMarca;
    // An empty text ends here too. A loaded row with an empty parity therefore gives ppEspaco,
    // while a workstation without a row keeps the field's default, ppNenhum.
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const std::string& texto) {
    const std::string t = textoMaiusculo(texto);
    if (t == "HARDWARE") return cfHardware;
    if (t == "SOFTWARE") return cfSoftware;
    return cfNenhum;
}

TParametrizacaoPeriferico CarregaParametrosPeriferico(std::int32_t empresa,
                                                      const std::string& estacao,
                                                      std::int32_t itemBalanca) {
    // A connection must be registered under this session name before the call.
    Query q("Data_Base");
    MontaConsultaParametros(q, itemBalanca);
    q.setString("NOME_ESTACAO", estacao);
    q.setInteger("CODIGO_EMPRESA", empresa);
    // Uses the same test as MontaConsultaParametros, since :ITEM_BALANCA is in the statement only
    // for a nonzero item. The two tests must change together.
    if (itemBalanca != 0) q.setInteger("ITEM_BALANCA", itemBalanca);
    q.open();
    TParametrizacaoPeriferico p;
    // Parametrizado is still false here, which is how a caller tells untouched defaults from a
    // loaded row.
    if (q.isEmpty()) return p;
    const Linha linha{q};
    p.Parametrizado = true;
    // The readers write separate fields and do not move the query, so their order does not matter.
    leBalanca(linha, p);
    leLeitores(linha, p);
    leLeitorPH(linha, p);
    leClassificacao(linha, p);
    leEstacaoEItem(linha, p);
    return p;
}

}  // namespace veska::devices
