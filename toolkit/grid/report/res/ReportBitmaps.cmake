# The report grid's resources: the header context menu and texts (ReportGrid.rc) and its drawn bitmaps,
# the shared header background and the context menu's command icons.
zem8_add_drawn_resources(toolkit toolkit_report_bitmaps ${CMAKE_CURRENT_LIST_DIR}/make_report_bitmaps.py
    report_bitmaps "Drawing the report grid's bitmaps"
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReportGrid.rc
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/pixel_rects.py)
