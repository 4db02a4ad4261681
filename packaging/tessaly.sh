#!/bin/sh
# Starts the Tessaly editor installed beside this launcher; arguments (a
# project folder) are passed on.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/tessaly/Quillon" "$@"
