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
target_include_directories(fare_common INTERFACE ${PROJECT_SOURCE_DIR})
