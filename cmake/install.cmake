# Install rules: the program, its launcher, the default media, the menu entry, icons, metadata,
# the manual pages, and the copyright and changelog a Debian package carries.

set(PLAVENDO_APP_ID org.plavendo.Plavendo)
set(PLAVENDO_ICON_SIZES 16 32 48 64 128 256)

find_program(PLAVENDO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PLAVENDO_GZIP gzip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Debian wants an address beside the name; the reserved .invalid domain names no real host.
set(PLAVENDO_MAINTAINER "Plavendo developers <developers@plavendo.invalid>")

# A game lives in games/ (Debian's rule, /usr/games and /usr/local/games are on the path). The
# program looks for its default music and effect in ../share/plavendo from its own folder, so
# games/ and share/ stay siblings whatever GNUInstallDirs would choose.
set(PLAVENDO_INSTALL_BINDIR games)
set(PLAVENDO_INSTALL_DATADIR share)
set(PLAVENDO_INSTALL_DOCDIR ${PLAVENDO_INSTALL_DATADIR}/doc/plavendo)
# Whatever the installing user's umask, the tree and the package get the usual modes.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The PNG icons are rendered from the one hand-drawn SVG, so they never drift from it.
set(plavendo_svg_icon ${PROJECT_SOURCE_DIR}/resources/${PLAVENDO_APP_ID}.svg)
set(plavendo_png_icons)
foreach(size IN LISTS PLAVENDO_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${PLAVENDO_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${PLAVENDO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${plavendo_svg_icon}
    DEPENDS ${plavendo_svg_icon}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND plavendo_png_icons ${png})
endforeach()

# Debian ships manual pages compressed; -n keeps the archive free of the build's time stamp. The
# version in a page's header is the project's, filled in here.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/docs)
set(plavendo_manuals)
# plavendo_manual(NAME): docs/NAME.6 configured and compressed into the build's docs/.
function(plavendo_manual name)
  set(page ${CMAKE_BINARY_DIR}/docs/${name}.6)
  configure_file(${PROJECT_SOURCE_DIR}/docs/${name}.6 ${page} @ONLY)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${PLAVENDO_GZIP} -9 -n -c ${page} > ${page}.gz
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}.6")
  set(plavendo_manuals ${plavendo_manuals} ${page}.gz PARENT_SCOPE)
endfunction()
plavendo_manual(plavendo)
if(TARGET plavendo-solve)
  plavendo_manual(plavendo-solve)
endif()

# The launcher's name opens the game's page, by a link as Debian's packages do it.
file(CREATE_LINK plavendo.6.gz ${CMAKE_BINARY_DIR}/docs/plavendo-launcher.6.gz SYMBOLIC)

# The Debian changelog, told from docs/CHANGES.md for the version being built.
set(plavendo_changelog ${CMAKE_BINARY_DIR}/docs/changelog.gz)
add_custom_command(
  OUTPUT ${plavendo_changelog}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make_changelog.py
    ${PROJECT_SOURCE_DIR}/docs/CHANGES.md ${PLAVENDO_VERSION} ${PLAVENDO_MAINTAINER}
    ${plavendo_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make_changelog.py ${PROJECT_SOURCE_DIR}/docs/CHANGES.md
  COMMENT "Writing the changelog"
  VERBATIM)

add_custom_target(plavendo_desktop_files ALL
  DEPENDS ${plavendo_png_icons} ${plavendo_manuals} ${plavendo_changelog})

install(TARGETS plavendo RUNTIME DESTINATION ${PLAVENDO_INSTALL_BINDIR})
# The solver's tool is built where the solver is.
if(TARGET plavendo-solve)
  install(TARGETS plavendo-solve RUNTIME DESTINATION ${PLAVENDO_INSTALL_BINDIR})
endif()
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/plavendo-launcher
  DESTINATION ${PLAVENDO_INSTALL_BINDIR})
install(FILES
    ${CMAKE_BINARY_DIR}/media/花.bmp
    ${CMAKE_BINARY_DIR}/media/bgm.mid
    ${CMAKE_BINARY_DIR}/media/fanfare.wav
    ${CMAKE_BINARY_DIR}/media/plavendo_en.qm
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/plavendo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${PLAVENDO_APP_ID}.desktop
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${PLAVENDO_APP_ID}.metainfo.xml
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/metainfo)
install(FILES ${plavendo_svg_icon}
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS PLAVENDO_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${PLAVENDO_APP_ID}.png
    DESTINATION ${PLAVENDO_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${plavendo_manuals} ${CMAKE_BINARY_DIR}/docs/plavendo-launcher.6.gz
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright ${plavendo_changelog}
  DESTINATION ${PLAVENDO_INSTALL_DOCDIR})
