# The colour menu's texts; compiled into every program that links the toolkit, since the menu loads
# them from the program's own resources.
add_library(toolkit_menus_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/MenuStrings.rc)
target_sources(toolkit INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_menus_resources>>)
