# The formula grid's drawn resources: the name list's icons and the grid's cursors.
zem8_add_drawn_resources(toolkit_formula toolkit_formula_art ${CMAKE_CURRENT_LIST_DIR}/make_formula_art.py
    formula_art "Drawing the formula grid's icons and cursors"
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/glyphs/cursor_file.py)
