# Installs Skyframe as a desktop program (the program, its launcher, the example data files, the
# menu entry and the icon) and packages it as a .deb with CPack.
include(GNUInstallDirs)

set(SKYFRAME_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/skyframe/examples)

# The launcher finds the examples relative to itself, so the installed tree can be moved.
file(RELATIVE_PATH SKYFRAME_EXAMPLES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SKYFRAME_EXAMPLES_DIR})
configure_file(packaging/skyframe-launcher.in skyframe-launcher @ONLY)

install(TARGETS skyframe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/skyframe-launcher
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/sensordata.txt data/optidata.txt data/objdata.txt data/readme.txt
        DESTINATION ${SKYFRAME_EXAMPLES_DIR})
install(FILES packaging/skyframe.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/skyframe.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyframe)
set(CPACK_PACKAGE_VENDOR "Skyframe developers")
set(CPACK_PACKAGE_CONTACT "Skyframe developers <skyframe@localhost>"
    CACHE STRING "The maintainer written into the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Skyframe works out the system focal length and focal ratio, the fields of view, the Dawes "
    "limit, film exposures for the Moon and the planets, and the image size and pixel scale of "
    "an object, for five ways of coupling a camera to a telescope.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries the program links are found by dpkg-shlibdeps when it is there; the rest it
# needs at run time: the Qt widgets, the fonts of the layout, and xdg-open for the data files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), fonts-liberation, xdg-utils")
include(CPack)
