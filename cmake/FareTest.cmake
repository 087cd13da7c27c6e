# SPDX-License-Identifier: GPL-3.0-or-later
# Every test runs headless on Qt's offscreen platform (it has fonts, unlike
# `minimal`) with a private runtime folder, so no test needs a display.
set(FARE_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${FARE_TEST_RUNTIME_DIR})
file(CHMOD ${FARE_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# fare_add_test(<name> SOURCES <files...> LIBS <targets...>)
function(fare_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE fare_common Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${FARE_TEST_RUNTIME_DIR};SDL_AUDIODRIVER=dummy"
        TIMEOUT 300)
endfunction()
