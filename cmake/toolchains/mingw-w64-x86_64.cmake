# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and Qt need). Programs built with it run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(DRALVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${DRALVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DRALVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${DRALVO_MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW sysroot and from prefixes named on the command line
# (the Windows Qt); programs (moc, rcc, uic) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${DRALVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the cross-built tests under Wine.
find_program(DRALVO_WINE NAMES wine64 wine)
if(DRALVO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DRALVO_WINE})
endif()
