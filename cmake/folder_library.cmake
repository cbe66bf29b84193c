# folder_library(<target> [SOURCES <file>...] [USES <library>...])
#
# Makes the current folder a library. Its headers are included by their path ("config/reader.h"), but only by targets
# that use the library: each folder has an include root of its own, holding one link to it. An include that goes
# against the dependency arrows therefore does not compile.
function(folder_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")

    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "^(src|tests)/" "" folder "${folder}")
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)

    if(arg_SOURCES)
        add_library(${target} STATIC ${arg_SOURCES})
        set(scope PUBLIC)
    else()
        add_library(${target} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} "${root}")
    target_link_libraries(${target} ${scope} ${arg_USES})
endfunction()
