#!/usr/bin/env bash
# Builds the Debian package of a build folder, unpacks it with dpkg -x into a
# scratch folder and starts the unpacked program under Xvfb. When run as
# root, starts it once more as a user who cannot write the program folder:
# its files then go to that user's data folder.
# Usage: package_starts.sh <build folder>
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

cpack -G DEB -B "$work/pkg" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
  || { echo "cpack failed:"; cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q qt6-qpa-plugins || { echo "the package does not depend on qt6-qpa-plugins"; exit 1; }
dpkg -x "$deb" "$work/root"
for f in usr/bin/kavaro usr/share/applications/kavaro.desktop \
  usr/share/icons/hicolor/scalable/apps/kavaro.svg usr/share/icons/hicolor/256x256/apps/kavaro.png; do
  [ -e "$work/root/$f" ] || { echo "missing in the package: /$f"; exit 1; }
done
"$here/start_under_xvfb.sh" "$work/root/usr/bin/kavaro" || exit 1

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  home="$work/home"
  mkdir -p "$home"
  chown 65534:65534 "$home"
  setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$home" XDG_DATA_HOME= XDG_RUNTIME_DIR= \
    "$here/start_under_xvfb.sh" "$work/root/usr/bin/kavaro" || exit 1
  data="$home/.local/share/Kavaro"
  [ -d "$data" ] || { echo "no data folder $data was made"; exit 1; }
  [ "$(ls -A "$work/root/usr/bin")" = kavaro ] || { echo "files written beside the program"; exit 1; }
  echo "a program folder that cannot be written: the program works in $data"
fi
