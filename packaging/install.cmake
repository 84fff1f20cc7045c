# Install tree (GNUInstallDirs, relative destinations) and the Debian package.
#
#   bin/vantreval                          launcher: working directory = state dir
#   libexec/vantreval/vantreval            the game
#   libexec/vantreval/assets -> ../../share/vantreval/assets
#   libexec/vantreval/CMakeLists.txt       ends the asset search right there
#   libexec/vantreval/alsoft.conf          OpenAL Soft's settings for the game
#   share/vantreval/assets/                generated assets, shaders, settings
#   share/applications, share/metainfo, share/icons/hicolor
include(GNUInstallDirs)

set(VANTREVAL_PRIVATE_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vantreval)
set(VANTREVAL_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/vantreval/assets)

install(TARGETS vantreval RUNTIME DESTINATION ${VANTREVAL_PRIVATE_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/asset_search_stop.txt
        DESTINATION ${VANTREVAL_PRIVATE_DIR} RENAME CMakeLists.txt)
# OpenAL Soft's settings for the game, read from the executable's directory.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/alsoft.conf DESTINATION ${VANTREVAL_PRIVATE_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${VANTREVAL_ASSET_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VANTREVAL_ASSET_DIR})

# The game finds its assets through a relative link beside it, so the tree
# works under any prefix and when unpacked somewhere else.
file(RELATIVE_PATH VANTREVAL_ASSET_LINK ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vantreval
     ${CMAKE_INSTALL_FULL_DATADIR}/vantreval/assets)
install(CODE "
  set(private_dir \"${VANTREVAL_PRIVATE_DIR}\")
  if(NOT IS_ABSOLUTE \"\${private_dir}\")
    set(private_dir \"\${CMAKE_INSTALL_PREFIX}/\${private_dir}\")
  endif()
  message(STATUS \"Linking: \$ENV{DESTDIR}\${private_dir}/assets\")
  file(CREATE_LINK \"${VANTREVAL_ASSET_LINK}\" \"\$ENV{DESTDIR}\${private_dir}/assets\" SYMBOLIC)
")

file(RELATIVE_PATH LAUNCHER_TO_GAME ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vantreval/vantreval)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vantreval.in ${CMAKE_BINARY_DIR}/packaging/vantreval @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/vantreval DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VANTREVAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VANTREVAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# tools/package.sh builds the .deb with these.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantreval)
set(CPACK_PACKAGE_VENDOR "The Vantreval developers")
set(CPACK_PACKAGE_CONTACT "The Vantreval developers <vantreval@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person 3D maze game")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer an adventurer through a walled maze, pick up four keys and reach the goal at its centre.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the shared libraries the game links. The GL driver
# is not linked but loaded at run time, so it is only recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libgl1-mesa-dri)
include(CPack)
