# 64-bit ARM Linux; programs run under user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(PROSTA_TARGET_EMULATOR "qemu-aarch64;-L;/usr/aarch64-linux-gnu" CACHE STRING
    "Command that runs a built program on this machine")
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
