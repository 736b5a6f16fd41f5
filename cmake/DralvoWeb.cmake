# Building with emscripten (WebAssembly): settings every target of the web tree shares.
# Included by the top-level CMakeLists when EMSCRIPTEN is set (the `web` configure preset).

if(DRALVO_BUILD_UI OR DRALVO_BUILD_BENCH OR DRALVO_FUZZ OR DRALVO_SANITIZE)
  message(FATAL_ERROR "The web build holds the engine only: configure it with DRALVO_BUILD_UI, "
                      "DRALVO_BUILD_BENCH, DRALVO_FUZZ and DRALVO_SANITIZE off (preset `web`)")
endif()

# WebAssembly's own exceptions: an engine error is a C++ exception whose message must reach the
# page, which it does not when exceptions are compiled out. Every object takes the same setting,
# GoogleTest's too.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# emscripten's linker runs its JavaScript tools under node, which needs to find their modules;
# Debian's node does not search /usr/share/nodejs by itself.
set(DRALVO_NODE_PATH "/usr/share/nodejs" CACHE PATH "NODE_PATH for emscripten's JavaScript tools")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${DRALVO_NODE_PATH}")

# ctest runs the built tests under node. emscripten 3.1.6's output would load its .wasm with
# fetch() where node has it, which fails for a file path: node runs without it.
find_program(DRALVO_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DRALVO_NODE} --no-experimental-fetch)

# dralvo_web_test_options(<target>): a program run by ctest under node: it ends the runtime when
# main returns (so node exits with main's status) and reads and writes the real file system.
function(dralvo_web_test_options target)
  target_link_options(${target} PRIVATE -sEXIT_RUNTIME=1 -sNODERAWFS=1)
endfunction()
