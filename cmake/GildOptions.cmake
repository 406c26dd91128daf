# Warnings and sanitizers shared by every target of the project. Targets opt in with
# gild_target_defaults(target).

add_library(gild_options INTERFACE)
target_compile_options(gild_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
                                              -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 reports false -Wrestrict warnings inside std::string at -O2 and above.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(gild_options INTERFACE -Wno-restrict)
endif()
# No source or build folder is recorded in a binary (assertion messages, debug info):
# an installed game holds no path of the machine it was built on.
target_compile_options(gild_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                                              -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
if(GILD_WERROR)
    target_compile_options(gild_options INTERFACE -Werror)
endif()
if(GILD_SANITIZE)
    # Optimised a little (-O1, as the sanitizers advise): the suite runs about 2.5 times
    # faster than at -O0 with every check in place; debug info stays for the reports.
    target_compile_options(gild_options INTERFACE -O1)
    target_compile_options(gild_options INTERFACE -fsanitize=address,undefined
                                                  -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(gild_options INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build (tools/fuzz): every target instrumented for libFuzzer, AddressSanitizer and
# UBSan; the fuzz programs link the libFuzzer driver themselves (fuzz/CMakeLists.txt).
if(GILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "GILD_FUZZ needs clang (CC=clang CXX=clang++)")
    endif()
    # -fno-sanitize=function: clang 14 cannot emit its check next to the coroutines of
    # Routine ("Cannot represent a difference across sections").
    target_compile_options(gild_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                  -fno-sanitize=function
                                                  -fno-sanitize-recover=undefined
                                                  -fno-omit-frame-pointer
                                                  -Wno-unknown-warning-option)
    target_link_options(gild_options INTERFACE -fsanitize=address,undefined)
endif()

function(gild_target_defaults target)
    target_link_libraries(${target} PRIVATE gild_options)
endfunction()
