#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the program's wiring, the remote control or the tools reach
# into a window's widgets, or the console into another window: they go
# through the console's controller, the panel's presenter and the windows'
# own methods instead.
#   scripts/check-window-reach.sh [FOLDER]   (default: the project)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
status=0
refuse() {
    local what=$1 pattern=$2
    shift 2
    if grep -nE "$pattern" "$@"; then
        echo "^ $what" >&2
        status=1
    fi
}
outside=(app tools/faretool)
widgets='\.click\(\)|findChild|\b(Check[0-9]|Command[0-9]+|cmdTape[A-Za-z]+|Frame[0-9]|Option4|Combo[0-9]|List[0-9]|Label[0-9]|keypadFrame|listFrame|picSeirikenPrev|grpM_Tape|Degit|TimeDegit|lblSeiriNum)\('
refuse "a window's widgets, reached from outside it" "$widgets" -r "${outside[@]}" --include='*.cpp' --include='*.h'
refuse "another window, reached from the console" '\b(Form1|frmOption)\b' -r console --include='*.cpp' --include='*.h'
exit $status
