# The tab strip's bitmaps: drawn at build time by make_tab_glyphs.py (Python with Pillow) into the build
# tree and compiled into every program that links the bars library, since the tab windows find them in
# the program's own resources.
if(NOT ZEM8_SYSTEM_PYTHON)
    find_program(ZEM8_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
endif()
set(ZEM8_TAB_GLYPH_DIR ${CMAKE_CURRENT_BINARY_DIR}/tab_glyphs)
add_custom_command(OUTPUT ${ZEM8_TAB_GLYPH_DIR}/tab_glyphs.rc
    COMMAND ${ZEM8_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_tab_glyphs.py ${ZEM8_TAB_GLYPH_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_tab_glyphs.py
    COMMENT "Drawing the tab strip's bitmaps")
add_library(toolkit_bars_tab_glyphs OBJECT ${ZEM8_TAB_GLYPH_DIR}/tab_glyphs.rc)
target_sources(toolkit_bars INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_bars_tab_glyphs>>)
