#pragma once

#include <string>

// The automated production window's own statements.
namespace veska::automation::janela {

extern const char* const kEmpresa;     // Q_Empresa: "TODAS" and the user's lines
extern const char* const kParametros;  // Q_Parametros: :codigo_empresa
extern const char* const kProcesso;    // Q_Processo: :id_linha_producao
extern const char* const kMainTable;   // the grid: :data_criacao, :id_linha_producao
std::string parametrosProducao();      // Q_ParametrosProducao

}  // namespace veska::automation::janela
