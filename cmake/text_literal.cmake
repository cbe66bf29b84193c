# text_literal(<target> <file>)
#
# Lets the sources of the target have a text file of the current folder as a string literal: #include "<file>.inc"
function(text_literal target file)
    file(READ "${file}" text)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/literals")
    file(CONFIGURE OUTPUT "${folder}/${file}.inc" CONTENT "R\"text(@text@)text\"\n" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    target_include_directories(${target} PRIVATE "${folder}")
endfunction()
