# Installs a build and records what the installation put in place: every
# file, and every directory that did not exist before it. uninstall.cmake
# takes back exactly that. The record is written here alone, so packaging or
# other installations from the same build tree leave it as it is.
#
#   cmake -D BUILD_DIR=<build tree> -D RECORD=<file> [-D PREFIX=<dir>] -P install-recorded.cmake
#
# The record has one path a line: "file <path>" or "dir <path>".
cmake_minimum_required(VERSION 3.21)

if(NOT BUILD_DIR OR NOT RECORD)
  message(FATAL_ERROR "usage: cmake -D BUILD_DIR=... -D RECORD=... [-D PREFIX=...] -P install-recorded.cmake")
endif()
file(REAL_PATH "${BUILD_DIR}" build_dir)
if(NOT PREFIX)
  load_cache("${build_dir}" READ_WITH_PREFIX cache_ CMAKE_INSTALL_PREFIX)
  set(PREFIX "${cache_CMAKE_INSTALL_PREFIX}")
endif()
cmake_path(ABSOLUTE_PATH PREFIX NORMALIZE)
cmake_path(ABSOLUTE_PATH RECORD NORMALIZE)

# A rehearsal under a scratch root tells which paths the installation takes,
# before anything under the prefix changes.
set(stage "${RECORD}.stage")
file(REMOVE_RECURSE "${stage}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${stage}" "${CMAKE_COMMAND}" --install "${build_dir}" --prefix "${PREFIX}"
  OUTPUT_VARIABLE rehearsal ERROR_VARIABLE rehearsal RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE "${stage}")
  message(FATAL_ERROR "installing failed:\n${rehearsal}")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
file(REMOVE_RECURSE "${stage}")

set(files)
set(new_dirs)
foreach(relative IN LISTS staged)
  set(path "/${relative}")
  list(APPEND files "${path}")
  cmake_path(GET path PARENT_PATH dir)
  while(NOT EXISTS "${dir}" AND NOT dir STREQUAL "/")
    list(APPEND new_dirs "${dir}")
    cmake_path(GET dir PARENT_PATH dir)
  endwhile()
endforeach()

# Directories an earlier recorded installation made and that still hold our
# files stay ours to take back.
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" earlier REGEX "^dir ")
  foreach(line IN LISTS earlier)
    string(SUBSTRING "${line}" 4 -1 dir)
    foreach(path IN LISTS files)
      cmake_path(IS_PREFIX dir "${path}" NORMALIZE holds)
      if(holds AND IS_DIRECTORY "${dir}")
        list(APPEND new_dirs "${dir}")
        break()
      endif()
    endforeach()
  endforeach()
endif()
list(REMOVE_DUPLICATES new_dirs)

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build_dir}" --prefix "${PREFIX}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing into ${PREFIX} failed")
endif()

set(lines)
foreach(path IN LISTS files)
  string(APPEND lines "file ${path}\n")
endforeach()
foreach(dir IN LISTS new_dirs)
  string(APPEND lines "dir ${dir}\n")
endforeach()
file(WRITE "${RECORD}" "${lines}")
