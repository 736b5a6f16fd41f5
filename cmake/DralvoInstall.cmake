# Installing the program and packaging it as a Debian package (`cpack -G DEB` in the build
# directory). The desktop entry, icons and metainfo install from resources/CMakeLists.txt.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME "dralvo-calc")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Dralvo")
set(CPACK_PACKAGE_CONTACT "Dralvo <${DRALVO_CONTACT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pressure and flow unit calculator for compressed air")
set(CPACK_PACKAGE_HOMEPAGE_URL "${DRALVO_PRODUCT_URL}")

if(WIN32)
  if(TARGET dralvo-calc)
    include(cmake/DralvoWindowsPackage.cmake)
    include(CPack)
  endif()
  return()
endif()

if(TARGET dralvo-calc)
  install(TARGETS dralvo-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET dralvo-convert)
  install(TARGETS dralvo-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dralvo Calc")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dralvo <${DRALVO_CONTACT_MAIL}>")
# The long description only: CPack puts the summary above it as the first line and indents
# every line by one space. Lines stay within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Dralvo Calc converts one value at a time between 14 units of pressure, from
atmospheres and bar to psi and water columns, or between 6 units of volumetric
flow, from litres per second to cubic metres per hour and SCFM. The value is
entered on the window's own keypad or on the keyboard, the function keys choose
the common unit pairs, and the converted value is copied to the clipboard.
The interface is in Polish.
.
The command dralvo-convert converts values on the command line with the
same digits, one value or a stream of them from a file or a pipe.")
# The shared libraries the program links decide the dependencies (dpkg-shlibdeps). Its images
# are PNG, which Qt reads itself: no plugin of Qt's SVG module is needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A sans-serif with Arial's widths keeps the texts within their places. Qt's Polish catalogue
# puts Qt's own texts (context menus, standard buttons) into Polish. The program works without
# either, so they are recommended (apt installs them by default) rather than required.
# Qt's Wayland plugin runs the program natively on KDE Plasma's and the wlroots compositors'
# Wayland sessions (sharp at every scale), and on GNOME where XWayland is off; without it the
# program runs there through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n, qt6-wayland")

include(CPack)
