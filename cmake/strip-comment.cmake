# Run last in an installation: drops the compilers' identification notes
# (the .comment section) from every installed ELF file; nothing reads them.
# PROSTA_OBJCOPY names the objcopy of the build.
# The list names the files as under the prefix; a staged installation (DESTDIR)
# has them under its staging root, and the prefix itself is not to be touched.
set(destdir "$ENV{DESTDIR}")
foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  if(destdir)
    cmake_path(IS_PREFIX destdir "${installed}" NORMALIZE staged)
    if(NOT staged)
      set(installed "${destdir}${installed}")
    endif()
  endif()
  if(IS_SYMLINK "${installed}" OR NOT EXISTS "${installed}")
    continue()
  endif()
  file(READ "${installed}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${PROSTA_OBJCOPY}" --remove-section=.comment "${installed}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy could not drop the .comment section of ${installed}")
    endif()
  endif()
endforeach()
