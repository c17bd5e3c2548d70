# The customize site's menus and strings and the customize dialog's templates; compiled into every program that links the toolkit, since
# the site loads them from the program's own resources.
add_library(toolkit_bars_customize_resources OBJECT ${CMAKE_CURRENT_LIST_DIR}/CustomizeSite.rc
    ${CMAKE_CURRENT_LIST_DIR}/CustomizeDialog.rc)
target_sources(toolkit INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:$<TARGET_OBJECTS:toolkit_bars_customize_resources>>)
target_include_directories(toolkit_bars_customize_resources PRIVATE ${CMAKE_SOURCE_DIR})
# The button image palette of customize mode's button context menu (bitmap 30400).
zem8_add_drawn_resources(toolkit toolkit_bars_customize_palette ${CMAKE_CURRENT_LIST_DIR}/make_button_image_palette.py
    button_image_palette "Drawing the button image palette"
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/bmp_arrays.py)
