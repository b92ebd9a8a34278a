# 32-bit Windows, linked statically so that the program needs no run-time DLLs.
# The compilers with POSIX threads: GoogleTest wants the standard mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Only built here: running it would need the 32-bit half of the emulator.
set(PROSTA_TARGET_EMULATOR "wine" CACHE STRING "Command that runs a built program on this machine")
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
