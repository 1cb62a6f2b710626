# What `cmake --install` puts where (GNU layout under any prefix), and the
# Debian package built from the same rules by `cpack -G DEB`.
#   bin/fototevo3, bin/tevo3-sim, bin/fototevo3-cli
#   share/fototevo3/Ikony/        the button pictures (found from bin/ at run time)
#   share/applications/, share/metainfo/, share/icons/hicolor/   desktop integration
#   share/locale/<lang>/LC_MESSAGES/fototevo3.mo   the message catalogs (found from bin/)
#   share/man/man1/               the manual pages, compressed
#   share/bash-completion/completions/fototevo3-cli   the command line's bash completion
#   share/doc/fototevo3/          copyright and the package changelog

set(FOTOTEVO3_APP_ID io.github.fototevo3)
set(FOTOTEVO3_MAINTAINER "fotoTEVO3 developers <kontakt@fototevo3.invalid>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
set(FOTOTEVO3_RELEASE_DATE 2026-12-15)  # the date of the current version
set(FOTOTEVO3_PACKAGE_RELEASE 1)        # Debian revision of the current version
set(_pkg ${CMAKE_CURRENT_LIST_DIR})
set(_out ${CMAKE_BINARY_DIR}/packaging)

# Manual pages and the changelog are installed compressed without a time
# stamp (gzip -n), so that two builds give the same bytes.
execute_process(COMMAND date -u -d ${FOTOTEVO3_RELEASE_DATE} "+%a, %d %b %Y 00:00:00 +0000"
                OUTPUT_VARIABLE FOTOTEVO3_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${_pkg}/changelog.Debian.in ${_out}/changelog.Debian @ONLY)
configure_file(${_pkg}/fototevo3.1.in ${_out}/fototevo3.1 @ONLY)
configure_file(${_pkg}/tevo3-sim.1.in ${_out}/tevo3-sim.1 @ONLY)
configure_file(${_pkg}/fototevo3-cli.1.in ${_out}/fototevo3-cli.1 @ONLY)
configure_file(${_pkg}/${FOTOTEVO3_APP_ID}.metainfo.xml.in
               ${_out}/${FOTOTEVO3_APP_ID}.metainfo.xml @ONLY)

set(_compressed)
foreach(_file fototevo3.1 tevo3-sim.1 fototevo3-cli.1 changelog.Debian)
  add_custom_command(
    OUTPUT ${_out}/${_file}.gz
    COMMAND gzip -9n -c ${_out}/${_file} > ${_out}/${_file}.gz
    DEPENDS ${_out}/${_file}
    COMMENT "Compressing ${_file}")
  list(APPEND _compressed ${_out}/${_file}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${_compressed})

install(TARGETS fototevo3 fototevo3-cli tevo3-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/Ikony/ DESTINATION ${CMAKE_INSTALL_DATADIR}/fototevo3/Ikony)
install(DIRECTORY ${CMAKE_BINARY_DIR}/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(lang ${FOTOTEVO3_CATALOG_LANGUAGES})
  install(FILES ${CMAKE_BINARY_DIR}/locale/${lang}/LC_MESSAGES/fototevo3.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
install(FILES ${_pkg}/${FOTOTEVO3_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${FOTOTEVO3_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/fototevo3.1.gz ${_out}/tevo3-sim.1.gz ${_out}/fototevo3-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_pkg}/fototevo3-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME fototevo3-cli)
install(FILES ${_pkg}/copyright ${_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fototevo3)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fototevo3)
set(CPACK_PACKAGE_VENDOR fotoTEVO3)
set(CPACK_PACKAGE_CONTACT ${FOTOTEVO3_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operate TEVO3 photo cameras over a serial line")
set(CPACK_PACKAGE_DESCRIPTION
    "fotoTEVO3 finds a TEVO3 camera on any serial port at any of its speeds,
reads and changes the camera's settings and works with its memory card:
take a photo, list the folders, download, delete, show JPG, BMP, PNG and
the camera's RAW pictures, and save or convert them.

fototevo3-cli does the same from the command line without a display,
for scripts (a nightly import of the card), small boards and ssh.

The package also holds tevo3-sim, a simulated camera on a pseudo-terminal
for trying the program out without a camera.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${FOTOTEVO3_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
