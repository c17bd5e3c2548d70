# The colour dialog's resources: template and strings (ColorDialog.rc) and its drawn icon.
zem8_add_drawn_resources(toolkit toolkit_color_resources ${CMAKE_CURRENT_LIST_DIR}/make_color_icon.py
    color_icon "Drawing the colour dialog's icon"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ColorDialog.rc
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/icon_resources.py)
