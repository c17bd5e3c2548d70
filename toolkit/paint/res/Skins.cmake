# The skinned themes' bitmaps, in every program that links the toolkit, like the theme classes.
zem8_add_drawn_resources(toolkit toolkit_paint_skins ${CMAKE_CURRENT_LIST_DIR}/make_skins.py
    skins "Drawing the skinned themes' bitmaps")
