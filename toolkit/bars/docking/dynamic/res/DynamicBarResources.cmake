# The dynamic bar's state menu; compiled into every program that links the toolkit, since the bar loads
# it from the program's own resources.
add_library(toolkit_bars_dynamic_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/DynamicBarMenu.rc)
target_sources(toolkit INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_bars_dynamic_resources>>)
