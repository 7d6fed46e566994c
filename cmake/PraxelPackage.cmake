# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the two programs and makes the Debian package: cpack -G DEB in the build folder.
# Included last, so that every target the project defines is known here.
include(GNUInstallDirs)

foreach(program IN ITEMS praxel praxel_plain)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

set(CPACK_PACKAGE_NAME praxel) # Debian names allow no underscore
set(CPACK_PACKAGE_VENDOR "praxel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "continuous compounding practice: accrued sum and growth graph")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # praxel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "praxel maintainers <maintainers@praxel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary first and indents the rest as Debian's extended description.
set(CPACK_PACKAGE_DESCRIPTION
    "A small teaching program for continuous compounding. The learner types a loan
amount, a continuous rate (force of interest) and a term, and gets the accrued
sum p*e^(del*n) in single precision; a second task draws the growth of the sum
as a graph.

Two programs with the same window: praxel (colour theme) and praxel_plain
(plain theme).")
# dpkg-shlibdeps finds the libraries the programs link. It cannot see what Qt loads at run time:
# the SVG icon engine and image plugin (libqsvgicon.so, libqsvg.so in libqt6svg6) and the Russian
# strings of Qt's own dialogs (qtbase_ru.qm in qt6-translations-l10n), nor the font the window is
# laid out with (Liberation Sans, whose metrics fit every caption). The xcb platform plugin comes
# with libqt6gui6, which the computed dependencies already hold.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, fonts-liberation2 | fonts-liberation")
# qt6-wayland lets the programs run natively on a Wayland desktop; without it Qt goes through
# XWayland with the xcb plugin.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
