# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DFARETOOL=... -DJSON=... -DOUT=... -P write_if_missing.cmake
# Builds the settings file OUT from JSON unless OUT is there already.
if(EXISTS ${OUT})
    return()
endif()
execute_process(COMMAND ${FARETOOL} settings build ${JSON} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot write the first-run settings ${OUT}")
endif()
