# The skinned themes' bitmaps: drawn at build time by make_skins.py (Python with Pillow) into the build
# tree and compiled into every program that links the paint library, like the theme classes, since the
# themes find them in the program's own resources.
find_program(ZEM8_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ZEM8_SYSTEM_PYTHON)
    find_program(ZEM8_SYSTEM_PYTHON NAMES python3 REQUIRED)
endif()
set(ZEM8_SKIN_DIR ${CMAKE_CURRENT_BINARY_DIR}/skins)
add_custom_command(OUTPUT ${ZEM8_SKIN_DIR}/skins.rc
    COMMAND ${ZEM8_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_skins.py ${ZEM8_SKIN_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_skins.py
    COMMENT "Drawing the skinned themes' bitmaps")
add_library(toolkit_paint_skins OBJECT ${ZEM8_SKIN_DIR}/skins.rc)
target_sources(toolkit_paint INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_paint_skins>>)
