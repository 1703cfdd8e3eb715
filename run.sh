#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant database when absent and runs
# the demo. Until the host program exists the demo is a smoke of the database tool.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
tool=build/release/app/veska-suite
database=${VESKA_DATABASE:-demo/plant.db}
mkdir -p "$(dirname "$database")"
if [ ! -f "$database" ]; then
  echo "Creating the demo plant in $database"
  "$tool" init "$database"
fi
echo "== server time and user"
"$tool" sql "$database" 'SELECT SYSDATE "Data", USER FROM DUAL'
echo "== companies"
"$tool" sql "$database" 'SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VESKA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA'
echo "== current company of the session"
"$tool" sql "$database" 'SELECT VESKA.PKG_VESKA.GET_EMPRESA EMPRESA FROM DUAL'
