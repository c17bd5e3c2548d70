# Precompiled headers. Parsing windows.h, the framework's headers and the toolkit's base made up most
# of every compile; each layer precompiles the headers nearly all its sources include, once per holder
# target, and every other target of the same compile flags reuses the holder's.
#
# The headers are named as the sources name them (from the source root, in quotes), never by an absolute
# path, so the generated header, and with it the compiler cache's keys, are the same in every clone.
#
# CMake opens the generated header with a system-header pragma, which makes every header it includes a
# system header and silences its warnings: without it a warning in a precompiled header is printed once,
# when the holder compiles it (the precompiled_headers_warn test keeps it off).
set(CMAKE_PCH_PROLOGUE "")

# windows.h, the framework and the standard library parts nearly every source includes.
set(ZEM8_PCH_FRAMEWORK_HEADERS
    [["framework/include/afxwin.h"]] [["framework/include/afxtempl.h"]] [["framework/include/afxcmn.h"]]
    <algorithm> <functional> <map> <memory> <string> <unordered_map> <vector>)
# The toolkit's images, command icons, hooks, paint manager and page container, which nearly every
# toolkit window includes.
set(ZEM8_PCH_TOOLKIT_HEADERS ${ZEM8_PCH_FRAMEWORK_HEADERS}
    [["toolkit/core/images/VzBitmap.h"]] [["toolkit/core/commands/VzCmdIcon.h"]]
    [["toolkit/core/hooks/VzMouseCaptureSink.h"]] [["toolkit/paint/VzPaintManager.h"]]
    [["toolkit/paint/VzPmHolderBridge.h"]] [["toolkit/controls/pages/VzPageContainerWnd.h"]])
# Every test program's: the toolkit's with GoogleTest.
set(ZEM8_PCH_TEST_HEADERS ${ZEM8_PCH_TOOLKIT_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

# zem8_precompile_headers(HOLDER HEADERS...): HOLDER precompiles HEADERS for itself and the targets that
# reuse them; its generated header is listed for the precompiled_headers_warn test.
function(zem8_precompile_headers holder)
    target_precompile_headers(${holder} PRIVATE ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ZEM8_PCH_GENERATED
        ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${holder}.dir/cmake_pch.hxx)
endfunction()

# zem8_reuse_precompiled_headers(HOLDER TARGET...): each target compiles with HOLDER's precompiled headers,
# and so with HOLDER's macros, options and include folders, its own and those of what HOLDER links: gcc
# refuses a precompiled header made with a macro the source lacks, even one its headers never name.
function(zem8_reuse_precompiled_headers holder)
    foreach(target ${ARGN})
        target_precompile_headers(${target} REUSE_FROM ${holder})
        target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${holder},COMPILE_DEFINITIONS>)
        target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${holder},COMPILE_OPTIONS>)
        target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${holder},INCLUDE_DIRECTORIES>)
    endforeach()
endfunction()
