/*
 * Holds SQL text as constants and runs none of it. One query finds a workstation's stops that have
 * no end time, and the paired insert and update write the same table, so a stop drops out of that
 * query once its end time is saved. The other queries are lookups.
 */
#include "stop_statements.h"

namespace veska::stops::sql {

// The LEFT JOIN keeps a stop whose production line is null or not found; the company is then null
// too, so the alias comes back null. MAX reduces several matching aliases to the single row a
// scalar subquery may return.
const char* const kControleParadaProducao =
    "SELECT CPP.ID_CONTROLE_PARADA_PRODUCAO, CPP.ID_LINHA_PRODUCAO, CPP.ID_TABELA_PCP,\n"
    "       CPP.ESTACAO_TRABALHO, CPP.DATA_HORA_INICIO, CPP.OPERADOR, CPP.ORIGEM_PARADA,\n"
    "       CPP.DATA_HORA_FINAL, CPP.ID_CATEGORIA_PARADA_MOTIVO,\n"
    "       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO,\n"
    "       (SELECT MAX(PB.NOME_ALIAS)\n"
    "          FROM VESKA_PCP.PARAMETRO_BALANCA PB\n"
    "         WHERE PB.ESTACAO = :ESTACAO_TRABALHO\n"
    "           AND PB.CODIGO_EMPRESA = LP.CODIGO_EMPRESA) DESCRICAO_ESTACAO_TRABALHO\n"
    "  FROM VESKA_PCP.CONTROLE_PARADA_PRODUCAO CPP\n"
    "  LEFT JOIN VESKA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = CPP.ID_LINHA_PRODUCAO\n"
    " WHERE CPP.ESTACAO_TRABALHO = :ESTACAO_TRABALHO\n"
    "   AND CPP.DATA_HORA_FINAL IS NULL";

// The insert leaves out end time and reason, which the update fills in later. The update finds its
// row by the OLD_ key and does not touch line, workstation or start time.
const db::UpdateSql kUpdControleParadaProducao{
    .insertSql =
        "INSERT INTO VESKA_PCP.CONTROLE_PARADA_PRODUCAO\n"
        "  (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP,\n"
        "   ESTACAO_TRABALHO, DATA_HORA_INICIO, OPERADOR, ORIGEM_PARADA)\n"
        "VALUES\n"
        "  (:ID_CONTROLE_PARADA_PRODUCAO, :ID_LINHA_PRODUCAO, :ID_TABELA_PCP,\n"
        "   :ESTACAO_TRABALHO, :DATA_HORA_INICIO, :OPERADOR, :ORIGEM_PARADA)",
    .modifySql =
        "UPDATE VESKA_PCP.CONTROLE_PARADA_PRODUCAO\n"
        "   SET OPERADOR = :OPERADOR,\n"
        "       DATA_HORA_FINAL = :DATA_HORA_FINAL,\n"
        "       ID_CATEGORIA_PARADA_MOTIVO = :ID_CATEGORIA_PARADA_MOTIVO\n"
        " WHERE ID_CONTROLE_PARADA_PRODUCAO = :OLD_ID_CONTROLE_PARADA_PRODUCAO",
    .deleteSql = {},
};

const char* const kCategoriaParada =
    "SELECT id_categoria_parada, descricao\n"
    "  FROM veska_pcp.categoria_parada\n"
    " ORDER BY descricao ASC";

// selecionado is a constant 0, not a stored column, so every row arrives with the same value.
const char* const kCategoriaParadaMotivo =
    "SELECT 0 selecionado, cpm.id_categoria_parada_motivo, cpm.descricao\n"
    "  FROM VESKA_PCP.CATEGORIA_PARADA_MOTIVO cpm\n"
    " WHERE cpm.id_categoria_parada = :id_categoria_parada\n"
    " ORDER BY descricao ASC";

const char* const kParametros =
    "SELECT TEMPO_OCIOSO_CTRL_PARADAS\n"
    "  FROM VESKA_PCP.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// With :id_tabela_pcp = 0 it takes entries dated today; TRUNC gives midnight, so a date with a
// time part does not match. With 57 it takes that table's entries of any date. A null or negative
// value returns no rows.
const char* const kPesquisaOPAtivaSaidaProducao =
    "SELECT T.CODIGO_EMPRESA, T.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP,\n"
    "       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO\n"
    "  FROM VESKA_PCP.LOTE_ENTRADA LE\n"
    "  JOIN VESKA_PCP.TABELA_PCP T ON LE.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN VESKA_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    " WHERE LE.NOME_TERMINAL = :NOME_TERMINAL\n"
    "   AND ((:id_tabela_pcp = 0 AND LE.DATA_PRODUCAO = TRUNC(SYSDATE))\n"
    "     OR (:id_tabela_pcp > 0 AND LE.ID_TABELA_PCP = :id_tabela_pcp))\n"
    "   AND T.DATA_ENCERRAMENTO IS NULL\n"
    "   AND LE.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    " ORDER BY LE.DATA_PRODUCAO DESC";

const char* const kNomeAlias =
    "SELECT NOME_ALIAS\n"
    "  FROM VESKA_PCP.PARAMETRO_BALANCA\n"
    " WHERE ESTACAO = :ESTACAO_TRABALHO\n"
    "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA";

}  // namespace veska::stops::sql
