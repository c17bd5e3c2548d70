# Windows libraries the program needs only after its main window shows, or only for some commands (the
# meter link's ports and sockets, the update check, sound, printing, drag and drop): they are loaded at
# their first call instead of at start. Wine loads and initialises every imported library before the
# program's first line runs; these ones cost about 60 ms of each start at load 10.
# zem8_delay_import(NAME) defines the target zem8_delay_NAME, linked in place of NAME: a delay-import
# library made when CMake runs from the toolchain's import library of that name (the linker resolves
# each call through the runtime's delay-load helper).
set(ZEM8_DELAY_IMPORT_DIR ${CMAKE_BINARY_DIR}/delay_imports)
file(MAKE_DIRECTORY ${ZEM8_DELAY_IMPORT_DIR})

function(zem8_delay_import name)
    find_library(ZEM8_IMPORT_LIBRARY_${name} ${name} REQUIRED)
    set(import_library ${ZEM8_IMPORT_LIBRARY_${name}})
    set(delay_library ${ZEM8_DELAY_IMPORT_DIR}/libzem8_delay_${name}.a)
    # The import library names each function twice: its call thunk NAME and its import pointer __imp_NAME
    # (32-bit: _NAME@ARGUMENT_BYTES, whose decoration the definition file keeps and dlltool's --kill-at
    # drops from the imported name). Each of these DLLs is named as its import library.
    execute_process(COMMAND ${CMAKE_NM} -g ${import_library} OUTPUT_VARIABLE symbols
        COMMAND_ERROR_IS_FATAL ANY)
    # 32-bit C names carry a leading underscore.
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
        set(underscore_length 1)
    else()
        set(underscore_length 0)
    endif()
    # Functions only, those with a call thunk beside their import pointer: data cannot be delay-loaded.
    string(REGEX MATCHALL "[0-9a-f]+ T [^\n]+" thunks "${symbols}")
    list(TRANSFORM thunks REPLACE "^[0-9a-f]+ T " "")
    string(REGEX MATCHALL "[0-9a-f]+ I __imp_[^\n]+" pointers "${symbols}")
    list(TRANSFORM pointers REPLACE "^[0-9a-f]+ I __imp_" "")
    set(definitions "LIBRARY ${name}.dll\nEXPORTS\n")
    foreach(thunk IN LISTS thunks)
        if(thunk IN_LIST pointers)
            string(SUBSTRING "${thunk}" ${underscore_length} -1 function)
            string(APPEND definitions "${function}\n")
        endif()
    endforeach()
    # Made again only when its functions change: a new library relinks every program.
    set(definition_file ${ZEM8_DELAY_IMPORT_DIR}/${name}.def)
    file(WRITE ${definition_file}.new "${definitions}")
    configure_file(${definition_file}.new ${definition_file} COPYONLY)
    if(NOT EXISTS ${delay_library} OR ${definition_file} IS_NEWER_THAN ${delay_library})
        execute_process(COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${definition_file} --dllname ${name}.dll
            --output-delaylib ${delay_library} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    add_library(zem8_delay_${name} STATIC IMPORTED GLOBAL)
    set_target_properties(zem8_delay_${name} PROPERTIES IMPORTED_LOCATION ${delay_library})
endfunction()

# Only libraries whose functions take no floating-point arguments: the 64-bit call thunk dlltool makes
# keeps the integer argument registers across the loading but not the XMM ones (OLEAUT32's date
# conversions, delay-loaded, computed from garbage on their first call).
foreach(name wininet setupapi hid ws2_32 winmm rpcrt4 comdlg32 ole32)
    zem8_delay_import(${name})
endforeach()
