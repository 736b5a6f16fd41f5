# The Windows program as users get it: dralvo-calc.exe with Qt and the MinGW runtime as DLLs
# beside it (Qt stays replaceable, as its LGPL asks), the plugins the window needs, Qt's Polish
# texts and the licence texts, and the command line, dralvo-convert.exe, in a folder of its own.
# `cpack` makes an NSIS installer and a portable ZIP of the same files. Included by
# DralvoInstall.cmake on Windows only.

install(TARGETS dralvo-calc RUNTIME DESTINATION .)
# The command line, a console program with its runtime linked in, needs no DLL: alone in its
# folder, that folder can go on PATH without putting Qt's DLLs where other programs would load
# them. The ZIP has the same folder.
set(DRALVO_WINDOWS_CLI_DIR cli)
install(TARGETS dralvo-convert RUNTIME DESTINATION ${DRALVO_WINDOWS_CLI_DIR})

# The Qt libraries and the plugins, found through Qt's own imported targets.
foreach(module Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
# Each plugin by its folder: the window system and the native look.
foreach(pair "QWindowsIntegrationPlugin;platforms" "QWindowsVistaStylePlugin;styles")
  list(GET pair 0 plugin)
  list(GET pair 1 folder)
  if(NOT TARGET Qt6::${plugin})
    message(FATAL_ERROR "The Windows Qt has no ${plugin}: the program could not show its window")
  endif()
  install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION ${folder})
endforeach()

# The MinGW runtime that the program and Qt link dynamically.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE dralvo_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                OUTPUT_VARIABLE dralvo_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(dralvo_winpthread libwinpthread-1.dll
          PATHS /usr/${DRALVO_MINGW_TRIPLE}/lib /usr/${DRALVO_MINGW_TRIPLE}/bin NO_DEFAULT_PATH)
set(dralvo_runtime_dlls ${dralvo_libstdcxx} ${dralvo_libgcc} ${dralvo_winpthread})
if(DRALVO_HARDEN)
  # The stack protector's runtime (DralvoHardening.cmake), which dralvo-calc.exe links as a DLL.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libssp-0.dll
                  OUTPUT_VARIABLE dralvo_libssp OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND dralvo_runtime_dlls ${dralvo_libssp})
endif()
foreach(dll ${dralvo_runtime_dlls})
  if(NOT EXISTS "${dll}")
    message(FATAL_ERROR "MinGW runtime DLL not found: ${dll}")
  endif()
endforeach()
install(FILES ${dralvo_runtime_dlls} DESTINATION .)

# Qt's own texts in Polish (context menus, message-box buttons), from Debian's translations.
set(DRALVO_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH "Where qtbase_pl.qm is")
if(EXISTS ${DRALVO_QT_TRANSLATIONS}/qtbase_pl.qm)
  install(FILES ${DRALVO_QT_TRANSLATIONS}/qtbase_pl.qm DESTINATION translations)
else()
  message(WARNING "qtbase_pl.qm not found in ${DRALVO_QT_TRANSLATIONS}: Qt's texts stay English")
endif()

# Licence texts: Qt's LGPL v3 (and the GPL it builds on), kept by scripts/windows beside the
# Windows Qt, and a note on where Qt's source comes from.
get_filename_component(dralvo_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
file(GLOB dralvo_qt_licenses "${dralvo_qt_prefix}/licenses/*.txt")
install(FILES ${dralvo_qt_licenses} ${PROJECT_SOURCE_DIR}/resources/windows/LICENSES.txt
        DESTINATION licenses)

set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_FILE_NAME "dralvo-calc-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dralvo Calc")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Dralvo Calc")
set(CPACK_PACKAGE_EXECUTABLES "dralvo-calc" "Dralvo Calc")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ".")
set(CPACK_NSIS_INSTALLED_ICON_NAME "dralvo-calc.exe")
set(CPACK_NSIS_DISPLAY_NAME "Dralvo Calc")
set(CPACK_NSIS_PACKAGE_NAME "Dralvo Calc")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/windows/dralvo-calc.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/windows/dralvo-calc.ico")
set(CPACK_NSIS_URL_INFO_ABOUT "${DRALVO_PRODUCT_URL}")
set(CPACK_NSIS_CONTACT "${DRALVO_CONTACT_MAIL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for a 64-bit program: it runs wherever the program can, including a
# Wine without 32-bit support, and writes the 64-bit registry view and Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# CPack's own PATH option would put the main folder, with Qt's DLLs, on PATH: off. The
# installer puts the command line's folder on the user's PATH instead, a choice on a page of its
# own (on by default, also with /S), and the uninstaller takes it off. The page goes where the
# template puts the components page, which a package without components leaves empty.
set(CPACK_NSIS_MODIFY_PATH OFF)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/command-line-path.nsh.in
               ${CMAKE_BINARY_DIR}/command-line-path.nsh @ONLY)
set(CPACK_NSIS_PAGE_COMPONENTS "!include '${CMAKE_BINARY_DIR}/command-line-path.nsh'")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "Call DralvoAddCommandLineToPath")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Call un.DralvoRemoveCommandLineFromPath")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/resources/windows/LICENSES.txt")
# The ZIP unpacks into one folder that runs from wherever it is put. (Set for the ZIP alone:
# the NSIS generator cannot take it.)
set(dralvo_cpack_options ${CMAKE_BINARY_DIR}/DralvoCPackOptions.cmake)
file(WRITE ${dralvo_cpack_options}
     "if(CPACK_GENERATOR STREQUAL \"ZIP\")\n  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${dralvo_cpack_options})
