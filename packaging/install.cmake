# Install tree (relative destinations, so any prefix works) and the Debian
# packages. The layout is Debian's for games:
#
#   games/vantreval                        launcher: working directory = state dir
#   libexec/vantreval/vantreval            the game
#   libexec/vantreval/assets -> ../../share/games/vantreval/assets
#   libexec/vantreval/asset-search-stop    ends the asset search right there
#   libexec/vantreval/alsoft.conf          OpenAL Soft's settings for the game
#   share/games/vantreval/assets/          generated assets, shaders, settings
#   share/games/vantreval/assets/fonts/Rockers_Garage.ttf -> Debian's Leckerli One
#   share/man/man6/vantreval.6.gz          made from what --help prints
#   share/doc/vantreval/                   copyright, changelog.gz
#   share/locale/<ll>/LC_MESSAGES/vantreval.mo  the catalogues
#   share/applications, share/metainfo, share/icons/hicolor
#
# The program the player starts is in games/, as Debian's games have it; the
# game's own executable is a private one beside its marker, in libexec/.
# Three components, three packages: "game" (vantreval, amd64), "data"
# (vantreval-data, all: the asset tree, the same on every architecture) and
# "dbgsym" (vantreval-dbgsym, the game's debugging information; package only).
include(GNUInstallDirs)

set(VANTREVAL_GAMES_DIR games)
set(VANTREVAL_PRIVATE_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vantreval)
set(VANTREVAL_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/games/vantreval/assets)
set(VANTREVAL_FONT_LINK ${VANTREVAL_ASSET_DIR}/fonts/Rockers_Garage.ttf)

# The summary line and the long description, as the manual page has them too.
file(READ ${CMAKE_CURRENT_LIST_DIR}/description.txt VANTREVAL_DESCRIPTION)
string(FIND "${VANTREVAL_DESCRIPTION}" "\n" summary_end)
string(SUBSTRING "${VANTREVAL_DESCRIPTION}" 0 ${summary_end} VANTREVAL_SUMMARY)
math(EXPR summary_end "${summary_end} + 1")
string(SUBSTRING "${VANTREVAL_DESCRIPTION}" ${summary_end} -1 VANTREVAL_DESCRIPTION)
string(STRIP "${VANTREVAL_DESCRIPTION}" VANTREVAL_DESCRIPTION)

install(TARGETS vantreval RUNTIME DESTINATION ${VANTREVAL_PRIVATE_DIR} COMPONENT game)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/asset-search-stop DESTINATION ${VANTREVAL_PRIVATE_DIR}
        COMPONENT game)
# OpenAL Soft's settings for the game, read from the executable's directory.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/alsoft.conf DESTINATION ${VANTREVAL_PRIVATE_DIR}
        COMPONENT game)
# The font comes from Debian's package as a link (below), not as the build's copy.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${VANTREVAL_ASSET_DIR} COMPONENT data
        REGEX "/fonts/Rockers_Garage\\.(ttf|LICENSE\\.txt)$" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VANTREVAL_ASSET_DIR} COMPONENT data)

# Links made at install time, under the prefix given then: the game's link to
# its asset tree is relative, so the tree works when unpacked anywhere; the
# font's is relative when the font lies under the same prefix (/usr in the
# package), else it names the system's font file.
function(vantreval_install_link link target component)
  install(CODE "
    set(link \"${link}\")
    set(target \"${target}\")
    if(NOT IS_ABSOLUTE \"\${link}\")
      set(link \"\${CMAKE_INSTALL_PREFIX}/\${link}\")
    endif()
    if(NOT IS_ABSOLUTE \"\${target}\")
      set(target \"\${CMAKE_INSTALL_PREFIX}/\${target}\")
    endif()
    string(FIND \"\${target}\" \"\${CMAKE_INSTALL_PREFIX}/\" under_prefix)
    if(under_prefix EQUAL 0)
      get_filename_component(link_dir \"\${link}\" DIRECTORY)
      file(RELATIVE_PATH target \"\${link_dir}\" \"\${target}\")
    endif()
    message(STATUS \"Linking: \$ENV{DESTDIR}\${link} -> \${target}\")
    get_filename_component(link_dir \"\$ENV{DESTDIR}\${link}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${link_dir}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${link}\" SYMBOLIC)
  " COMPONENT ${component})
endfunction()
vantreval_install_link(${VANTREVAL_PRIVATE_DIR}/assets ${VANTREVAL_ASSET_DIR} game)
vantreval_install_link(${VANTREVAL_FONT_LINK} ${ASSETGEN_FONT_FILE} data)

file(RELATIVE_PATH LAUNCHER_TO_GAME ${CMAKE_INSTALL_PREFIX}/${VANTREVAL_GAMES_DIR}
     ${CMAKE_INSTALL_PREFIX}/${VANTREVAL_PRIVATE_DIR}/vantreval)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vantreval.in ${CMAKE_BINARY_DIR}/packaging/vantreval @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/vantreval DESTINATION ${VANTREVAL_GAMES_DIR}
        COMPONENT game)

# The catalogues are the same on every architecture.
install(DIRECTORY ${CMAKE_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR} COMPONENT data)
# The game looks for the catalogues this far from itself.
file(RELATIVE_PATH VANTREVAL_LOCALE_FROM_GAME ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vantreval
     ${CMAKE_INSTALL_FULL_LOCALEDIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/language_start.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS VANTREVAL_LOCALE_FROM_GAME="${VANTREVAL_LOCALE_FROM_GAME}")

# With every shipped language's texts merged in (po/translations.cmake).
install(FILES ${VANTREVAL_TRANSLATED_DESKTOP}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${VANTREVAL_TRANSLATED_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        COMPONENT game)

# The manual page, from the help text and the description above.
add_executable(make_manpage ${CMAKE_SOURCE_DIR}/tools/manpage/main.cpp)
target_link_libraries(make_manpage PRIVATE vantreval_core)
set_target_properties(make_manpage PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(VANTREVAL_MANPAGE ${CMAKE_BINARY_DIR}/packaging/vantreval.6)
add_custom_command(
  OUTPUT ${VANTREVAL_MANPAGE}.gz
  COMMAND make_manpage ${VANTREVAL_MANPAGE} ${PROJECT_VERSION}
          ${CMAKE_CURRENT_LIST_DIR}/description.txt
  COMMAND gzip -9nf ${VANTREVAL_MANPAGE}
  DEPENDS make_manpage ${CMAKE_CURRENT_LIST_DIR}/description.txt
  COMMENT "Writing the manual page"
  VERBATIM)
# The changelog as Debian keeps it: compressed without a time stamp.
set(VANTREVAL_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${VANTREVAL_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${VANTREVAL_MANPAGE}.gz ${VANTREVAL_CHANGELOG})
install(FILES ${VANTREVAL_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
# Each package carries its own copy of the documents Debian asks of every one.
set(VANTREVAL_DOCUMENTS ${CMAKE_CURRENT_LIST_DIR}/copyright ${VANTREVAL_CHANGELOG})
set(VANTREVAL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc)
install(FILES ${VANTREVAL_DOCUMENTS} DESTINATION ${VANTREVAL_DOC_DIR}/vantreval COMPONENT game)
install(FILES ${VANTREVAL_DOCUMENTS} DESTINATION ${VANTREVAL_DOC_DIR}/vantreval-data
        COMPONENT data)
# What only the packages need stays out of a plain cmake --install.
install(FILES ${VANTREVAL_DOCUMENTS} DESTINATION ${VANTREVAL_DOC_DIR}/vantreval-dbgsym
        COMPONENT dbgsym EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides/vantreval-data
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT data EXCLUDE_FROM_ALL)

# tools/package.sh builds the .deb files with these.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data dbgsym)
set(CPACK_PACKAGE_NAME vantreval)
set(CPACK_PACKAGE_VENDOR "The Vantreval developers")
set(CPACK_PACKAGE_CONTACT "The Vantreval developers <vantreval@users.noreply.github.com>")
# Each package's description is whole (its summary line first): CPack would
# put one shared summary line on both.
set(CPACK_DEBIAN_GAME_DESCRIPTION "${VANTREVAL_SUMMARY}\n${VANTREVAL_DESCRIPTION}")
set(CPACK_DEBIAN_DATA_DESCRIPTION
    "data for the third-person 3D maze game Vantreval\nThis package holds the game's models, textures, pictures, sounds, shaders and\nshipped settings, the same on every architecture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME vantreval)
# Dependencies come from the shared libraries the game links. The GL driver
# is not linked but loaded at run time, so it is only recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fallback font of the screen text and the HUD.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "vantreval-data (= ${PROJECT_VERSION}), fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS libgl1-mesa-dri)
# The game is split from its debugging information (split_debug.cmake):
# vantreval-dbgsym holds it under /usr/lib/debug/.build-id/, where gdb and
# addr2line look.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/split_debug.cmake)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_NAME vantreval-dbgsym)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_DBGSYM_PACKAGE_DEPENDS "vantreval (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DBGSYM_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DBGSYM_DESCRIPTION "debug symbols for vantreval")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME vantreval-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS fonts-leckerli-one)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
include(CPack)
