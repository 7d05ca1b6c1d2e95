# Writes a C++ source that defines a text file's bytes as a character array ending in a zero, so
# a program carries the file's contents without reading it at run time.
# Usage: cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=Identifier -DHEADER=dir/header.h
#        -P EmbedText.cmake   (HEADER declares NAME as extern const char NAME[])
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
"// Generated from ${input_name} at build time; edit that file instead.
#include \"${HEADER}\"

extern const char ${NAME}[] = {
    ${bytes}0x00};
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
