# The Debian package, made with `cpack -G DEB` in the build folder.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plavendo)
set(CPACK_PACKAGE_VERSION ${PLAVENDO_VERSION})
set(CPACK_PACKAGE_VENDOR "Plavendo developers")
set(CPACK_PACKAGE_CONTACT "Plavendo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-tile puzzle with pictures or numbers")
# Lines of Debian's extended description stay under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Plavendo cuts a picture of your choice, or a board of numbers, into square"
  "panels, takes one panel away and shuffles the rest; you slide the panels"
  "back until the picture is whole again."
  "Boards go from 3 x 3 to 10 x 10 panels, square or not. The best score of"
  "every board size is kept, one game can be saved and resumed, and music"
  "plays while you play. The game speaks Japanese, or English if you choose.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLAVENDO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not pull in by themselves: the Japanese fonts the windows ask for, the
# General MIDI soundfont that plays the music, Qt's platform plugins that open a window, Qt's
# SQLite driver that keeps the history of games (a plugin, loaded by name), and Qt's own Japanese
# catalogue, which makes its file and colour dialogs and context menus Japanese. The game's
# English catalogue is a data file of the package itself and needs nothing more.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  fonts-ipafont-gothic fonts-ipaexfont-gothic timgm6mb-soundfont qt6-qpa-plugins
  libqt6sql6-sqlite qt6-translations-l10n)
# The sound library is opened at the first sound, not linked, so the tools above cannot see it;
# without it the game plays in silence, which is why it is recommended rather than required. A
# screen reader reaches the windows through the AT-SPI bus of at-spi2-core, which desktops bring
# along but a bare window manager may not; the game runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-mixer-2.0-0, at-spi2-core")

include(CPack)
