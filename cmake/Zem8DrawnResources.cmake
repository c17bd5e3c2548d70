# Bitmaps a library draws at build time: a Python script (with Pillow) writes NAME/NAME.rc and its
# pictures into the build tree, and the compiled resources go into every program that links the
# library, since its windows find them in the program's own resources.
find_program(ZEM8_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ZEM8_SYSTEM_PYTHON)
    find_program(ZEM8_SYSTEM_PYTHON NAMES python3 REQUIRED)
endif()

# zem8_add_drawn_resources(LIBRARY OBJECT_LIBRARY SCRIPT NAME COMMENT [SOURCES rc...] [DEPENDS py...])
# SOURCES: hand-written .rc files compiled alongside; they include headers by path from the source root.
# DEPENDS: the shared Python modules the script imports (tools/glyphs).
function(zem8_add_drawn_resources library object_library script name comment)
    cmake_parse_arguments(PARSE_ARGV 5 arg "" "" "SOURCES;DEPENDS")
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${dir}/${name}.rc
        COMMAND ${ZEM8_SYSTEM_PYTHON} ${script} ${dir}
        # Most drawing scripts write their resource script through the shared helper.
        DEPENDS ${script} ${CMAKE_SOURCE_DIR}/tools/glyphs/resource_script.py ${arg_DEPENDS}
        COMMENT "${comment}")
    add_library(${object_library} OBJECT ${arg_SOURCES} ${dir}/${name}.rc)
    target_include_directories(${object_library} PRIVATE ${CMAKE_SOURCE_DIR})
    target_sources(${library} INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:${object_library}>>)
endfunction()
