# Writes service-worker.js from TEMPLATE into PAGE_DIR: the list of PAGE_FILES to keep, and the
# cache's version, a hash of all their bytes. PAGE_FILES is separated by commas.
string(REPLACE "," ";" PAGE_FILES "${PAGE_FILES}")
set(hashes "")
set(quoted "\"./\"")
foreach(file IN LISTS PAGE_FILES)
    file(SHA256 ${PAGE_DIR}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILE_LIST ${quoted})
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
