# The shell dialogs' resources: templates, view menu and strings (ShellDialogs.rc) and the icon
# buttons' drawn bitmaps.
zem8_add_drawn_resources(toolkit_shell toolkit_shell_resources ${CMAKE_CURRENT_LIST_DIR}/make_shell_art.py
    shell_art "Drawing the shell dialogs' button bitmaps"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShellDialogs.rc)
