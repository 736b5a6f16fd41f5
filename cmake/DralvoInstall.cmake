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

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dralvo Calc")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dralvo <${DRALVO_CONTACT_MAIL}>")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "pressure and flow unit calculator for compressed air
 Dralvo Calc converts one value at a time between 14 units of pressure or
 6 units of volumetric flow, with a keypad, keyboard presets and the result
 copied to the clipboard. Its interface is Polish.")
# The shared libraries the program links decide the dependencies (dpkg-shlibdeps). Qt loads
# the SVG image and icon plugins at run time, which dpkg-shlibdeps cannot see: without them
# the toolbar and the window icon would be blank.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# A sans-serif with Arial's widths keeps the texts within their places.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")

include(CPack)
