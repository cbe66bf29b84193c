# Instruments everything that follows for libFuzzer, with address and undefined-behaviour checks. Only clang has it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KALVERO_FUZZ needs clang: CC=clang-14 CXX=clang++-14 cmake -DKALVERO_FUZZ=ON ...")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
