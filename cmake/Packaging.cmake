# Installing the executable, and the Debian package built by `make deb`. The desktop entry, the
# icons and the manual page are installed by data/. dpkg-shlibdeps works out the package's
# dependencies from the shared libraries the executable links.
include(GNUInstallDirs)
if(TARGET cursor-editor)
    install(TARGETS cursor-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # A stripped install (cmake --install --strip, and the package) also drops the sections that
    # only the tools that built the program read, as dh_strip does.
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/cursor-editor\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()

# The package's documentation: the copyright file made from LICENSE, and the changelog, whose
# latest entry names the version (it must be the project's) and the maintainer.
set(PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/rasterkin-cursor-editor)
set(CHANGELOG ${PROJECT_SOURCE_DIR}/data/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CHANGELOG})
file(STRINGS ${CHANGELOG} changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^rasterkin-cursor-editor \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "data/changelog: the latest entry is not version ${PROJECT_VERSION}")
endif()
file(STRINGS ${CHANGELOG} changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- ([^>]*>).*" "\\1" CHANGELOG_MAINTAINER "${changelog_trailer}")

set(DEBIAN_COPYRIGHT ${CMAKE_BINARY_DIR}/doc/copyright)
add_custom_command(
    OUTPUT ${DEBIAN_COPYRIGHT}
    COMMAND ${CMAKE_COMMAND} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DOUTPUT=${DEBIAN_COPYRIGHT}
            -P ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
    COMMENT "Writing the Debian copyright file from LICENSE")
set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
    OUTPUT ${CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND gzip -9 -n -c ${CHANGELOG} > ${CHANGELOG_GZ}
    DEPENDS ${CHANGELOG}
    COMMENT "Compressing the changelog")
add_custom_target(package_docs ALL DEPENDS ${DEBIAN_COPYRIGHT} ${CHANGELOG_GZ})
install(FILES ${DEBIAN_COPYRIGHT} ${CHANGELOG_GZ} DESTINATION ${PACKAGE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rasterkin-cursor-editor)
set(CPACK_PACKAGE_VENDOR "Rasterkin")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor for 16x16 mouse-pointer shapes")
# Lines of at most 72 characters, for the package tools' 80-column screens.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Rasterkin Cursor Editor 1.00 paints a mouse-pointer shape cell by cell
on an enlarged grid in black, white, transparent or inverting pixels,
shows it at life size, tries it out as the live pointer, and saves its
32 mask words (the mouse driver's screen mask and cursor mask) as a
short Pascal, C, Fortran or BASIC source file for one's own graphics
program. It was made for MS-DOS on an EGA display; this build shows the
same 320x200 16-colour screen in a window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHANGELOG_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# A reproducible package, as Debian's reproducible builds make them: cpack dates every file in it
# by SOURCE_DATE_EPOCH, which the time of the last commit gives where the builder sets none.
set(PACKAGE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(PACKAGE_SOURCE_DATE_EPOCH STREQUAL "")
    execute_process(
        COMMAND git log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE PACKAGE_SOURCE_DATE_EPOCH
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE git_result
        ERROR_QUIET)
    if(NOT git_result EQUAL 0)
        # Not a checkout: the changelog's date stands in.
        file(TIMESTAMP ${CHANGELOG} PACKAGE_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackDates.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
    "    set(ENV{SOURCE_DATE_EPOCH} ${PACKAGE_SOURCE_DATE_EPOCH})\n"
    "endif()\n")
include(CPack)
