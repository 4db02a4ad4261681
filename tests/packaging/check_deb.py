#!/usr/bin/env python3
"""Makes the Debian package with cpack and checks its control data and contents
with dpkg-deb: the files of the installed tree and dependencies found from the
shared libraries the programs link."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

build = sys.argv[1]
if not shutil.which("dpkg-deb") or not shutil.which("dpkg-shlibdeps"):
    print("dpkg-deb or dpkg-shlibdeps is missing; skipped")
    sys.exit(0)

failures = []
with tempfile.TemporaryDirectory(prefix="tessaly-deb-") as out:
    subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config", os.path.join(build, "CPackConfig.cmake")],
                   check=True, stdout=subprocess.DEVNULL)
    packages = glob.glob(os.path.join(out, "*.deb"))
    if len(packages) != 1:
        print("FAIL: expected one package, found", packages)
        sys.exit(1)
    info = subprocess.run(["dpkg-deb", "--info", packages[0]], capture_output=True, text=True, check=True).stdout
    contents = subprocess.run(["dpkg-deb", "--contents", packages[0]], capture_output=True, text=True,
                              check=True).stdout
    for needed in ("Package: tessaly", "libqt6widgets6", "libqt6core6", "zlib1g", "qt6-qpa-plugins"):
        if needed not in info:
            failures.append(needed)
            print("FAIL: the control data lacks", needed)
    for path in ("./usr/bin/tessaly", "./usr/bin/tessaly-cli", "./usr/lib/tessaly/Quillon",
                 "./usr/lib/tessaly/Setup.exe.dat", "./usr/lib/tessaly/RTP/",
                 "./usr/share/applications/org.tessaly.Tessaly.desktop",
                 "./usr/share/icons/hicolor/48x48/apps/tessaly.png", "./usr/share/man/man1/tessaly-cli.1"):
        if path not in contents:
            failures.append(path)
            print("FAIL: the package lacks", path)
sys.exit(1 if failures else 0)
