# Installing the executable, and the Debian package built by `make deb`. The desktop entry, the
# icons and the manual page are installed by data/. dpkg-shlibdeps works out the package's
# dependencies from the shared libraries the executable links.
include(GNUInstallDirs)
if(TARGET cursor-editor)
    install(TARGETS cursor-editor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rasterkin-cursor-editor)
set(CPACK_PACKAGE_VENDOR "Rasterkin")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor for 16x16 mouse-pointer shapes")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Rasterkin Cursor Editor 1.00 paints a mouse-pointer shape cell by cell on an
enlarged grid in black, white, transparent or inverting pixels, shows it at life
size, tries it out as the live pointer, and saves its 32 mask words (the mouse
driver's screen mask and cursor mask) as a short Pascal, C, Fortran or BASIC
source file for one's own graphics program. It was made for MS-DOS on an EGA
display; this build shows the same 320x200 16-colour screen in a window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Rasterkin Cursor Editor maintainers <maintainers@users.noreply.c-seed-1483c5da.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
