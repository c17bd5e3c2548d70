# The docking texts; compiled into every program that links the toolkit, since the frame loads the drag
# prompt from the program's own resources.
add_library(toolkit_bars_docking_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/DockingStrings.rc)
target_sources(toolkit INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_bars_docking_resources>>)
