#pragma once

#include <string>

namespace veska::db::dialect {

// The SQL text of the compatibility schema veska_oracle: what the PostgreSQL text of the
// rewrite needs beyond PostgreSQL and orafce (the clock, day arithmetic on timestamps,
// Oracle's GREATEST/LEAST, TO_DATE in the suite's default model). Several statements, to run
// with the simple query protocol (PQexec); running it again replaces the functions and
// keeps the settings.
//   veska_oracle.setting(name, value)  clock_offset_days: days added to the clock
//   veska_oracle.sysdate()             statement time to the second plus that offset
const std::string& postgresCompatibilitySql();
// The function that text makes last, as to_regprocedure names it: where it exists, the
// whole schema of this version does.
const std::string& postgresCompatibilityMark();

// The search_path every PostgreSQL connection needs before the suite's schemas: our
// functions and operators first, then orafce's, then PostgreSQL's own (explicitly after
// them, so that ours win), then public:
//   veska_oracle, oracle, pg_catalog, public
// The connection appends the suite's schemas (veska, veska_pcp, ...) so that unqualified
// names of their objects resolve as on Oracle.
const std::string& postgresSearchPath();

// Names of the suite's stored routines and package variables on PostgreSQL:
//   VESKA.PKG_VESKA.GET_EMPRESA -> veska.pkg_veska__get_empresa (a server function)
//   VESKA.PERMISSAO_EMPRESA     -> veska.permissao_empresa
//   VESKA.PKG_X.V_Y             -> veska_pkg.veska__pkg_x__v_y (a custom setting, read with
//                                  current_setting(name, true), written with set_config)
std::string postgresRoutineName(const std::string& fullDottedName);
std::string postgresPackageSetting(const std::string& fullDottedName);

}  // namespace veska::db::dialect
