# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install`: builds the installed default settings from the
# demo settings with the demo folder under the prefix installed to.
set(FARE_DEMO_PATH ${CMAKE_INSTALL_PREFIX}/${DEMO_INSTALL_DIR})
configure_file(${JSON_TEMPLATE} ${WORK_DIR}/settings.json @ONLY)
execute_process(COMMAND ${FARETOOL} settings build ${WORK_DIR}/settings.json ${WORK_DIR}/517.in4
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot build the installed settings: ${errors}")
endif()
file(INSTALL ${WORK_DIR}/517.in4 DESTINATION "${CMAKE_INSTALL_PREFIX}/${SETTINGS_INSTALL_DIR}")
