#!/usr/bin/env bash
# Installs what Kavaro needs to build, run and test on Debian 12.
# Idempotent: packages already there are left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  # Qt's own buttons and dialogs in Danish (qtbase_da.qm)
  qt6-translations-l10n
  libjpeg62-turbo-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth x11-utils fonts-dejavu-core fonts-liberation
  python3-xlib
  # window tests under a real window manager; the printed round checked as PDF
  openbox poppler-utils
  # phone check-in: Qt's HTTP server, QR codes, and a real phone-sized browser for its test
  # (its CMake files ask for Qt WebSockets, which Debian does not pull in)
  qt6-httpserver-dev qt6-websockets-dev libqrencode-dev
  chromium chromium-driver python3-selenium xdotool xclip
  clang-format git python3
  # scripts/fuzz.sh: clang 14, its libFuzzer runtime, llvm-symbolizer
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
