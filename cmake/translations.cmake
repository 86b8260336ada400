# The English catalogue: translations/plavendo_en.ts is kept in the repository, compiled here
# into media/plavendo_en.qm beside the default media (where the game looks for it), and checked
# at every build against the texts the sources mark, so that a new text cannot ship without its
# English. `cmake --build BUILD --target plavendo_lupdate` brings the catalogue up to the
# sources, with each new text to translate marked unfinished.

find_program(PLAVENDO_LUPDATE NAMES lupdate HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin
  REQUIRED)
find_program(PLAVENDO_LRELEASE NAMES lrelease HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin
  REQUIRED)

option(PLAVENDO_STRICT_TRANSLATIONS "Fail the build on a text without its English" ON)
if(PLAVENDO_STRICT_TRANSLATIONS)
  set(plavendo_check_mode "")
else()
  set(plavendo_check_mode --warn)
endif()

set(plavendo_catalogue ${PROJECT_SOURCE_DIR}/translations/plavendo_en.ts)
set(plavendo_qm ${PLAVENDO_MEDIA_DIR}/plavendo_en.qm)
set(plavendo_extracted ${CMAKE_BINARY_DIR}/translations/marked.ts)
# How lupdate reads the sources: the core marks its texts with Tr(context, source).
set(plavendo_lupdate_options -silent -locations none -tr-function-alias QT_TRANSLATE_NOOP+=Tr
  -source-language ja -target-language en)
file(GLOB_RECURSE plavendo_marked_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/translations/checked.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
  COMMAND ${CMAKE_COMMAND} -E rm -f ${plavendo_extracted}
  COMMAND ${PLAVENDO_LUPDATE} ${plavendo_lupdate_options} ${PROJECT_SOURCE_DIR}/src
    -ts ${plavendo_extracted}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/translations.py check
    ${plavendo_catalogue} ${plavendo_extracted} ${PROJECT_SOURCE_DIR}/src ${plavendo_check_mode}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/translations/checked.stamp
  DEPENDS ${plavendo_marked_sources} ${plavendo_catalogue}
    ${PROJECT_SOURCE_DIR}/scripts/translations.py
  COMMENT "Checking that every marked text has its English"
  VERBATIM)
add_custom_command(
  OUTPUT ${plavendo_qm}
  # The media folder is made by the media's own target, which may run after this one.
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PLAVENDO_MEDIA_DIR}
  COMMAND ${PLAVENDO_LRELEASE} -silent ${plavendo_catalogue} -qm ${plavendo_qm}
  DEPENDS ${plavendo_catalogue}
  COMMENT "Compiling the English catalogue"
  VERBATIM)
add_custom_target(plavendo_translations ALL
  DEPENDS ${CMAKE_BINARY_DIR}/translations/checked.stamp ${plavendo_qm})

add_custom_target(plavendo_lupdate
  COMMAND ${PLAVENDO_LUPDATE} ${plavendo_lupdate_options} -no-obsolete ${PROJECT_SOURCE_DIR}/src
    -ts ${plavendo_catalogue}
  COMMENT "Bringing translations/plavendo_en.ts up to the marked texts"
  VERBATIM)
