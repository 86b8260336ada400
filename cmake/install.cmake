# Install rules: the program, its launcher, the default media, the menu entry, icons, metadata
# and the manual page.

set(PLAVENDO_APP_ID org.plavendo.Plavendo)
set(PLAVENDO_ICON_SIZES 16 32 48 64 128 256)

find_program(PLAVENDO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PLAVENDO_GZIP gzip REQUIRED)

# The program looks for its default music and effect in ../share/plavendo from its own folder,
# so bin/ and share/ stay siblings whatever GNUInstallDirs would choose.
set(PLAVENDO_INSTALL_BINDIR bin)
set(PLAVENDO_INSTALL_DATADIR share)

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

# Debian ships manual pages compressed; -n keeps the archive free of the build's time stamp.
set(plavendo_manual ${CMAKE_BINARY_DIR}/docs/plavendo.6)
add_custom_command(
  OUTPUT ${plavendo_manual}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/plavendo.6 ${plavendo_manual}
  COMMAND ${PLAVENDO_GZIP} -9 -n -f ${plavendo_manual}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/plavendo.6
  COMMENT "Compressing the manual page"
  VERBATIM)

# The launcher's name opens the same page, by a link as Debian's packages do it.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/docs)
file(CREATE_LINK plavendo.6.gz ${CMAKE_BINARY_DIR}/docs/plavendo-launcher.6.gz SYMBOLIC)

add_custom_target(plavendo_desktop_files ALL DEPENDS ${plavendo_png_icons} ${plavendo_manual}.gz)

install(TARGETS plavendo RUNTIME DESTINATION ${PLAVENDO_INSTALL_BINDIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/plavendo-launcher
  DESTINATION ${PLAVENDO_INSTALL_BINDIR})
install(FILES
    ${CMAKE_BINARY_DIR}/media/花.bmp
    ${CMAKE_BINARY_DIR}/media/bgm.mid
    ${CMAKE_BINARY_DIR}/media/fanfare.wav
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
install(FILES ${plavendo_manual}.gz ${CMAKE_BINARY_DIR}/docs/plavendo-launcher.6.gz
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/man/man6)
