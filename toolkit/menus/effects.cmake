# Effects the pop-up menus and tips share: drop shadows (painted into a DC or shown by a layered
# window) and the menu sound player.
file(GLOB_RECURSE toolkit_menus_effects_sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/shadows/*.cpp ${CMAKE_CURRENT_LIST_DIR}/sound/*.cpp)
add_library(toolkit_menus_effects STATIC ${toolkit_menus_effects_sources})
target_include_directories(toolkit_menus_effects PUBLIC
    ${CMAKE_CURRENT_LIST_DIR}/shadows ${CMAKE_CURRENT_LIST_DIR}/sound)
target_link_libraries(toolkit_menus_effects PUBLIC toolkit_paint framework winmm)
