#!/bin/sh
# Starts Velorin from the folder of its own where it was installed, beside its data files and the
# result files it writes.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/velorin/velorin" "$@"
