#!/usr/bin/env bash
# Installs the Debian packages the project needs; quiet and quick when nothing is missing.
set -euo pipefail
packages=(
  cmake ninja-build ccache g++ clang pkg-config
  libsqlite3-dev libsodium-dev
  postgresql postgresql-15-orafce libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-multimedia-dev qt6-serialport-dev libgl-dev
  libcups2-dev cups-ipp-utils cups
  libzint-dev libzbar-dev fonts-dejavu-core
  xvfb
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
