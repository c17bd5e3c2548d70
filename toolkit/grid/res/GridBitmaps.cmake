# The grid's bitmaps (the property grid's view tool bar with its tip strings, the header-filter menu's
# command pictures): drawn at build time by make_grid_bitmaps.py (Python with Pillow) into the build
# tree and compiled into every program that links the grid library, since the grid windows find them
# in the program's own resources.
if(NOT ZEM8_SYSTEM_PYTHON)
    find_program(ZEM8_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
endif()
set(ZEM8_GRID_BITMAP_DIR ${CMAKE_CURRENT_BINARY_DIR}/grid_bitmaps)
add_custom_command(OUTPUT ${ZEM8_GRID_BITMAP_DIR}/grid_bitmaps.rc
    COMMAND ${ZEM8_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_grid_bitmaps.py ${ZEM8_GRID_BITMAP_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_grid_bitmaps.py
    COMMENT "Drawing the grid's bitmaps")
add_library(toolkit_grid_bitmaps OBJECT ${ZEM8_GRID_BITMAP_DIR}/grid_bitmaps.rc)
target_sources(toolkit_grid INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_grid_bitmaps>>)
