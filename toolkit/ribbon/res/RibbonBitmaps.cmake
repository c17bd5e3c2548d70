# The ribbon bar's resources: its context menu and texts (Ribbon.rc) and the file menu's drawn icons.
zem8_add_drawn_resources(toolkit toolkit_ribbon_bitmaps ${CMAKE_CURRENT_LIST_DIR}/make_ribbon_bitmaps.py
    ribbon_bitmaps "Drawing the ribbon's bitmaps"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Ribbon.rc
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/pixel_rects.py)
