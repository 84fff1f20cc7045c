# The catalogues: the template build/po/vantreval.pot is made from every
# marked string under src (xgettext), and each po/<ll>.po is compiled into
# build/locale/<ll>/LC_MESSAGES/vantreval.mo, where the game in the build tree
# finds it (see po/README.md).
find_program(XGETTEXT_EXECUTABLE xgettext REQUIRED)
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)

file(GLOB_RECURSE VANTREVAL_MARKED_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(VANTREVAL_POT ${CMAKE_BINARY_DIR}/po/vantreval.pot)
add_custom_command(
  OUTPUT ${VANTREVAL_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  # Paths relative to the source tree keep the template the same in every clone.
  COMMAND ${XGETTEXT_EXECUTABLE} --language=C++ --from-code=UTF-8 --no-wrap --sort-by-file
          --keyword=tr --keyword=trFill --keyword=trLabel --keyword=N_
          --add-comments=TRANSLATORS: --package-name=vantreval
          --package-version=${PROJECT_VERSION} --msgid-bugs-address=vantreval@users.noreply.github.com
          --directory=${CMAKE_SOURCE_DIR} --output=${VANTREVAL_POT}
          --files-from=${CMAKE_BINARY_DIR}/po/sources.txt
  # The menu entry and the software centre's page are the player's to read too.
  COMMAND ${XGETTEXT_EXECUTABLE} --join-existing --language=Desktop --no-wrap
          --directory=${CMAKE_SOURCE_DIR} --output=${VANTREVAL_POT}
          packaging/${VANTREVAL_APP_ID}.desktop
  COMMAND ${XGETTEXT_EXECUTABLE} --join-existing --no-wrap
          --directory=${CMAKE_SOURCE_DIR} --output=${VANTREVAL_POT}
          packaging/${VANTREVAL_APP_ID}.metainfo.xml
  DEPENDS ${VANTREVAL_MARKED_SOURCES} ${CMAKE_BINARY_DIR}/po/sources.txt
          ${CMAKE_SOURCE_DIR}/packaging/${VANTREVAL_APP_ID}.desktop
          ${CMAKE_SOURCE_DIR}/packaging/${VANTREVAL_APP_ID}.metainfo.xml
  COMMENT "Making the catalogue template ${VANTREVAL_POT}"
  VERBATIM)
set(marked_list "")
foreach(source IN LISTS VANTREVAL_MARKED_SOURCES)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
  string(APPEND marked_list "${relative}\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/po/sources.txt CONTENT "${marked_list}")

file(GLOB VANTREVAL_CATALOGUES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(VANTREVAL_COMPILED_CATALOGUES "")
foreach(catalogue IN LISTS VANTREVAL_CATALOGUES)
  get_filename_component(language ${catalogue} NAME_WE)
  set(compiled ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/vantreval.mo)
  add_custom_command(
    OUTPUT ${compiled}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${MSGFMT_EXECUTABLE} --check --output-file=${compiled} ${catalogue}
    DEPENDS ${catalogue}
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND VANTREVAL_COMPILED_CATALOGUES ${compiled})
endforeach()
# The desktop entry and the AppStream data with every language's texts merged
# in (msgfmt reads po/LINGUAS); the install tree takes these.
set(VANTREVAL_TRANSLATED_DESKTOP ${CMAKE_BINARY_DIR}/packaging/${VANTREVAL_APP_ID}.desktop)
set(VANTREVAL_TRANSLATED_METAINFO ${CMAKE_BINARY_DIR}/packaging/${VANTREVAL_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${VANTREVAL_TRANSLATED_DESKTOP} ${VANTREVAL_TRANSLATED_METAINFO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${MSGFMT_EXECUTABLE} --desktop -d ${CMAKE_SOURCE_DIR}/po
          --template=${CMAKE_SOURCE_DIR}/packaging/${VANTREVAL_APP_ID}.desktop
          --output-file=${VANTREVAL_TRANSLATED_DESKTOP}
  COMMAND ${MSGFMT_EXECUTABLE} --xml -d ${CMAKE_SOURCE_DIR}/po
          --template=${CMAKE_SOURCE_DIR}/packaging/${VANTREVAL_APP_ID}.metainfo.xml
          --output-file=${VANTREVAL_TRANSLATED_METAINFO}
  DEPENDS ${VANTREVAL_CATALOGUES} ${CMAKE_SOURCE_DIR}/po/LINGUAS
          ${CMAKE_SOURCE_DIR}/packaging/${VANTREVAL_APP_ID}.desktop
          ${CMAKE_SOURCE_DIR}/packaging/${VANTREVAL_APP_ID}.metainfo.xml
  COMMENT "Translating the desktop entry and the AppStream data"
  VERBATIM)

add_custom_target(translations ALL DEPENDS ${VANTREVAL_POT} ${VANTREVAL_COMPILED_CATALOGUES}
                  ${VANTREVAL_TRANSLATED_DESKTOP} ${VANTREVAL_TRANSLATED_METAINFO})
add_dependencies(vantreval translations)
