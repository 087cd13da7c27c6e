# SPDX-License-Identifier: GPL-3.0-or-later
# fare_headers(<target> <folder> [LISTED]): the include directory that lets
# <target> write #include "<folder>/file.h" and reach no other folder. It is
# a folder of the build tree holding <folder> as a symbolic link to the
# source folder; a library passes it on to what links it, a program or module
# keeps it. So a library sees its own headers and those of the libraries it
# links, and an #include that reaches past them fails to compile. The source
# root is on no library's include path (tests, benchmarks and fuzzers have it).
#
# LISTED is for a folder that several targets share (sound/, app/,
# tools/faretool/): there <folder> is a real folder with a link for each
# header among the target's sources, so that each target sees its own.
function(fare_headers target folder)
    cmake_parse_arguments(PARSE_ARGV 2 ARG LISTED "" "")
    set(root ${CMAKE_BINARY_DIR}/headers/${target})
    file(REMOVE_RECURSE ${root})
    if(ARG_LISTED)
        file(MAKE_DIRECTORY ${root}/${folder})
        # Once the folder's CMakeLists.txt has added every source.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL _fare_link_listed_headers ${target} ${root}/${folder})")
    else()
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|MODULE_LIBRARY)$")
        target_include_directories(${target} PRIVATE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

function(_fare_link_listed_headers target links)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.h$")
    foreach(header IN LISTS sources)
        cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
        cmake_path(GET header FILENAME name)
        file(CREATE_LINK ${header} ${links}/${name} SYMBOLIC)
    endforeach()
endfunction()
