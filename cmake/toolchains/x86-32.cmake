# 32-bit x86 Linux with the host compiler in -m32 mode.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# The kernel's x86 headers serve both word sizes; the package that linked them
# in for -m32 cannot stay installed beside the ARM cross compiler.
set(CMAKE_C_FLAGS_INIT "-m32 -idirafter /usr/include/x86_64-linux-gnu")
set(CMAKE_CXX_FLAGS_INIT "-m32 -idirafter /usr/include/x86_64-linux-gnu")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
# A 64-bit x86 kernel usually runs these directly; otherwise name qemu-i386.
set(PROSTA_TARGET_EMULATOR "" CACHE STRING "Command that runs a built program on this machine")
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
