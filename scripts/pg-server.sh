#!/usr/bin/env bash
# A private PostgreSQL server for the tests and the demo: one cluster in a folder of the
# build, reached only through a Unix socket in that folder (no TCP port, so several
# checkouts can run theirs at once).
#   pg-server.sh start DIR   creates the cluster when absent, starts it, prints its address
#   pg-server.sh stop DIR    stops it (nothing when it is not running)
#   pg-server.sh url DIR     prints its address
#   pg-server.sh fresh DIR NAME  (re)creates database NAME empty, with orafce, prints its address
# The superuser "veska_admin" logs in through the socket without a password; every other
# role must give its own (the suite's users are real roles).
set -euo pipefail
action=${1:?start, stop, url or fresh}
dir=$(realpath -m "${2:?the server folder}")
data=$dir/data socket=$dir/socket
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
address() { echo "postgresql:///$1?host=$socket&user=veska_admin"; }

# initdb and the server refuse to run as root: the package's own user runs them then.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start() {
  mkdir -p "$dir" "$socket"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir" "$socket"
  if [ ! -f "$data/PG_VERSION" ]; then
    as_owner "$bindir/initdb" -D "$data" -U veska_admin -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
    cat >"$data/pg_hba.conf" <<HBA
local all veska_admin trust
local all all scram-sha-256
HBA
  fi
  if ! as_owner "$bindir/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    as_owner "$bindir/pg_ctl" -D "$data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories='$socket' -c max_connections=200 -c fsync=off" \
      start >/dev/null
  fi
  psql -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = 'veska'" | grep -q 1 ||
    psql -d postgres -c "CREATE DATABASE veska"
  psql -d veska -c "CREATE EXTENSION IF NOT EXISTS orafce" >/dev/null
  address veska
}

psql() { PGOPTIONS="-c client_min_messages=warning" "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$socket" -U veska_admin "$@"; }

fresh() {
  local name=${1:?the database name}
  psql -d postgres -c "DROP DATABASE IF EXISTS $name WITH (FORCE)" -c "CREATE DATABASE $name"
  psql -d "$name" -c "CREATE EXTENSION orafce" >/dev/null
  address "$name"
}

stop() {
  [ -f "$data/PG_VERSION" ] || return 0
  as_owner "$bindir/pg_ctl" -D "$data" status >/dev/null 2>&1 || return 0
  as_owner "$bindir/pg_ctl" -D "$data" -m fast -w stop >/dev/null
}

case $action in
  start) start ;;
  stop) stop ;;
  url) address veska ;;
  fresh) fresh "${3:-}" ;;
  *) echo "pg-server.sh: unknown action $action" >&2; exit 2 ;;
esac
