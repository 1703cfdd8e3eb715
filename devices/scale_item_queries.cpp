#include "devices/scale_item_queries.h"

namespace veska::devices::sql {

// The scale items of a workstation with the port key of each (the port, else IP:port) and
// its zero-based position among the workstation's distinct keys. A serial item without a
// port of its own uses the workstation's.
std::string itensBalanca() {
    return "SELECT ID_PARAMETRO_BALANCA_ITEM, DESCRICAO_BALANCA, ID_BALANCA, PADRAO,\n"
           "       ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, NOME_MODELO_BALANCA,\n"
           "       NVL(PORTA_ITEM, IP || NVL2(IP_PORTA, ':' || IP_PORTA, NULL)) PORTA,\n"
           "       DENSE_RANK() OVER (ORDER BY PORTA_ITEM, DECODE(PORTA_ITEM, NULL, IP_PORTA),\n"
           "                                   DECODE(PORTA_ITEM, NULL, IP)) - 1 INDICE\n"
           "  FROM (SELECT I.ID_PARAMETRO_BALANCA_ITEM, I.DESCRICAO DESCRICAO_BALANCA,\n"
           "               I.ID_BALANCA, I.PADRAO, P.ID_PARAMETRO_BALANCA, P.CODIGO_EMPRESA,\n"
           "               B.NOME_MODELO_BALANCA,\n"
           "               DECODE(I.COMUNICACAO, 'I', I.PORTA, NVL(I.PORTA, P.PORTA)) PORTA_ITEM,\n"
           "               I.IP, I.IP_PORTA\n"
           "          FROM VESKA_PCP.PARAMETRO_BALANCA_ITEM I\n"
           "          JOIN VESKA_PCP.PARAMETRO_BALANCA P\n"
           "            ON P.ID_PARAMETRO_BALANCA = I.ID_PARAMETRO_BALANCA\n"
           "          LEFT JOIN VESKA_PCP.BALANCA B ON B.ID_BALANCA = I.ID_BALANCA\n"
           "         WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
           "           AND P.ESTACAO = :estacao)";
}

std::string listaBalanca(std::string_view tag) {
    return "SELECT " + std::string(tag) +
           "INDICE, PORTA, MIN(ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM\n"
           "  FROM (" +
           itensBalanca() +
           ")\n"
           " GROUP BY INDICE, PORTA\n"
           " ORDER BY INDICE";
}

}  // namespace veska::devices::sql
