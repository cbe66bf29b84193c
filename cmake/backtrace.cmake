# libbacktrace comes with GCC and lives in GCC's private folder, where other compilers and clang-tidy do not look.
find_library(BACKTRACE_LIBRARY backtrace HINTS ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES} REQUIRED)
get_filename_component(gcc_folder "${BACKTRACE_LIBRARY}" DIRECTORY)

add_library(gcc::backtrace STATIC IMPORTED)
set_target_properties(gcc::backtrace PROPERTIES
    IMPORTED_LOCATION "${BACKTRACE_LIBRARY}"
    INTERFACE_COMPILE_OPTIONS "-idirafter${gcc_folder}/include")
