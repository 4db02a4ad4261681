#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree, the menu
# entry, the AppStream metadata, and that the installed launcher starts the
# editor and that it quits cleanly.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

for file in bin/tessaly bin/tessaly-cli \
    lib/tessaly/Quillon lib/tessaly/libkestrel.so lib/tessaly/UNLHA32.DLL lib/tessaly/UNLHA32.TXT \
    lib/tessaly/HEARTH.exe.dat lib/tessaly/harrier.dll.dat lib/tessaly/HEARTH.ldb.dat \
    lib/tessaly/tessaly-cli lib/tessaly/manual/index.html \
    share/applications/org.tessaly.Tessaly.desktop share/metainfo/org.tessaly.Tessaly.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.tessaly.Tessaly.svg \
    share/icons/hicolor/16x16/apps/org.tessaly.Tessaly.png \
    share/icons/hicolor/48x48/apps/org.tessaly.Tessaly.png \
    share/icons/hicolor/256x256/apps/org.tessaly.Tessaly.png \
    share/man/man1/tessaly-cli.1; do
  [[ -e "$root/usr/$file" ]] || fail "missing /usr/$file"
done
[[ -d "$root/usr/lib/tessaly/RTP" ]] || fail "missing the run-time package"
for program in bin/tessaly bin/tessaly-cli lib/tessaly/Quillon; do
  [[ -x "$root/usr/$program" ]] || fail "/usr/$program is not executable"
done
file "$root/usr/share/icons/hicolor/48x48/apps/org.tessaly.Tessaly.png" | grep -q "48 x 48" || fail "48x48 icon size"

desktop-file-validate "$root/usr/share/applications/org.tessaly.Tessaly.desktop" || fail "desktop entry"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.tessaly.Tessaly.metainfo.xml" ||
  fail "AppStream metadata"
man -l "$root/usr/share/man/man1/tessaly-cli.1" >/dev/null 2>&1 || fail "manual page"

"$root/usr/bin/tessaly-cli" --version | grep -q "^tessaly-cli " || fail "tessaly-cli --version"

# The installed editor starts offscreen with its own settings folder and quits.
settings=$root/settings
mkdir -p "$settings" "$root/home"
QT_QPA_PLATFORM=offscreen TESSALY_UNATTENDED=1 TESSALY_QUIT_AFTER_START=1 TESSALY_SETTINGS_DIR="$settings" \
  HOME="$root/home" XDG_RUNTIME_DIR="$root/home" timeout 120 "$root/usr/bin/tessaly" ||
  fail "the installed editor did not start and quit cleanly"
echo "install tree OK"
