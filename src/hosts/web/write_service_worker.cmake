# Writes service-worker.js from TEMPLATE into PAGE_DIR: the list of PAGE_FILES to keep, each with
# the SHA-256 of its bytes, and the cache's version, a hash of them all. PAGE_FILES is separated
# by commas; the first is also kept as "./", the page's own address.
string(REPLACE "," ";" PAGE_FILES "${PAGE_FILES}")
set(hashes "")
set(listed "")
foreach(file IN LISTS PAGE_FILES)
    file(SHA256 ${PAGE_DIR}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    if(listed STREQUAL "")
        string(APPEND listed "[\"./\", \"${hash}\"]")
    endif()
    string(APPEND listed ",\n  [\"${file}\", \"${hash}\"]")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILE_LIST "\n  ${listed},\n")
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
