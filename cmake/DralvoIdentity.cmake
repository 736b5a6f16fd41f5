# Who the program is to the desktop and where its maker can be reached: shared by the help
# window (which shows and opens the two addresses), the desktop files and the package.

# The reverse-DNS id of the desktop entry, the icon and the AppStream component.
set(DRALVO_APP_ID "example.dralvo.DralvoCalc")

# The day this version was released: the AppStream release and the manual page's date.
set(DRALVO_RELEASE_DATE "2025-01-15")

set(DRALVO_CONTACT_MAIL "kontakt@dralvo.example" CACHE STRING
    "Contact mail address shown and opened by the help window")
set(DRALVO_PRODUCT_URL "https://www.dralvo.example/dralvo-calc" CACHE STRING
    "Product web page shown and opened by the help window")

# The values are pasted into generated C++ and XML: refuse what would break those. Whether
# they make good links is checked again when the program starts.
if(NOT DRALVO_CONTACT_MAIL MATCHES "^[^@ \t\r\n\"'\\\\<>&]+@[A-Za-z0-9.-]+$")
  message(FATAL_ERROR "DRALVO_CONTACT_MAIL is not one plain mail address: '${DRALVO_CONTACT_MAIL}'")
endif()
if(NOT DRALVO_PRODUCT_URL MATCHES "^https?://[^ \t\r\n\"'\\\\<>&]+$")
  message(FATAL_ERROR "DRALVO_PRODUCT_URL is not one http(s) address: '${DRALVO_PRODUCT_URL}'")
endif()

# The version is written once, in project(VERSION) of the top CMakeLists.txt. The windows'
# captions show its short form: major "." minor and patch run together (2.0.9 -> "2.09").
set(DRALVO_SHORT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${PROJECT_BINARY_DIR}/generated/dralvo/version.h @ONLY)
# The generated header, as `#include "dralvo/version.h"`.
add_library(dralvo_version INTERFACE)
add_library(dralvo::version ALIAS dralvo_version)
target_include_directories(dralvo_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
