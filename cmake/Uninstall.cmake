# Removes the files an install wrote, as listed in its manifest, and the package's own
# documentation directory once empty. Directories shared with other programs (bin/, the icon
# theme's, the manual's) stay.
# Usage: cmake -DMANIFEST=BUILD_DIR/install_manifest.txt -P Uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "${MANIFEST} does not exist: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(file IN LISTS installed)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
    endif()
    get_filename_component(dir "${file}" DIRECTORY)
    get_filename_component(dir_name "${dir}" NAME)
    if(dir_name STREQUAL "rasterkin-cursor-editor" AND IS_DIRECTORY "${dir}")
        file(GLOB left "${dir}/*")
        if(NOT left)
            file(REMOVE_RECURSE "${dir}")
        endif()
    endif()
endforeach()
