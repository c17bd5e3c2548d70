# The tab strip's bitmaps.
zem8_add_drawn_resources(toolkit toolkit_bars_tab_glyphs ${CMAKE_CURRENT_LIST_DIR}/make_tab_glyphs.py
    tab_glyphs "Drawing the tab strip's bitmaps")
