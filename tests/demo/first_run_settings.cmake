# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DFARETOOL=... -DJSON=... -DWORK=... -P first_run_settings.cmake
# The first-run settings appear where none are, and a file already there
# stays byte for byte what it was.
set(script ${CMAKE_CURRENT_LIST_DIR}/../../demo/write_if_missing.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(write_if_missing out)
    execute_process(COMMAND ${CMAKE_COMMAND} -DFARETOOL=${FARETOOL} -DJSON=${JSON} -DOUT=${out} -P ${script}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "writing ${out} failed")
    endif()
endfunction()

write_if_missing(${WORK}/fresh.in4)
execute_process(COMMAND ${FARETOOL} settings dump ${WORK}/fresh.in4 OUTPUT_VARIABLE dump ERROR_QUIET)
string(FIND "${dump}" "ordinary.4SP\"" plugin)
if(plugin EQUAL -1)
    message(FATAL_ERROR "the first-run settings name no demo plug-in:\n${dump}")
endif()

file(WRITE ${WORK}/kept.in4 "the user's own settings")
write_if_missing(${WORK}/kept.in4)
file(READ ${WORK}/kept.in4 kept)
if(NOT kept STREQUAL "the user's own settings")
    message(FATAL_ERROR "an existing settings file was written over")
endif()
