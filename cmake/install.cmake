# Installation and packages.
#
#   cmake --install build/release [--prefix DIR]   the program and its manual pages
#   cd build/release && cpack                       a .deb here, a .zip for a Windows build
#
# Layout under the prefix (GNUInstallDirs):
#   bin/prosta, bin/prosta-batch
#   share/man/man1/prosta.1.gz, prosta-batch.1.gz      English manual pages
#   share/man/pl/man1/prosta.1.gz, prosta-batch.1.gz   Polish manual pages
# Without gzip, and in the Windows zip, the pages are uncompressed; man reads both.

include(GNUInstallDirs)

# Installing and packaging take what is built and build nothing themselves:
# the packaging test runs beside the other tests of the same build folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(PROSTA_MAN_SOURCES
    "${PROJECT_SOURCE_DIR}/man/prosta.1"
    "${PROJECT_SOURCE_DIR}/man/pl/prosta.1"
    "${PROJECT_SOURCE_DIR}/man/prosta-batch.1"
    "${PROJECT_SOURCE_DIR}/man/pl/prosta-batch.1")
set(PROSTA_MAN_DESTINATIONS
    "${CMAKE_INSTALL_MANDIR}/man1"
    "${CMAKE_INSTALL_MANDIR}/pl/man1"
    "${CMAKE_INSTALL_MANDIR}/man1"
    "${CMAKE_INSTALL_MANDIR}/pl/man1")

install(TARGETS prosta prosta-batch RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The Windows zip carries the manual pages as they are, beside the programs;
# elsewhere they go where man looks for them.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  foreach(source destination IN ZIP_LISTS PROSTA_MAN_SOURCES PROSTA_MAN_DESTINATIONS)
    install(FILES "${source}" DESTINATION "${destination}")
  endforeach()
else()
  find_program(PROSTA_GZIP gzip)
  set(compressed_pages)
  foreach(source destination IN ZIP_LISTS PROSTA_MAN_SOURCES PROSTA_MAN_DESTINATIONS)
    if(PROSTA_GZIP)
      # -n leaves name and time out of the archive, so the package is reproducible.
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}/man" "${source}")
      set(copy "${PROJECT_BINARY_DIR}/man/${relative}")
      set(page "${copy}.gz")
      add_custom_command(
        OUTPUT "${page}"
        COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
        COMMAND "${PROSTA_GZIP}" -9 -n -f "${copy}"
        DEPENDS "${source}"
        COMMENT "Compressing manual page ${relative}"
        VERBATIM)
      list(APPEND compressed_pages "${page}")
      install(FILES "${page}" DESTINATION "${destination}")
    else()
      install(FILES "${source}" DESTINATION "${destination}")
    endif()
  endforeach()
  if(compressed_pages)
    add_custom_target(prosta_manual_pages ALL DEPENDS ${compressed_pages})
  endif()
endif()

# --- packages ----------------------------------------------------------------

set(PROSTA_PACKAGE_MAINTAINER "prosta developers <prosta@example.org>" CACHE STRING
    "Maintainer field of the packages: a name and an e-mail address")

set(CPACK_PACKAGE_NAME "prosta")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${PROSTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console calculator of auxiliary points on a surveyed line")
set(CPACK_PACKAGE_DESCRIPTION
    "Given the plane coordinates of two control points A and B, the measured\n"
    "length of AB and the measured distance from A of each auxiliary point\n"
    "set out on that line, prosta writes the coordinates X and Y of every\n"
    "auxiliary point in metres with two decimals. The measured length is the\n"
    "divisor. The dialogue on the console is in Polish. The arithmetic is done\n"
    "in a software 80-bit extended format, so every platform gives the same\n"
    "digits.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "prosta")
set(CPACK_STRIP_FILES ON)

# Debian package: installs under /usr. The revision makes the changelog the
# packaging's own, beside the program's version.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(PROSTA_DEBIAN_VERSION "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PROSTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The summary is the first line of the Description field, CPACK_PACKAGE_DESCRIPTION the rest.
find_program(PROSTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PROSTA_DPKG_SHLIBDEPS)
  # The libraries the executable links against, with their versions.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev: the C and C++ run-time libraries of the system.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()

# The package's copyright file and changelog, in the places and forms that
# Debian's policy gives them; a plain installation does without them.
set(PROSTA_DEBIAN_DOC "${PROJECT_BINARY_DIR}/debian-doc")
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/copyright" "${PROSTA_DEBIAN_DOC}/copyright" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/changelog" "${PROSTA_DEBIAN_DOC}/changelog.Debian" @ONLY)
set(debian_docs "${PROSTA_DEBIAN_DOC}/copyright")
if(PROSTA_GZIP)
  execute_process(COMMAND "${PROSTA_GZIP}" -9 -n -f -k "${PROSTA_DEBIAN_DOC}/changelog.Debian")
  list(APPEND debian_docs "${PROSTA_DEBIAN_DOC}/changelog.Debian.gz")
else()
  list(APPEND debian_docs "${PROSTA_DEBIAN_DOC}/changelog.Debian")
endif()
# CPack runs this in its staging installation (DESTDIR), before the rules of the build.
list(JOIN debian_docs "\" \"" quoted_docs)
file(WRITE "${PROSTA_DEBIAN_DOC}/install.cmake"
     "file(INSTALL \"${quoted_docs}\" DESTINATION \"\${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/prosta\")\n"
     "file(INSTALL \"${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides\"\n"
     "     DESTINATION \"\${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides\" RENAME prosta)\n")

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # The Windows build ships as a zip: prosta-<version>-win64/bin with the two
  # programs, share/man with their manual pages in English and Polish.
  set(CPACK_GENERATOR "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR "DEB")
  set(CPACK_INSTALL_SCRIPTS "${PROSTA_DEBIAN_DOC}/install.cmake")
endif()

# `make package_source`: the sources without build trees and version control.
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/\\\\.cache/")

include(CPack)

# --- test of the installation ------------------------------------------------

# Only where the program built here runs here: not in a cross build, and not
# in a tree whose end-to-end tests aim at a program built elsewhere.
if(PROSTA_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING AND NOT PROSTA_E2E_PROGRAM
   AND NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # Installs into a scratch prefix, runs the installed program, renders the
  # manual pages and inspects the Debian package. Exit 77: a tool was missing
  # and its part was skipped.
  add_test(NAME packaging
           COMMAND "${PROJECT_SOURCE_DIR}/tests/packaging/check-package.sh"
                   "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
  set_tests_properties(packaging PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${PROSTA_TEST_HANG_GUARD})
endif()

# --- last of all installation rules --------------------------------------------

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows" AND CMAKE_OBJCOPY)
  install(CODE "set(PROSTA_OBJCOPY \"${CMAKE_OBJCOPY}\")")
  install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/strip-comment.cmake")
endif()
