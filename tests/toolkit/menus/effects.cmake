# Shadow and menu-sound tests; the shadow window pictures are written as PNGs with the window-test helpers.
file(GLOB toolkit_menu_effects_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/effects/*_test.cpp)
zem8_add_test(toolkit_menu_effects_tests SOURCES ${toolkit_menu_effects_test_sources} LIBS toolkit_menus_effects)
if(NOT TARGET zem8_window_test_support)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_BINARY_DIR}/tests/support)
endif()
target_link_libraries(toolkit_menu_effects_tests PRIVATE zem8_window_test_support)
# The paint tests' memory-DC surface.
target_include_directories(toolkit_menu_effects_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/toolkit/paint)
