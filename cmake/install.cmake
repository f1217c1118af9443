# Installs Skyframe as a desktop program (the program, its launcher, the example data files, the
# menu entry, the icons, the AppStream metainfo, the man page, the licence and the changelog) and
# packages it as a .deb with CPack.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)

set(SKYFRAME_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/skyframe/examples)

# The launcher finds the examples relative to itself, so the installed tree can be moved.
file(RELATIVE_PATH SKYFRAME_EXAMPLES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SKYFRAME_EXAMPLES_DIR})
configure_file(packaging/skyframe-launcher.in skyframe-launcher @ONLY)

install(TARGETS skyframe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/skyframe-launcher
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/sensordata.txt data/optidata.txt data/objdata.txt data/sensornoise.txt
              data/readme.txt
        DESTINATION ${SKYFRAME_EXAMPLES_DIR})
install(FILES resources/sky/deepsky.tsv DESTINATION ${CMAKE_INSTALL_DATADIR}/skyframe)
install(FILES packaging/skyframe.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metainfo, the man page and the changelog carry the version and the release date.
configure_file(packaging/io.github.skyframe.skyframe.metainfo.xml
               io.github.skyframe.skyframe.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.skyframe.skyframe.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/icons/skyframe.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES resources/icons/hicolor/${size}x${size}/apps/skyframe.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Whoever publishes the package names themselves here; the changelog carries the same name.
set(CPACK_PACKAGE_CONTACT "Skyframe developers <skyframe@localhost>"
    CACHE STRING "The maintainer written into the package")

# The man page (one page for both commands) and the changelog go in compressed, as Debian has it;
# -n keeps the name and time out, so that the same sources give the same package.
configure_file(packaging/skyframe.1 skyframe.1 @ONLY)
configure_file(packaging/changelog.in changelog @ONLY)
set(SKYFRAME_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/skyframe)
add_custom_command(OUTPUT skyframe.1.gz changelog.gz
    COMMAND gzip -9nc skyframe.1 > skyframe.1.gz
    COMMAND gzip -9nc changelog > changelog.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/skyframe.1 ${CMAKE_CURRENT_BINARY_DIR}/changelog
    COMMENT "Compressing the man page and the changelog")
add_custom_target(skyframe_docs ALL DEPENDS skyframe.1.gz changelog.gz)
file(CREATE_LINK skyframe.1.gz ${CMAKE_CURRENT_BINARY_DIR}/skyframe-launcher.1.gz SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/skyframe.1.gz
              ${CMAKE_CURRENT_BINARY_DIR}/skyframe-launcher.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${SKYFRAME_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyframe)
set(CPACK_PACKAGE_VENDOR "Skyframe developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian shows the description as it is written: lines under 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Skyframe is a calculator for photographing the Moon, the planets and\n"
    "deep-sky objects through a telescope. For prime focus, prime focus with a\n"
    "Barlow lens or a focal reducer, afocal photography and eyepiece projection\n"
    "it works out the system focal length and focal ratio, the fields of view\n"
    "on film and on a digital sensor, the Dawes limit, film exposures for the\n"
    "Moon and the planets, and the image size and pixel scale of an object.\n"
    "Beside it, the frame view draws the sensor, the 35 mm frame and the object\n"
    "to scale, with the mosaic of panels that a too-large object needs, and\n"
    "advises on sampling: the image scale against the seeing, the binning, the\n"
    "focal ratio for planetary imaging and the Barlow lens that gets there.\n"
    "It draws the Sun, the Moon and the planets at tonight's size and phase\n"
    "from an ephemeris (libnova), with their rising, transit and setting, and\n"
    "deep-sky objects in their real shape from the OpenNGC catalogue at the\n"
    "camera angle that needs the fewest panels, over a photograph where the\n"
    "stellarium-data package is installed.\n"
    "The camera, optics and object lists are plain text files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The package is for the architecture the compiler builds for (arm64 from a cross-build), not the
# building machine's, which CPack would take.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                OUTPUT_VARIABLE SKYFRAME_TARGET_TRIPLET OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND dpkg-architecture -qDEB_HOST_ARCH -t ${SKYFRAME_TARGET_TRIPLET}
                OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
# The libraries the program links, each once, are found by dpkg-shlibdeps (dpkg-dev), from the
# versions it was built against (libnova-0.16-0 for the sky among them); besides them it needs the
# fonts of the layout and xdg-open for the data files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, xdg-utils")
# Its photographs of nebulae, galaxies and clusters lie under the frame view's outlines.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "stellarium-data")
include(CPack)
