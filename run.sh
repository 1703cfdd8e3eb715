#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo plant database when absent, starts the
# scale simulator of the demo's network workstation and opens the host program. Without a
# display the host runs offscreen and unattended, the simulated scale is read for a moment,
# an operator's scripted session at the station runs on the simulators, and the script exits.
#   ./run.sh            the demo plant in the file demo/plant.db (or $VESKA_DATABASE)
#   ./run.sh --server   the demo plant on a private PostgreSQL server in build/release/pg,
#                       started here and stopped at the end
set -euo pipefail
cd "$(dirname "$0")"
server=
if [ "${1:-}" = --server ]; then
  server=build/release/pg
  shift
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target veska-suite veska-host veska_etiquetas veska-sim veska-scale-watch \
  veska-print-label veska-print-prelabels veska-label-preview
bin=build/release/bin
tool=build/release/app/veska-suite
# Whatever the demo started goes when it ends, however it ends.
simulator='' printer='' simulator_input='' printer_log=''
cleanup() {
  exec 3>&- || true
  [ -z "$simulator$printer" ] || kill $simulator $printer 2>/dev/null || true
  rm -f "$simulator_input" "$printer_log"
  [ -z "$server" ] || scripts/pg-server.sh stop "$server"
}
trap cleanup EXIT
mkdir -p demo
if [ -n "$server" ]; then
  database=$(scripts/pg-server.sh start "$server")
  echo "== the private PostgreSQL server in $server: $database"
  if ! "$tool" sql "$database" 'SELECT 1 FROM DUAL' >/dev/null 2>&1; then
    echo "Creating the demo plant on the server"
    "$tool" reset "$database"
  fi
else
  database=${VESKA_DATABASE:-demo/plant.db}
  mkdir -p "$(dirname "$database")"
  if [ ! -f "$database" ]; then
    echo "Creating the demo plant in $database"
    "$tool" init "$database"
  elif [ "$database" = demo/plant.db ] && ! "$tool" sql "$database" 'SELECT 1 FROM DUAL' >/dev/null 2>&1; then
    echo "The demo plant was made by an older version: creating it again"
    "$tool" reset "$database"
  fi
fi

# A demo plant of its own for one demo, made afresh: a file in demo/ or a database of the server.
fresh_plant() {
  local address=demo/$1.db
  if [ -n "$server" ]; then
    address=$(scripts/pg-server.sh fresh "$server" "veska_$1")
  else
    rm -rf "$address" "$address"-*
  fi
  "$tool" init "$address" >/dev/null
  echo "$address"
}

echo "== server time and user"
"$tool" sql "$database" 'SELECT SYSDATE "Data", USER FROM DUAL'

# The scale of the demo workstation ESTACAO-REDE (type a weight on the simulator's input to
# change it when running by hand; here it weighs 12.34 kg, steady).
simulator_input=$(mktemp -u)
mkfifo "$simulator_input"
"$bin/veska-sim" scale --model generic --tcp 127.0.0.1:9101 <"$simulator_input" &
simulator=$!
exec 3>"$simulator_input"
echo "12.34" >&3

# The demo's label printer: a raw network printer that keeps each label in demo/printer, with
# its picture beside it (0001.zpl and 0001.png).
mkdir -p demo/printer
printer_log=$(mktemp)
"$bin/veska-sim" printer --listen 127.0.0.1:9102 --out demo/printer --png >"$printer_log" &
printer=$!
for _ in $(seq 50); do grep -q "printer on" "$printer_log" && break; sleep 0.1; done

echo "== one box of product 1001 (12.34 kg) recorded and labelled on the simulated printer"
"$bin/veska-print-label" --database "$database" --product 1001 --weight 12.34 \
  --port tcp://127.0.0.1:9102 || true
for _ in $(seq 50); do grep -q "^job" "$printer_log" && break; sleep 0.1; done
grep "^job" "$printer_log" | tail -n 1 | sed 's|^|demo/printer: |'

echo "== the day's pre-labels of the demo automated lines, on the simulated printer"
"$bin/veska-print-prelabels" --database "$database" --port tcp://127.0.0.1:9102 || true
grep -c "^job" "$printer_log" | sed 's|^|demo/printer: jobs so far: |'

# The demo station's workstation: its default scale is the network simulator above.
export ClientName=${ClientName:-ESTACAO-LINHA}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$bin/veska-host" --database "$database" --open station "$@"
  exit
fi
echo "== no display: the host offscreen and unattended"
VESKA_UNATTENDED=1 QT_QPA_PLATFORM=offscreen "$bin/veska-host" --database "$database" --smoke "$@"
echo "== the station after the operator's login, offscreen, its scale on the simulator: demo/station.png"
QT_QPA_PLATFORM=offscreen "$bin/veska-host" --database "$database" --user OPERADOR --open station \
  --line 1 --screenshot demo/station.png || true
echo "== the demo network scale, decoded live for 2 seconds"
"$bin/veska-scale-watch" --database "$database" --workstation ESTACAO-REDE --seconds 2 | tail -n 3
echo "== an operator's session at the station (line 450, workstation ESTACAO-CENARIO), offscreen"
# On a demo plant of its own, made afresh, so that every run weighs the same boxes; its
# simulated scale is mapped in a settings folder of its own, its labels land in demo/scenario.
rm -rf demo/scenario
scenario_database=$(fresh_plant scenario)
scenario_runtime=$(mktemp -d)
# A window nobody answers must not hold the demo forever.
status=0
ClientName=ESTACAO-CENARIO XDG_RUNTIME_DIR="$scenario_runtime" QT_QPA_PLATFORM=offscreen \
  timeout 300 "$bin/veska-host" --database "$scenario_database" --user SUPERVISOR --open station \
  --line 450 --scenario demo/scenario >"$scenario_runtime/session.log" 2>&1 || status=$?
grep "^station demo" "$scenario_runtime/session.log" || true
[ "$status" -ne 124 ] || echo "station demo: the session did not end within 300 seconds"
failed=""
if [ "$status" -ne 0 ]; then
  tail -n 20 "$scenario_runtime/session.log"
  failed=" station"
fi
rm -rf "$scenario_runtime"
echo "== the demo automated lines, offscreen: pre-labels, the simulated conveyor, labels in demo/lines"
# On a demo plant of its own with the day's pre-labels printed afresh; each line's labels
# land in demo/lines/<line>/printer.
rm -rf demo/lines
lines_database=$(fresh_plant lines)
"$bin/veska-print-prelabels" --database "$lines_database" --port tcp://127.0.0.1:9102 >/dev/null || true
lines_runtime=$(mktemp -d)
for line in 11 12 13 14; do
  status=0
  ClientName=ESTACAO-AUTOMATICA XDG_RUNTIME_DIR="$lines_runtime" VESKA_UNATTENDED=1 \
    QT_QPA_PLATFORM=offscreen timeout 300 "$bin/veska-host" --database "$lines_database" \
    --open automation --line "$line" --scenario "demo/lines/$line" \
    >"$lines_runtime/line.log" 2>&1 || status=$?
  grep "^automated line" "$lines_runtime/line.log" || true
  [ "$status" -ne 124 ] || echo "automated line $line: the run did not end within 300 seconds"
  [ "$status" -eq 0 ] || failed="$failed line-$line"
done
rm -rf "$lines_runtime"
if [ -n "$failed" ]; then
  echo "the demos that failed:$failed"
  exit 1
fi
