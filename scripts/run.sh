#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the simulator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# An empty fare data folder setting reads routes from the working folder:
# start in the demo routes' folder so route 00012 works out of the box.
cd "$root/build/demo"
exec "$root/build/app/517" "$@"
