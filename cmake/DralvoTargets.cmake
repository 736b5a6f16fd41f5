# Shared helpers: strict warnings on our own targets, and one way to register a test.

# dralvo_strict(<target>): the warning set every target of ours builds with.
function(dralvo_strict target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive-)
    if(DRALVO_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
    if(DRALVO_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# dralvo_add_test(NAME <name> SOURCES <files...> LIBRARIES <libs...> [LABELS <labels...>] [ENVIRONMENT <k=v...>] [ARGS <args...>] [TIMEOUT <s>])
# Builds one test executable with strict warnings and registers it with CTest.
function(dralvo_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBRARIES;LABELS;ENVIRONMENT;ARGS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES})
  dralvo_strict(${T_NAME})
  if(EMSCRIPTEN)
    dralvo_web_test_options(${T_NAME})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
  if(T_ENVIRONMENT)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  if(T_TIMEOUT)
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
endfunction()

# dralvo_add_missing_tool_test(<name> <tools...>): registers test <name> in place of a check whose
# tools were not found. It reports itself skipped, and scripts/test fails on a skipped test, so a
# machine without the tool never passes with the check left out unnoticed.
function(dralvo_add_missing_tool_test name)
  list(JOIN ARGN ", " tools)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E echo "skipped: not found: ${tools} (scripts/test installs it)")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
endfunction()

# dralvo_platform_sources(<target> <subject...>): adds each subject's platform file to <target>.
# Code that differs by platform lives in files of its own: `<subject>.h` declares it for every
# platform, `<subject>_win.cpp` holds the Windows code and `<subject>_other.cpp` the code of
# every platform without a file of its own. CMake picks one here; the sources hold no platform
# #if in their function bodies.
function(dralvo_platform_sources target)
  if(WIN32)
    set(platform win)
  else()
    set(platform other)
  endif()
  foreach(subject IN LISTS ARGN)
    target_sources(${target} PRIVATE ${subject}_${platform}.cpp)
  endforeach()
endfunction()
