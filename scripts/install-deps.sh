#!/usr/bin/env bash
# Installs, with apt-get, only the Debian 12 packages the build and the tests need that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libsqlite3-dev sqlite3
  libcurl4-openssl-dev libssl-dev zlib1g-dev
  libxlsxwriter-dev libzint-dev
  nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils mupdf-tools unzip fonts-dejavu-core fonts-liberation fonts-noto-mono fonts-urw-base35 cups-client openssl
  zbar-tools faketime qpdf
  xvfb openbox xdotool x11-utils imagemagick dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  clang libclang-rt-14-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
