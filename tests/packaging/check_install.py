#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR and checks the installed tree:
the editor folder under lib/tessaly, the launchers, the menu entry, the icon
sizes, the AppStream metadata and the manual page; nothing outside the prefix."""
import os
import shutil
import subprocess
import sys
import tempfile

build = sys.argv[1]
PREFIX = "/usr"
EXPECTED = [
    "bin/tessaly", "bin/tessaly-cli",
    "lib/tessaly/Quillon", "lib/tessaly/libkestrel.so", "lib/tessaly/UNLHA32.DLL", "lib/tessaly/UNLHA32.TXT",
    "lib/tessaly/HEARTH.exe.dat", "lib/tessaly/harrier.dll.dat", "lib/tessaly/HEARTH.ldb.dat",
    "lib/tessaly/Setup.exe.dat", "lib/tessaly/tessaly-cli", "lib/tessaly/RTP/CharSet",
    "share/applications/org.tessaly.Tessaly.desktop", "share/metainfo/org.tessaly.Tessaly.metainfo.xml",
    "share/man/man1/tessaly-cli.1", "share/icons/hicolor/scalable/apps/tessaly.svg",
] + [f"share/icons/hicolor/{s}x{s}/apps/tessaly.png" for s in (16, 24, 32, 48, 64, 128, 256)]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


with tempfile.TemporaryDirectory(prefix="tessaly-install-") as dest:
    env = dict(os.environ, DESTDIR=dest)
    subprocess.run(["cmake", "--install", build, "--prefix", PREFIX], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    root = os.path.join(dest, PREFIX.lstrip("/"))
    check(os.listdir(dest) == [PREFIX.lstrip("/")], f"files outside the prefix: {os.listdir(dest)}")
    for name in EXPECTED:
        check(os.path.exists(os.path.join(root, name)), f"missing {name}")
    for program in ("bin/tessaly", "bin/tessaly-cli", "lib/tessaly/Quillon", "lib/tessaly/HEARTH.exe.dat",
                    "lib/tessaly/Setup.exe.dat"):
        check(os.access(os.path.join(root, program), os.X_OK), f"{program} is not executable")

    if shutil.which("desktop-file-validate"):
        entry = os.path.join(root, "share/applications/org.tessaly.Tessaly.desktop")
        check(subprocess.run(["desktop-file-validate", entry]).returncode == 0, "desktop-file-validate")
    if shutil.which("appstreamcli"):
        meta = os.path.join(root, "share/metainfo/org.tessaly.Tessaly.metainfo.xml")
        check(subprocess.run(["appstreamcli", "validate", "--no-net", meta]).returncode == 0, "appstreamcli")

    # The launcher of tessaly-cli finds the editor folder through the link-free path.
    cli = os.path.join(root, "bin/tessaly-cli")
    version = subprocess.run([cli, "--version"], capture_output=True, text=True)
    check(version.returncode == 0 and version.stdout.startswith("tessaly-cli "), f"tessaly-cli --version: {version}")
    usage = subprocess.run([cli, "frobnicate"], capture_output=True, text=True)
    check(usage.returncode == 2 and "usage:" in usage.stderr, "a bad command line exits with 2 and the usage")

    # The installed launcher starts the editor, which finds its plug-in, the RTP and the archiver
    # in the installed editor folder: a refusal would end it at once with exit code 1.
    home = os.path.join(dest, "home")
    os.makedirs(home)
    editor_env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_RUNTIME_DIR=home, TESSALY_SETTINGS_DIR=os.path.join(home, "settings"),
                      TESSALY_UNATTENDED="1", QT_QPA_PLATFORM="offscreen")
    editor = subprocess.Popen([os.path.join(root, "bin/tessaly")], env=editor_env, stderr=subprocess.PIPE, text=True)
    try:
        editor.wait(timeout=4)
        check(False, f"the installed editor ended at start-up: {editor.returncode} {editor.stderr.read()}")
    except subprocess.TimeoutExpired:
        editor.terminate()
        editor.wait()

sys.exit(1 if failures else 0)
