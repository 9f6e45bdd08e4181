# Install rules and the Debian package. Included at the end of the top-level
# CMakeLists.txt.
#   cmake --install build --prefix P    a working tree under P
#   tools/paket.sh                      build/skenbrus_VERSION_ARCH.deb
include(GNUInstallDirs)
# The documentation folder under the package's name (DOCDIR would take the
# project's, "Skenbrus").
set(SKENBRUS_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/skenbrus)

# Where the AppStream metadata says the screenshot of the main window is.
set(SKENBRUS_SKARMBILD_URL "https://skenbrus.se/bilder/huvudfonster.png"
    CACHE STRING "Web address of the screenshot in the AppStream metadata")

set(_data ${CMAKE_SOURCE_DIR}/data)
set(_ut ${CMAKE_BINARY_DIR}/data)
set(SKENBRUS_SKARMBILD "${SKENBRUS_SKARMBILD_URL}")
configure_file(${_data}/skenbrus.metainfo.xml.in ${_ut}/${SKENBRUS_APP_ID}.metainfo.xml @ONLY)
configure_file(${_data}/skenbrus.desktop ${_ut}/${SKENBRUS_APP_ID}.desktop COPYONLY)

# Manual pages, compressed as Debian has them. The commands and options of
# skenbrus-cli(1) are written into its frame by skenbrus-manualsida from the
# table the tool's --help comes from.
set(_man "")
configure_file(${_data}/man/skenbrus.1.in ${_ut}/skenbrus.1 @ONLY)
configure_file(${_data}/man/skenbrus-cli.1.in ${_ut}/skenbrus-cli.1.mall @ONLY)
add_custom_command(OUTPUT ${_ut}/skenbrus-cli.1
  COMMAND skenbrus-manualsida ${_ut}/skenbrus-cli.1.mall ${_ut}/skenbrus-cli.1
  DEPENDS skenbrus-manualsida ${_ut}/skenbrus-cli.1.mall ${_data}/man/skenbrus-cli.1.in)
foreach(sida skenbrus skenbrus-cli)
  add_custom_command(OUTPUT ${_ut}/${sida}.1.gz
    COMMAND gzip -9nc ${_ut}/${sida}.1 > ${_ut}/${sida}.1.gz
    DEPENDS ${_ut}/${sida}.1 ${_data}/man/${sida}.1.in)
  list(APPEND _man ${_ut}/${sida}.1.gz)
endforeach()
add_custom_target(skenbrus_manualsidor ALL DEPENDS ${_man})
# The command-line test compares the page with the tool's help.
if(TARGET CliTest)
  target_compile_definitions(CliTest PRIVATE SKENBRUS_MANUALSIDA="${_ut}/skenbrus-cli.1"
                             SKENBRUS_KALLA="${CMAKE_SOURCE_DIR}")
  add_dependencies(CliTest skenbrus_manualsidor)
endif()

install(TARGETS skenbrus-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(SKENBRUS_UI)
  # "skenbrus-cli rapport" runs it from the folder of skenbrus-cli.
  install(TARGETS skenbrus-rapport RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE README.md DESTINATION ${SKENBRUS_DOCDIR})
install(FILES examples/enkel.skv examples/dubbelspar.skv examples/storsta.skv
              examples/enkel.json examples/dubbelspar.json examples/storsta.json
        DESTINATION ${SKENBRUS_DOCDIR}/examples)
if(SKENBRUS_UI)
  install(TARGETS skenbrus RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${_ut}/${SKENBRUS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_ut}/${SKENBRUS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${_data}/skenbrus.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  # Written by skenbrus_ikoner (src/ui/CMakeLists.txt).
  install(DIRECTORY ${CMAKE_BINARY_DIR}/ikoner/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# Installs into a temporary prefix and checks the tree (run by ./test.sh).
if(SKENBRUS_UI AND BUILD_TESTING)
  add_test(NAME Installation
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/installation/kontrollera.sh ${CMAKE_BINARY_DIR} ${SKENBRUS_APP_ID})
endif()

# The Debian package: CPack's DEB generator over the install rules above, so
# that the package and `cmake --install` install the same tree. The library
# dependencies are worked out by dpkg-shlibdeps; the desktop, MIME and icon
# caches are refreshed by the triggers of desktop-file-utils, shared-mime-info
# and hicolor-icon-theme on install and on removal.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skenbrus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Skenbrus <skenbrus@skenbrus.se>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "beräkning av buller från spårtrafik i en mottagarpunkt")
# The first line of the description is the summary above.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Skenbrus beräknar ekvivalent och maximal A-vägd ljudnivå från passerande tåg\n"
    "per delsträcka, per spår och totalt, som frifältsvärde, framför fasad och\n"
    "inomhus: skrivbordsprogrammet skenbrus och kommandoradsverktyget skenbrus-cli.")
set(CPACK_PACKAGE_FILE_NAME skenbrus)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
