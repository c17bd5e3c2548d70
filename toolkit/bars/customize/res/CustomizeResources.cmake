# The customize site's menus and strings and the customize dialog's templates; compiled into every program that links the toolkit, since
# the site loads them from the program's own resources.
add_library(toolkit_bars_customize_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/CustomizeSite.rc
    ${CMAKE_CURRENT_LIST_DIR}/CustomizeDialog.rc)
target_sources(toolkit INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_bars_customize_resources>>)
target_include_directories(toolkit_bars_customize_resources PRIVATE ${CMAKE_SOURCE_DIR})
