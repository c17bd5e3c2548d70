# The skinned themes' bitmaps and every theme's display name (ThemeNames.rc), in every program that
# links the toolkit, like the theme classes.
zem8_add_drawn_resources(toolkit toolkit_paint_skins ${CMAKE_CURRENT_LIST_DIR}/make_skins.py
    skins "Drawing the skinned themes' bitmaps"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ThemeNames.rc)
