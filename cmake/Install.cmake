# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#   bin/gobble, share/gobble/GameMain (the assets, fonts with their licences), the desktop
#   entry, the AppStream metainfo, hicolor icons, the man page and the package's copyright.
include(GNUInstallDirs)

set(GOBBLE_APP_ID "io.github.gobble_game.Gobble")
set(GOBBLE_HOMEPAGE "https://github.com/gobble-game/gobble" CACHE STRING
  "The game's home page, written into the AppStream metainfo")
set(GOBBLE_SCREENSHOT_URL "${GOBBLE_HOMEPAGE}/raw/main/docs" CACHE STRING
  "Where the metainfo's screenshots (the README's pictures in docs/) are published")

install(TARGETS gobble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/GameMain DESTINATION ${CMAKE_INSTALL_DATADIR}/gobble)
install(FILES packaging/${GOBBLE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${GOBBLE_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${GOBBLE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${GOBBLE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES packaging/icons/gobble-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME gobble.png)
endforeach()
install(FILES packaging/icons/gobble.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The man page, gzipped as Debian wants it (-n: no name or time stamp, so builds repeat).
configure_file(packaging/gobble.6 ${PROJECT_BINARY_DIR}/packaging/gobble.6 @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/gobble.6.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${PROJECT_BINARY_DIR}/packaging/gobble.6
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/gobble.6 VERBATIM)
add_custom_target(gobble_manpage ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/gobble.6.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/gobble.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian wants the copyright under doc/PACKAGE and a gzipped changelog.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gobble)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog
    > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(gobble_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gobble)

# The Debian package: gobble_VERSION_amd64.deb, Depends computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gobble)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Gobble developers")
set(CPACK_PACKAGE_CONTACT "The Gobble developers <gobble@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "eat-and-grow casual game")
# CPack puts the summary on the first line; this is the long description after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Your character holds the food you chose and eats it, one bite per\n tap or on its own; every bite earns kcal until it is full, and it\n visibly grows. Kcal sell for coins that buy upgrades, foods and\n characters; an eating contest pits you against a computer eater.\n Everything is saved between launches.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GOBBLE_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
