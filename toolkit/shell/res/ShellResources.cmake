# The shell dialogs' resources: templates, view menu and strings (ShellDialogs.rc) and the icon
# buttons' bitmaps drawn at build time by make_shell_art.py (Python with Pillow). They are compiled
# into every program that links the shell library, since the dialogs find them in the program's own
# resources.
if(NOT ZEM8_SYSTEM_PYTHON)
    find_program(ZEM8_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
endif()
set(ZEM8_SHELL_ART_DIR ${CMAKE_CURRENT_BINARY_DIR}/shell_art)
add_custom_command(OUTPUT ${ZEM8_SHELL_ART_DIR}/shell_art.rc
    COMMAND ${ZEM8_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_shell_art.py ${ZEM8_SHELL_ART_DIR}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_shell_art.py
    COMMENT "Drawing the shell dialogs' button bitmaps")
add_library(toolkit_shell_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/ShellDialogs.rc ${ZEM8_SHELL_ART_DIR}/shell_art.rc)
target_include_directories(toolkit_shell_resources PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_sources(toolkit_shell INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_shell_resources>>)
