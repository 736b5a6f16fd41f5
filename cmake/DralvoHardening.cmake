# Hardening: every target of the project is compiled and linked as Debian builds its own
# packages, so that the programs of every Linux build (the .deb's among them) carry a stack
# protector, fortified C library calls, stack clash protection, control-flow protection (CET on
# x86-64, PAC and BTI on ARM64), format checks, read-only relocations and immediate binding.
# On Linux the flags are taken from Debian's dpkg-buildflags where it is installed (all its
# hardening features, for the target's architecture), and completed from the list below with
# what that dpkg release does not give yet (Debian 12's has no stack clash or control-flow
# protection); without dpkg-buildflags the list alone serves. MinGW builds keep the toolchain's
# own protections (ASLR, DEP, high-entropy VA are its defaults) and add the stack protector,
# from libssp. The web build (emscripten) takes none: WebAssembly has no such runtime checks.
# Included once, from the top-level CMakeLists.txt, before any target.

option(DRALVO_HARDEN "Compile and link with Debian's hardening flags (Linux and MinGW builds)" ON)
if(NOT DRALVO_HARDEN OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# _dralvo_debian_hardening(<compile var> <link var>): the hardening flags of dpkg-buildflags for
# the target's architecture; both empty where dpkg-buildflags is missing or the architecture
# has no Debian name here. Only the hardening flags are kept: the optimisation, debug and path
# flags stay the build type's.
function(_dralvo_debian_hardening compile_var link_var)
  set(${compile_var} "" PARENT_SCOPE)
  set(${link_var} "" PARENT_SCOPE)
  find_program(DRALVO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DRALVO_DPKG_BUILDFLAGS)
    return()
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(arch amd64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    set(arch arm64)
  else()
    return()
  endif()
  set(words "")
  foreach(flag CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_HOST_ARCH=${arch} DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DRALVO_DPKG_BUILDFLAGS} --get ${flag}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(WARNING "dpkg-buildflags --get ${flag} failed; the hardening flags come from the project's list")
      return()
    endif()
    separate_arguments(value UNIX_COMMAND "${value}")
    list(APPEND words ${value})
  endforeach()
  set(compile "")
  set(link "")
  foreach(word IN LISTS words)
    if(word MATCHES "^-fstack-protector|^-D_FORTIFY_SOURCE=|^-fstack-clash-protection$|^-fcf-protection|^-mbranch-protection=|^-Wformat|^-Werror=format-security$")
      list(APPEND compile ${word})
    elseif(word MATCHES "^-Wl,-z,(relro|now)$")
      list(APPEND link ${word})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES compile)
  set(${compile_var} ${compile} PARENT_SCOPE)
  set(${link_var} ${link} PARENT_SCOPE)
endfunction()

# _dralvo_flag_name(<var> <flag>): the option a flag sets, without its value
# (-D_FORTIFY_SOURCE=3 and -D_FORTIFY_SOURCE=2 set the same one).
function(_dralvo_flag_name var flag)
  string(REGEX REPLACE "=.*$" "" name "${flag}")
  set(${var} "${name}" PARENT_SCOPE)
endfunction()

if(WIN32)
  # MinGW: the stack protector links libssp (statically where the program links -static, else
  # its DLL, which the Windows package carries beside the runtime's).
  set(dralvo_hardening_compile -fstack-protector-strong)
  set(dralvo_hardening_link -fstack-protector-strong)
else()
  # What a current Debian's dpkg-buildflags gives with every hardening feature on.
  set(dralvo_wanted_compile -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fstack-clash-protection
      -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    list(APPEND dralvo_wanted_compile -fcf-protection)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    list(APPEND dralvo_wanted_compile -mbranch-protection=standard)
  endif()
  set(dralvo_wanted_link -Wl,-z,relro -Wl,-z,now)

  _dralvo_debian_hardening(dralvo_debian_compile dralvo_debian_link)
  set(dralvo_hardening_compile ${dralvo_debian_compile})
  set(dralvo_hardening_link ${dralvo_debian_link})
  set(dralvo_debian_names "")
  foreach(flag IN LISTS dralvo_debian_compile)
    _dralvo_flag_name(name "${flag}")
    list(APPEND dralvo_debian_names "${name}")
  endforeach()
  foreach(flag IN LISTS dralvo_wanted_compile)
    _dralvo_flag_name(name "${flag}")
    if(NOT name IN_LIST dralvo_debian_names)
      list(APPEND dralvo_hardening_compile ${flag})
    endif()
  endforeach()
  foreach(flag IN LISTS dralvo_wanted_link)
    if(NOT flag IN_LIST dralvo_hardening_link)
      list(APPEND dralvo_hardening_link ${flag})
    endif()
  endforeach()
endif()

# Each flag the compiler or linker at hand takes, checked in order with the ones taken before it
# (-Werror=format-security needs -Wformat); a flag it lacks is named and left out.
set(dralvo_hardening_applied "")
set(dralvo_hardening_checked "")
foreach(flag IN LISTS dralvo_hardening_compile)
  string(MAKE_C_IDENTIFIER "DRALVO_HAS${flag}" check)
  if(flag MATCHES "^-D_FORTIFY_SOURCE=")
    # The fortified C library calls need optimisation, and the address sanitizer brings its own
    # checks of the same calls, which the fortified ones would bypass. A compiler that defines
    # the level itself when optimising (Ubuntu's) keeps its own.
    set(CMAKE_REQUIRED_FLAGS -O2)
    check_cxx_source_compiles("#ifndef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}"
                              DRALVO_FORTIFY_BUILTIN)
    if(NOT DRALVO_SANITIZE AND NOT DRALVO_FORTIFY_BUILTIN)
      add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>:${flag}>")
      list(APPEND dralvo_hardening_applied ${flag})
    endif()
    continue()
  endif()
  list(JOIN dralvo_hardening_checked " " CMAKE_REQUIRED_FLAGS)
  check_cxx_compiler_flag(${flag} ${check})
  if(${check})
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${flag}>")
    list(APPEND dralvo_hardening_applied ${flag})
    list(APPEND dralvo_hardening_checked ${flag})
  else()
    message(STATUS "Hardening: ${CMAKE_CXX_COMPILER} does not take ${flag}; built without it")
  endif()
endforeach()
foreach(flag IN LISTS dralvo_hardening_link)
  string(MAKE_C_IDENTIFIER "DRALVO_LINKS${flag}" check)
  check_linker_flag(CXX ${flag} ${check})
  if(${check})
    add_link_options(${flag})
    list(APPEND dralvo_hardening_applied ${flag})
  else()
    message(STATUS "Hardening: the linker does not take ${flag}; linked without it")
  endif()
endforeach()
unset(CMAKE_REQUIRED_FLAGS)
list(REMOVE_DUPLICATES dralvo_hardening_applied)
list(JOIN dralvo_hardening_applied " " dralvo_hardening_text)
message(STATUS "Hardening: ${dralvo_hardening_text}")
