/*
 * Holds the texts that the box checks put in vERRO, with the success message and the conveyor
 * answers. An empty vERRO means the box has passed so far; the first message set ends the run of
 * checks in passosCaixa. The same text then goes into the error record and, behind the 400 prefix,
 * to the conveyor.
 */
#pragma once

// The automated line's error messages: each is what the line stores, shows and answers, as
// written. A message begins with its code, a colon and a blank.
namespace veska::automation::erros {

inline constexpr const char* kErro0001 = "ERROR_0001: Não leitura de pré-etiqueta na balança";
// Also covers a weight that rounds to nothing: 0.4 grams becomes 0 and is refused.
inline constexpr const char* kErro0002 = "ERROR_0002: Não leitura de peso na balança";
// insereProducaoAutomatica compares vERRO with this whole text and then stores a null pre-label
// id. Adding detail to it when it is set would break that match.
inline constexpr const char* kErro0004 =
    "ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)";
// Set by the early check and again by gravaCaixa, when the pre-label was used in between.
inline constexpr const char* kErro0005 =
    "ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)";
inline constexpr const char* kErro0006 = "ERROR_0006: Código sem ordem de produção";
inline constexpr const char* kErro0008 = "ERROR_0008: Peso abaixo do permitido";
inline constexpr const char* kErro0009 = "ERROR_0009: Peso acima do permitido";
// Blank or "00" pieces are refused only on the Asuan conveyor; other lines read them as 0. Text
// that is not digits is refused on all lines.
inline constexpr const char* kErro0010 = "ERROR_0010: Não leitura de quantidade de peças";
inline constexpr const char* kErro0011 = "ERROR_0011: Quantidade de peças abaixo do permitido";
inline constexpr const char* kErro0012 = "ERROR_0012: Quantidade de peças acima do permitido";
inline constexpr const char* kErro0014 =
    "ERROR_0014: Linha de produção não está ativa ou não pertence a linha automática";
// With a standard of 10 kg and variations of 0.2 and 0.3, net weights from 9.8 to 10.3 pass, and
// 10 is what gets stored.
inline constexpr const char* kErro0015 =
    "ERROR_0015: Utilização de peso padrão fora do limite mínimo e máximo permitidos";
inline constexpr const char* kErro0016 = "ERROR_0016: Item já concluído!";
inline constexpr const char* kErro0017 =
    "ERROR_0017: Quantidade de peça informada ultrapassou a quantidade restante possível em "
    "relação a matéria prima que entrou na produção!";
inline constexpr const char* kErro0018 = "ERROR_0018: Coleta de amostra não realizada!";
inline constexpr const char* kErro0019 =
    "ERROR_0019: Layout de etiqueta com diferença no tamanho de caracteres permitidos.";
inline constexpr const char* kErro0020 = "ERROR_0020: Caixa selecionada para amostra.";
inline constexpr const char* kErro0021 =
    "ERROR_0021: Esta O.P já atingiu a quantidade de peso programada para este produto!";
// gravaCaixa may append a colon and the reason, so vERRO can be longer than this text.
inline constexpr const char* kErro9992 = "ERROR_9992: Erro na impressão da etiqueta testeira";
inline constexpr const char* kErro9993 =
    "ERROR_9993: Erro ao montar estrutura de leitura: Quantidade de tag's divergente";
inline constexpr const char* kErro9994 =
    "ERROR_9994: Erro ao buscar nomes da tag's na tabela de parâmetros";
inline constexpr const char* kErro9995 =
    "ERROR_9995: Tag referente ao servidor divergente ou não parametrizada";
inline constexpr const char* kErro9996 =
    "ERROR_9996: Tag referente ao identificador de leitura divergente ou não parametrizada";
inline constexpr const char* kErro9997 =
    "ERROR_9997: Tag referente aos dados da balança divergente ou não parametrizada";

// The message of success in the automation record.
inline constexpr const char* kGeradoLoteEntrada = "Gerado Lote Entrada";
// The conveyor's answers.
inline constexpr const char* kRespostaOk = "200: Transação OK";
// The trailing blank matters, as the error message is appended directly.
inline constexpr const char* kPrefixoRespostaErro = "400: ";

}  // namespace veska::automation::erros
