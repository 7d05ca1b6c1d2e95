# Writes the Debian copyright file, in the machine-readable format, from the project's LICENSE:
# the holder from its copyright line, and the permission text after it as the Expat licence.
# Usage: cmake -DLICENSE=FILE -DOUTPUT=FILE -P DebianCopyright.cmake
file(READ "${LICENSE}" text)
if(NOT text MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "${LICENSE}: no line \"Copyright (c) YEAR HOLDER\" followed by the terms")
endif()
set(holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" terms)
# Continuation lines start with a blank; an empty line is written as a lone full stop.
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE "${OUTPUT}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Rasterkin Cursor Editor

Files: *
Copyright: ${holder}
License: Expat
 ${terms}
")
