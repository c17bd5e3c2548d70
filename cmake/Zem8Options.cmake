# Compiler settings shared by every target: Unicode Win32, static runtime, warnings on.
# windows.h is most of every translation unit's compile time: it comes without the OLE, shell,
# common-dialog, sound and socket headers, and each source includes those it uses.
add_library(zem8_options INTERFACE)
# The project's one include root: every project header is included by its path from the source root
# ("toolkit/bars/commandbars/VzBarButton.h"), so a name tells where the header lives.
target_include_directories(zem8_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(zem8_options INTERFACE UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601
    _WIN32_IE=0x0800 NOMINMAX WIN32_LEAN_AND_MEAN)
target_compile_options(zem8_options INTERFACE -Wall -Wextra -Wno-unused-parameter
    -Wno-missing-field-initializers -Wno-cast-function-type
    # A class object passed through "..." (a CString to a printf-style call) is never what the callee reads.
    -Werror=conditionally-supported)
target_link_options(zem8_options INTERFACE -static -static-libgcc -static-libstdc++)

# Every executable's sections start on page boundaries in the file, as they do in memory: Wine maps
# such an image's sections straight from the file, and reads and copies every section of any other
# image at each start (debug sections included, most of a test program).
string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--file-alignment=0x1000")

# The 32-bit product does its floating-point maths in SSE2 doubles, as the 64-bit one does: x87's
# 80-bit intermediates turned truncated products such as 128/255.0 * 255 into 127. Every compiled
# source takes it, the third-party ones included, so the whole program rounds alike.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    add_compile_options(-msse2 -mfpmath=sse)
endif()

# zem8_add_test(NAME [SHARDS N] SOURCES... LIBS ...): one test executable run under Wine, as one ctest
# entry or, with SHARDS, as N entries NAME_1ofN... that each run a share of its tests (GoogleTest's
# sharding), side by side: a long window-test program then neither holds up the end of the run nor
# comes near its time limit on a loaded machine. The functions below take NAME for all its entries.
function(zem8_add_test name)
    cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} zem8_gtest_main zem8_options)
    zem8_reuse_precompiled_headers(zem8_gtest_main ${name})
    if(ARG_SHARDS)
        set(entries)
        foreach(shard RANGE 1 ${ARG_SHARDS})
            set(entry ${name}_${shard}of${ARG_SHARDS})
            add_test(NAME ${entry} COMMAND ${name})
            math(EXPR index "${shard} - 1")
            set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT
                GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${index})
            list(APPEND entries ${entry})
        endforeach()
        set_property(GLOBAL PROPERTY zem8_entries_of_${name} ${entries})
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(entries ${name})
    endif()
    set_tests_properties(${entries} PROPERTIES TIMEOUT 600)
    foreach(entry ${entries})
        zem8_test_environment(${entry})
    endforeach()
endfunction()

# zem8_test_entries(OUT NAMES...): the ctest entries of test programs and script tests.
function(zem8_test_entries out)
    set(entries)
    foreach(name ${ARGN})
        get_property(shards GLOBAL PROPERTY zem8_entries_of_${name})
        if(shards)
            list(APPEND entries ${shards})
        else()
            list(APPEND entries ${name})
        endif()
    endforeach()
    set(${out} ${entries} PARENT_SCOPE)
endfunction()

# Tests find the trees through the environment (tests/TestPaths.h), never through compiled-in paths,
# which would differ between clones and defeat the shared compiler cache.
function(zem8_test_environment name)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
        ZEM8_SOURCE_DIR=${CMAKE_SOURCE_DIR} ZEM8_BINARY_DIR=${CMAKE_BINARY_DIR})
endfunction()

# zem8_desktop_tests(NAMES...): tests that take the keyboard focus, send real input or read the screen.
# Each runs on a desktop of its own for its whole run (a display and a Wine prefix, handed out by CTest
# from the session's desktops.json, see tools/wine-session.sh), so they run side by side without
# stealing each other's focus. A script test must start through tools/desktop-run.sh itself; test
# programs do through the emulator.
function(zem8_desktop_tests)
    zem8_test_entries(entries ${ARGN})
    set_tests_properties(${entries} PROPERTIES RESOURCE_GROUPS desktops:1)
    foreach(name ${entries})
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ZEM8_DESKTOP_TEST=1)
    endforeach()
endfunction()

# zem8_twin_without_visual_styles(NAME): the test program NAME once more as NAME_classic, with visual
# styles kept off its controls (tests/test_main.cpp), so the tests of both looks run. On its own
# desktop like NAME, if NAME has one.
function(zem8_twin_without_visual_styles name)
    add_test(NAME ${name}_classic COMMAND ${name})
    get_test_property(${name} TIMEOUT timeout)
    set_tests_properties(${name}_classic PROPERTIES TIMEOUT ${timeout})
    zem8_test_environment(${name}_classic)
    set_property(TEST ${name}_classic APPEND PROPERTY ENVIRONMENT ZEM8_VISUAL_STYLES=off)
    get_test_property(${name} RESOURCE_GROUPS groups)
    if(groups)
        zem8_desktop_tests(${name}_classic)
    endif()
endfunction()

# zem8_long_test(NAME SECONDS): a test (each entry of a sharded one) that takes about SECONDS here. CTest starts the longest tests
# first only when it knows their times, which a fresh tree doesn't yet: without this they could start
# last and hold up the end of the whole run.
function(zem8_long_test name seconds)
    zem8_test_entries(entries ${name})
    set_tests_properties(${entries} PROPERTIES COST ${seconds})
endfunction()
