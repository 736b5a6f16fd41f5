# The help window. The maker's two addresses (cmake/DralvoIdentity.cmake) are compiled in.
configure_file(${CMAKE_CURRENT_LIST_DIR}/link_settings.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/help/link_settings.cpp @ONLY)

set(DRALVO_UI_HELP_SOURCES
  help_window.h
  help_window.cpp
  help_closing.h
  help_closing.cpp
  help_placement.h
  help_placement.cpp
  link_label.h
  link_label.cpp
  link_opener.h
  link_opener.cpp
  link_targets.h
  link_targets.cpp
)
list(TRANSFORM DRALVO_UI_HELP_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(APPEND DRALVO_UI_HELP_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/help/link_settings.cpp)
