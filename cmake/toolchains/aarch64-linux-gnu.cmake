# Cross-building for 64-bit ARM Linux with Debian's cross compiler; ctest runs the results under
# qemu-user. There long double is IEEE quad, not the x87 type, so the engine's digits are shown
# not to depend on x87 arithmetic.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER   aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(DRALVO_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(DRALVO_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DRALVO_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
