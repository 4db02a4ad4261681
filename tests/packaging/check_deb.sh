#!/usr/bin/env bash
# Makes the Debian package of the build and checks its control data and contents.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null) || fail "cpack"
deb=$(ls "$out"/*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || fail "no package was made"

info=$(dpkg-deb --info "$deb")
grep -q "Package: tessaly" <<<"$info" || fail "package name"
depends=$(grep "^ Depends:" <<<"$info") || fail "no Depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 zlib1g fluid-soundfont-gm; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/tessaly ./usr/bin/tessaly-cli ./usr/lib/tessaly/Quillon ./usr/lib/tessaly/libkestrel.so \
    ./usr/lib/tessaly/RTP/ ./usr/share/applications/org.tessaly.Tessaly.desktop \
    ./usr/share/metainfo/org.tessaly.Tessaly.metainfo.xml ./usr/share/man/man1/tessaly-cli.1; do
  grep -q " $file" <<<"$contents" || fail "package lacks $file"
done
echo "package OK"
