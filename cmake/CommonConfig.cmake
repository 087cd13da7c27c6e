# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings and Qt hygiene for our own targets; link `fare_common` to get them.
# Warnings fail the build only with CMAKE_COMPILE_WARNING_AS_ERROR, which the
# project's scripts and CI set; a packager's compiler may warn of more.
add_library(fare_common INTERFACE)
target_compile_options(fare_common INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Wshadow)
target_compile_definitions(fare_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER)

# fare_soname(<variable> <library file>): the name that the dynamic loader
# looks the library up by, for a library opened at its first use instead of
# linked. The Debian package that holds the library joins the global property
# FARE_OPENED_PACKAGES: dpkg-shlibdeps cannot see such a library.
find_program(DPKG_QUERY dpkg-query)
function(fare_soname variable library)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    if(NOT headers MATCHES "SONAME +([^\n]+)")
        message(FATAL_ERROR "${library} names no SONAME")
    endif()
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
    file(REAL_PATH ${library} file)
    if(DPKG_QUERY)
        execute_process(COMMAND ${DPKG_QUERY} -S ${file} OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE failed)
        if(NOT failed AND owner MATCHES "^([^:]+)")
            set_property(GLOBAL APPEND PROPERTY FARE_OPENED_PACKAGES ${CMAKE_MATCH_1})
        endif()
    endif()
endfunction()
