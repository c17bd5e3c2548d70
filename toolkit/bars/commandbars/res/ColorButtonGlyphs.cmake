# The colour button's glyph bitmaps, in every program that links the toolkit.
zem8_add_drawn_resources(toolkit toolkit_bars_color_button_glyphs ${CMAKE_CURRENT_LIST_DIR}/make_color_button_glyphs.py
    color_button_glyphs "Drawing the colour button's glyphs"
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/bmp_arrays.py)
