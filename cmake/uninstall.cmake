# Takes back what install-recorded.cmake put in place: the recorded files,
# then the recorded directories where they are empty. Nothing else is
# touched, whatever was installed from the build tree since.
#
#   cmake -D RECORD=<file> -P uninstall.cmake
cmake_minimum_required(VERSION 3.21)

if(NOT RECORD)
  message(FATAL_ERROR "usage: cmake -D RECORD=... -P uninstall.cmake")
endif()
if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "nothing to uninstall: no installation is recorded in ${RECORD}")
endif()

file(STRINGS "${RECORD}" lines)
set(dirs)
foreach(line IN LISTS lines)
  string(SUBSTRING "${line}" 0 4 kind)
  string(SUBSTRING "${line}" 5 -1 file_path)
  if(kind STREQUAL "file")
    if(EXISTS "${file_path}" OR IS_SYMLINK "${file_path}")
      message(STATUS "Removing: ${file_path}")
      file(REMOVE "${file_path}")
    else()
      message(STATUS "Already gone: ${file_path}")
    endif()
  else()
    string(SUBSTRING "${line}" 4 -1 dir)
    list(APPEND dirs "${dir}")
  endif()
endforeach()

# Deepest first, so that a directory is empty once its own are gone.
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
  if(IS_DIRECTORY "${dir}")
    file(GLOB children LIST_DIRECTORIES true "${dir}/*")
    if(children)
      message(STATUS "Kept, not empty: ${dir}")
    else()
      message(STATUS "Removing: ${dir}")
      file(REMOVE_RECURSE "${dir}")
    endif()
  endif()
endforeach()
file(REMOVE "${RECORD}")
