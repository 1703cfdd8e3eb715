/*
 * Holds the SQL with which the login finds out what a user may do and where, plus one update that
 * stores the printer port. The two line statements share their joins and filters through one
 * string, so a change there affects both. That shared filter reads the permitted process types
 * from VESKA.CLAUSULA_IN under key 0, so these rows must be written before either statement is
 * opened. Some statements take the user from the database session through USER, others as a
 * parameter.
 */
#include "login_queries.h"

namespace veska::station::sql {

const char* const kDireitos =
    "SELECT /*PRG# 4901*/ imprimir_etiqueta_desossa, imprimir_etiqueta_miudos,\n"
    "       imprimir_etiqueta_tendal, imprimir_etiqueta_embutidos, imprimir_etiq_industrializado\n"
    "  FROM VESKA_RH.FUNCIONARIO\n"
    " WHERE username = USER";

namespace {

// The lines of the user: joins and filters shared with the default line.
const std::string kLinhasDoUsuario =
    "  FROM VESKA_PCP.LINHA_PRODUCAO L\n"
    "  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    "  JOIN VESKA_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
    " WHERE VESKA.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1\n"
    "   AND U.USUARIO = TRIM(USER)\n"
    "   AND L.TIPO_PROCESSO IN (SELECT C.CARACTER FROM VESKA.CLAUSULA_IN C WHERE C.CHAVE = 0)\n";

}  // namespace

// Joined at program start from kLinhasDoUsuario, which must stay defined above it: objects of one
// source file are initialised in the order of their definition. Only the two columns wrapped in
// NVL turn a missing value into 0; the other flags can come back null.
const std::string kLinha =
    std::string(
        "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.TIPO_PROCESSO,\n"
        "       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.CODIGO_FABRICA, L.DESATIVAR_CONTROLE_PC_PRODUZ,\n"
        "       L.PERMITE_SELECIONAR_OP, L.LOTE_ABATE_ETIQUETA_OP_DESTINO, L.INFORMAR_QTDE_PECAS,\n"
        "       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA,\n"
        "       L.IDENTIFICA_PRODUTO_PRODUZIR, L.PERMITE_ALT_DT_IMPRES_SD_PRD,\n"
        "       L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, L.UTILIZA_ESTEIRA_AUTOMATIZADA,\n"
        "       L.OBRIGA_ORDEM_RECEBIMENTO_OP, L.UTILIZA_PRE_ETQ_QUANTIDADE,\n"
        "       NVL(L.PRE_ETIQUETA_SAIDA_PRODUCAO, 0) PRE_ETIQUETA_SAIDA_PRODUCAO,\n"
        "       L.FORNECEDOR_ESTEIRA_AUTOMAT,\n"
        "       NVL(L.PRE_ETIQUETA_IDALFANUMERICO, 0) PRE_ETIQUETA_IDALFANUMERICO\n") +
    kLinhasDoUsuario +
    "   AND L.ATIVA = 1\n"
    " ORDER BY L.DESCRICAO";

// Unlike kLinha it does not ask for ATIVA = 1. The login looks the id up among the rows of kLinha,
// so an inactive line is not found there and is not selected.
const std::string kLinhaPadrao = "SELECT /*PRG# 4901*/ L.id_linha_producao, L.tipo_processo\n" +
                                 kLinhasDoUsuario + "   AND L.codigo_empresa = :codigo_empresa";

// Lists the steps whose exit weighing is manual, in their sequence on the line. DECODE names
// anything but 'A', a null included, as Manual.
const char* const kProcesso =
    "SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, LP.ID_PROCESSO,\n"
    "       SUBSTR(P.DESCRICAO, 1, 30) DESCRICAO_PROCESSO, LP.SEQUENCIA,\n"
    "       SUBSTR(LP.PESAGEM_ENTRADA, 1, 1) PESAGEM_ENTRADA,\n"
    "       DECODE(LP.PESAGEM_ENTRADA, 'A', 'Automática', 'Manual') DESCRICAO_ENTRADA,\n"
    "       LP.PESAGEM_SAIDA, DECODE(LP.PESAGEM_SAIDA, 'A', 'Automática', 'Manual') "
    "DESCRICAO_SAIDA,\n"
    "       SUBSTR(LP.AGRUPAR, 1, 1) AGRUPAR, LP.IMPRIMIR_ETIQUETA, LP.CODIGO_ALMOXARIFADO\n"
    "  FROM VESKA_PCP.PROCESSO P\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO\n"
    " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND LP.PESAGEM_SAIDA = 'M'\n"
    " ORDER BY LP.SEQUENCIA";

// The user is compared without regard to case.
const char* const kDireitosUsuarioEstorno =
    "SELECT /*PRG# 4901*/ codigo_empresa, tipo_permissao_estorno, forma_leitura, usuario\n"
    "  FROM VESKA_PCP.PARAMETRO_USUARIO_ESTORNO\n"
    " WHERE UPPER(usuario) = UPPER(:usuario)\n"
    "   AND codigo_empresa = :codigo_empresa";

const char* const kProducaoPorLocal =
    "SELECT /*PRG# 4901*/ NVL(producao_por_local, 0) producao_por_local\n"
    "  FROM VESKA_PCP.PARAMETROS\n"
    " WHERE codigo_empresa = :codigo_empresa";

// The order matters: the login takes the first row, which is the user's lowest place id.
const char* const kLocalProducao =
    "SELECT /*PRG# 4901*/ lu.id_local_producao,\n"
    "       lu.id_local_producao || ' - ' || l.descricao descricao\n"
    "  FROM VESKA_PCP.PARAMETROS p\n"
    "  JOIN VESKA_PCP.LOCAL_PRODUCAO_USUARIO lu ON lu.id_parametros = p.id_parametros\n"
    "  JOIN VESKA_PCP.LOCAL_PRODUCAO l ON l.id_local_producao = lu.id_local_producao\n"
    " WHERE p.codigo_empresa = :codigo_empresa\n"
    "   AND UPPER(lu.usuario) = UPPER(:usuario)\n"
    " ORDER BY lu.id_local_producao";

// An id that matches no row changes nothing and raises no error. The block does not commit by
// itself.
const char* const kGravaPortaImpressora =
    "BEGIN\n"
    "  UPDATE VESKA_PCP.PARAMETRO_BALANCA\n"
    "     SET porta_impressora_1 = :porta\n"
    "   WHERE id_parametro_balanca = :id_parametro_balanca;\n"
    "END;";

// An order counts as active while it is not closed and has an hours record in situation A or S
// without an end. Several such records can belong to one order, hence DISTINCT; the login asks
// only whether a row comes back.
const char* const kOrdemProducaoAtiva =
    "SELECT /*PRG# 4901*/ DISTINCT H.ID_TABELA_PCP\n"
    "  FROM VESKA_PCP.HISTORICO_HORAS_TABELA_PCP H\n"
    "  JOIN VESKA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP\n"
    " WHERE H.SITUACAO IN ('A', 'S')\n"
    "   AND T.ID_LINHA_PRODUCAO = :id_linha_producao\n"
    "   AND T.DATA_ENCERRAMENTO IS NULL\n"
    "   AND H.DATA_FIM IS NULL";

}  // namespace veska::station::sql
