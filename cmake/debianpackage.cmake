# The Debian package, velorin_<version>_<arch>.deb: cpack -G DEB in the build folder
# (scripts/velorin package). It holds what the install rules of every folder install under /usr,
# whichever they are, plus the two files that Debian asks of every package; its dependencies are
# those of the shared libraries that the programs link, as dpkg-shlibdeps finds them.

install(FILES ${PROJECT_SOURCE_DIR}/desktop/copyright DESTINATION share/doc/velorin)
# Debian's changelog, compressed as Debian wants it: -9, and no name or time stamp in the header,
# so that two builds of one source give the same bytes.
find_program(VELORIN_GZIP gzip REQUIRED)
install(CODE "
  set(changelog \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc/velorin/changelog.gz\")
  message(STATUS \"Installing: \${changelog}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc/velorin\")
  execute_process(COMMAND \"${VELORIN_GZIP}\" -9n -c \"${PROJECT_SOURCE_DIR}/desktop/changelog\"
                  OUTPUT_FILE \"\${changelog}\" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"gzip could not compress the changelog\")
  endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velorin")
set(CPACK_PACKAGE_CONTACT "Velorin maintainers <maintainers@users.noreply.c-seed-5bf71b94.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "digit-power maps: itineraries, cycles and fixed points")
# The long description, after the summary line that CPack puts first. One string: a CMake list
# would join its lines with semicolons.
set(CPACK_PACKAGE_DESCRIPTION "Velorin explores the maps T_k, which send a number to the sum of the k-th
powers of its decimal digits: itineraries, cycles, fixed points and the
perfect narcissistic numbers, exact for numbers of any length. A window in
French (velorin) and a command line (velorin-cli) share one core.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs are installed under /usr in the staging folder, so that install(CODE) rules see the
# prefix that the package installs into (the menu entry names /usr/bin/velorin).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Manual pages go into a package compressed (gzip -9n), whatever form their install rules give.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debianmanpages.cmake)
include(CPack)
