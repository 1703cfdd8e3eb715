#pragma once

#include <string>

// The pre-label windows' statements.
namespace veska::prelabels {

// The automated lines the user may work on (`Q_Empresa`).
std::string sqlLinhasAutomatizadas();
// The line's pre-labels per product: left over, made today, consumed and remaining.
std::string sqlSaldoPreEtiquetas();
// The products programmed for a day on a line with their suggested numbers of labels.
std::string sqlProdutosProgramados();
// A product's pieces plan for a day (`Q_QtdePecas`) and the statements that store it.
std::string sqlPlanoPecas();
std::string sqlInserePeca();
std::string sqlAlteraPeca();
std::string sqlExcluiPeca();
// A layout's id, language and active flag (`Q_Layout`).
std::string sqlLayout();

}  // namespace veska::prelabels
