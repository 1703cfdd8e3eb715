#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/query.h"
#include "platform/db/variant.h"

// Small stateless helpers for the recurring database questions of every window and of
// the label engine. Each runs on a query of its own, freed before it returns.
namespace veska::host {

std::string NomeEmpresa(double codigoEmpresa);
// The company's logo as stored (an image file's bytes); nothing on any failure.
std::optional<db::Bytes> LogotipoEmpresa();
std::string UsuarioBanco();
db::Variant BuscaValor(const std::string& tabela, const std::string& coluna,
                       const std::string& colunaChave, const db::Variant& valorChave,
                       const std::string& condicao);
db::Variant BuscaConfiguracao(const std::string& coluna);
db::Variant EmpresaAtual();
double ProximoSequencial(const std::string& sequence);
db::TDateTime DataHoraServidor();
void LimpaClausulaIn(std::int32_t chave);
void InsereClausulaIn(std::int32_t chave, const db::Variant& valor);
void RegistraUsoLayout(const std::string& databaseName, double idLayoutExp);
// The host's connection parameters from the session table, one "name=value" line each;
// the rows read are deleted.
std::string LeParametrosSessaoBDE();

}  // namespace veska::host
