# Unity batches. Even with precompiled headers most of a small source's compile is loading the header
# (a hundred megabytes or more) and instantiating the same inline code again; compiling a folder's
# sources a few at a time as one translation unit pays that once per batch.
#
# Each batch is a source in the build tree that includes its members by their paths from the source
# root, never by an absolute path, so a clone in another folder makes the same batch and hits the
# compiler cache. Batches never span folders: a new file reshuffles only its own folder's batches.
# Sources that define the same file-local name go to different batches (tools/unity_batches.py). A
# source with properties of its own (its own options, no precompiled header) stays alone.
#
# ZEM8_UNITY_BATCH_SIZE 1 compiles every source alone, as when looking for a file-local name that
# two sources of a batch both define.
set(ZEM8_UNITY_BATCH_SIZE 8 CACHE STRING "Sources compiled together as one translation unit (1: none)")

# Properties that make a source unfit to share a translation unit with others.
set(ZEM8_UNITY_OWN_PROPERTIES SKIP_PRECOMPILE_HEADERS COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
    INCLUDE_DIRECTORIES GENERATED OBJECT_DEPENDS)

# zem8_unity_source_fits(OUT TARGET_DIR SOURCE): true if SOURCE (absolute) is one of the project's own C++
# sources and carries none of the properties above in TARGET_DIR, whose targets compile it.
function(zem8_unity_source_fits out target_dir source)
    set(${out} FALSE PARENT_SCOPE)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(NOT source MATCHES "\\.cpp$" OR relative MATCHES "^(\\.\\./|build/)")
        return()
    endif()
    foreach(property ${ZEM8_UNITY_OWN_PROPERTIES})
        get_source_file_property(value ${source} DIRECTORY ${target_dir} ${property})
        if(value)
            return()
        endif()
    endforeach()
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# zem8_unity_collect(TARGET): appends TARGET's fitting sources to the manifest for tools/unity_batches.py,
# and remembers the sources it keeps as they are.
function(zem8_unity_collect target)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        return()
    endif()
    get_target_property(target_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(kept)
    set(batched)
    foreach(source ${sources})
        if(NOT source MATCHES "\\$<" AND NOT IS_ABSOLUTE ${source})
            set(source ${target_dir}/${source})
        endif()
        set(fits FALSE)
        if(NOT source MATCHES "\\$<")
            zem8_unity_source_fits(fits ${target_dir} ${source})
        endif()
        if(fits)
            list(APPEND batched ${source})
        else()
            list(APPEND kept ${source})
        endif()
    endforeach()
    list(LENGTH batched count)
    if(count LESS 2)
        return()
    endif()
    set_property(TARGET ${target} PROPERTY ZEM8_UNITY_KEPT ${kept})
    set_property(GLOBAL APPEND_STRING PROPERTY ZEM8_UNITY_MANIFEST "${target}\t${batched}\n")
endfunction()

# zem8_unity_targets(OUT DIRECTORY): every target made in DIRECTORY and the folders below it.
function(zem8_unity_targets out directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(folder ${folders})
        zem8_unity_targets(below ${folder})
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# zem8_unity_batches(DIRECTORY): every target below DIRECTORY compiles its fitting sources in batches
# (tools/unity_batches.py groups them and writes the batch sources, each only when it changes, so a new
# configure run recompiles nothing).
function(zem8_unity_batches directory)
    if(ZEM8_UNITY_BATCH_SIZE LESS 2)
        return()
    endif()
    zem8_unity_targets(targets ${directory})
    foreach(target ${targets})
        zem8_unity_collect(${target})
    endforeach()
    get_property(manifest GLOBAL PROPERTY ZEM8_UNITY_MANIFEST)
    set(folder ${CMAKE_BINARY_DIR}/unity)
    file(WRITE ${folder}/manifest.txt "${manifest}")
    execute_process(COMMAND ${ZEM8_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/unity_batches.py ${CMAKE_SOURCE_DIR}
        ${ZEM8_UNITY_BATCH_SIZE} ${folder} ${folder}/manifest.txt ${folder}/batches.txt
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "tools/unity_batches.py failed")
    endif()
    # The grouping is made here, when CMake runs (it runs again when a source is added or removed, or
    # the grouping script changes): a clashing name added to a source later is reported as a
    # redefinition until then.
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/tools/unity_batches.py)
    file(STRINGS ${folder}/batches.txt lines)
    foreach(line ${lines})
        string(REGEX MATCH "^[^\t]+" target "${line}")
        string(REGEX REPLACE "^[^\t]+\t" "" entries "${line}")
        get_target_property(kept ${target} ZEM8_UNITY_KEPT)
        if(NOT kept)
            set(kept)
        endif()
        set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${entries})
        # A member is no main file to gcc, which takes a class derived from a file-local one in it for
        # one in a header, shared with other files.
        get_target_property(target_dir ${target} SOURCE_DIR)
        list(FILTER entries INCLUDE REGEX "^${folder}/")
        set_property(SOURCE ${entries} DIRECTORY ${target_dir} APPEND PROPERTY COMPILE_OPTIONS
            -Wno-subobject-linkage)
    endforeach()
endfunction()
