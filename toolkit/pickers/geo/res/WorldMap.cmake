# The world map's pictures: the map and its time-zone index image, in two sizes.
zem8_add_drawn_resources(toolkit toolkit_pickers_world_map ${CMAKE_CURRENT_LIST_DIR}/make_world_map.py
    world_map "Drawing the world map")
