#!/bin/sh
# Runs tessaly-cli from the editor folder, where it finds the run-time
# package, the setup program and the archiver library.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/tessaly/tessaly-cli" "$@"
