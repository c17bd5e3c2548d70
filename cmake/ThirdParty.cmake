# GoogleTest from Debian's sources and TinyXML from Debian's source package, both compiled
# with the cross toolchain (tools/install-deps.sh puts them in place).
set(ZEM8_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(ZEM8_TINYXML_SOURCE ${CMAKE_SOURCE_DIR}/build/_deps/tinyxml CACHE PATH "TinyXML sources")

if(ZEM8_TESTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${ZEM8_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/_deps/googletest-build EXCLUDE_FROM_ALL)
    add_library(zem8_gtest_main STATIC ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
    target_link_libraries(zem8_gtest_main PUBLIC gmock gtest zem8_options)
    # Every test program's precompiled headers (zem8_add_test).
    zem8_precompile_headers(zem8_gtest_main ${ZEM8_PCH_TEST_HEADERS})
    # The standard library's char_traits.h turns these three warnings off around its string copies, whose
    # inlined wmemcpy they flag wrongly (a std::wstring made from a short literal), but gcc 12 keeps no
    # "#pragma GCC diagnostic" in a precompiled header: the tests, which make such strings by the hundred,
    # would print them. Passed on to every test program with the header (zem8_reuse_precompiled_headers).
    target_compile_options(zem8_gtest_main PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(NOT EXISTS ${ZEM8_TINYXML_SOURCE}/tinyxml.h)
    message(FATAL_ERROR "TinyXML sources missing in ${ZEM8_TINYXML_SOURCE}: run tools/install-deps.sh")
endif()
add_library(tinyxml STATIC
    ${ZEM8_TINYXML_SOURCE}/tinyxml.cpp
    ${ZEM8_TINYXML_SOURCE}/tinyxmlerror.cpp
    ${ZEM8_TINYXML_SOURCE}/tinyxmlparser.cpp)
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
target_include_directories(tinyxml SYSTEM PUBLIC ${ZEM8_TINYXML_SOURCE})
target_compile_options(tinyxml PRIVATE -w)

find_library(ZEM8_GCRYPT NAMES libgcrypt.a REQUIRED)
find_library(ZEM8_GPG_ERROR NAMES libgpg-error.a REQUIRED)
# Imported targets, so that the link line orders the socket library after the error library that calls it.
add_library(gpg_error_static STATIC IMPORTED)
set_target_properties(gpg_error_static PROPERTIES IMPORTED_LOCATION ${ZEM8_GPG_ERROR}
    INTERFACE_LINK_LIBRARIES zem8_delay_ws2_32)
add_library(gcrypt_static STATIC IMPORTED)
set_target_properties(gcrypt_static PROPERTIES IMPORTED_LOCATION ${ZEM8_GCRYPT}
    INTERFACE_LINK_LIBRARIES gpg_error_static)
