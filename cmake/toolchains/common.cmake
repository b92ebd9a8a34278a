# Shared by the cross toolchains: libraries and headers come from the target's
# root only, programs of the build from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Unit tests, and their discovery at build time, run through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROSTA_TARGET_EMULATOR})

# No GoogleTest is installed for the target: its sources are built with the
# cross compiler instead, found through the package file beside this one.
set(GTest_DIR ${CMAKE_CURRENT_LIST_DIR}/gtest CACHE PATH "GoogleTest built from source for the target")
