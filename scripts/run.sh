#!/usr/bin/env bash
# Installs what is missing, builds, and starts the simulator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
exec "$root/build/app/517" "$@"
