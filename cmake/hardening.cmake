# Hardening of ELF builds: the relocations made read-only at start-up (full
# RELRO) and the checked variants of the C library's buffer functions where
# the compiler can bound them. Windows and WebAssembly builds are left as they
# are, and the sanitizer builds, which bring checks of their own, without the
# latter.
if(WIN32 OR APPLE OR MSVC OR EMSCRIPTEN)
  return()
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
if(PROSTA_SANITIZE)
  return()
endif()

# The checks need the optimiser, and the C library warns without it; a
# compiler that defines the macro already is told our level.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -Werror")
check_cxx_source_compiles("#include <cstring>\nint main() { char b[4]; std::memset(b, 0, sizeof b); return b[0]; }"
                          PROSTA_HAS_FORTIFY_SOURCE)
unset(CMAKE_REQUIRED_FLAGS)
if(PROSTA_HAS_FORTIFY_SOURCE)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE>" "$<${optimised}:-D_FORTIFY_SOURCE=2>")
endif()
