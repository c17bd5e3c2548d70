# The icon editor's template, menus and strings (ImageEdit.rc) and the drawn tool bars, cursors and icons.
zem8_add_drawn_resources(toolkit toolkit_imageedit_resources ${CMAKE_CURRENT_LIST_DIR}/make_imageedit_art.py
    imageedit_art "Drawing the image editor's tool bars, cursors and icons"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImageEdit.rc
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/cursor_file.py ${CMAKE_SOURCE_DIR}/tools/glyphs/icon_resources.py)
