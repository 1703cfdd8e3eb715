#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant database when absent and opens
# the host program on it. Without a display the host runs offscreen and unattended: it
# synchronises the library, opens each window, prints what it did and exits.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release/bin
tool=build/release/app/veska-suite
database=${VESKA_DATABASE:-demo/plant.db}
mkdir -p "$(dirname "$database")"
if [ ! -f "$database" ]; then
  echo "Creating the demo plant in $database"
  "$tool" init "$database"
fi
echo "== server time and user"
"$tool" sql "$database" 'SELECT SYSDATE "Data", USER FROM DUAL'
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/veska-host" --database "$database" "$@"
fi
echo "== no display: the host offscreen and unattended"
VESKA_UNATTENDED=1 QT_QPA_PLATFORM=offscreen "$bin/veska-host" --database "$database" --smoke "$@"
