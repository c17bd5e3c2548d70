# The grid's bitmaps: the property grid's view tool bar with its tip strings and the header-filter
# menu's command pictures; and the grid's own texts (GridStrings.rc).
zem8_add_drawn_resources(toolkit toolkit_grid_bitmaps ${CMAKE_CURRENT_LIST_DIR}/make_grid_bitmaps.py
    grid_bitmaps "Drawing the grid's bitmaps"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/GridStrings.rc
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/pixel_rects.py)
