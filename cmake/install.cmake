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
# version in a page's header is the project's, filled in here. Each page is in English
# (docs/NAME.6, for share/man/man6) and in Japanese (docs/NAME.ja.6, for share/man/ja/man6), so
# that man picks the page of the reader's locale.
set(PLAVENDO_MANUAL_LANGUAGES en ja)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/docs)
# Groff 1.22 (Debian 12) breaks lines only at spaces, which Japanese does not have: a line of
# Japanese would run past the margin. The Japanese pages get zero-width break points between
# the characters where Japanese may break, and their source lines that end and begin in Japanese
# are joined without the space a line end makes in English. The source pages stay plain text.
set(plavendo_japanese_breaks ${CMAKE_BINARY_DIR}/docs/japanese_breaks.py)
file(CONFIGURE OUTPUT ${plavendo_japanese_breaks} @ONLY CONTENT [==[
import re
import sys

# Characters a line may not start with, and characters it may not end with.
NO_START = set("、。，．・：；？！ー…」』）〕］｝〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜)]},.:;!?%")
NO_END = set("「『（〔［｛〈《([{")
# One character, or one escape sequence, which is never split.
TOKEN = re.compile(r"\\(\(..|\[[^\]]*\]|f\(..|f\[[^\]]*\]|f.|\*\(..|\*\[[^\]]*\]|\*.|.)|.")
FONT = re.compile(r"\\f(\(..|\[[^\]]*\]|.)")


def wide(token):
    return len(token) == 1 and ord(token) >= 0x2000


def plain(token):
    return len(token) == 1 and not token.isspace() and token != "\\"


def with_breaks(text):
    tokens = [m.group(0) for m in TOKEN.finditer(text)]
    out = []
    for i, token in enumerate(tokens):
        if i > 0:
            before = tokens[i - 1]
            if (plain(before) and plain(token) and (wide(before) or wide(token))
                    and token not in NO_START and before not in NO_END):
                out.append(r"\:")
        out.append(token)
    return "".join(out)


def text_line(line):
    return bool(line) and line[0] not in ".'"


def visible(line):
    """The line without its font changes, which neither break nor space."""
    return FONT.sub("", line)


def main():
    source, target = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = []
    in_name = False
    headings = 0
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            # The first section, NAME, stays as written: it is what whatis and apropos read.
            headings += 1
            in_name = headings == 1
        if not (line.startswith(('.\\"', ".TH", ".SH", ".SS")) or in_name):
            line = with_breaks(line)
            following = lines[i + 1] if i + 1 < len(lines) else ""
            last, first = visible(line)[-1:], visible(following)[:1]
            if (text_line(line) and text_line(following) and first and wide(last)
                    and (wide(first) or last in NO_START)):
                line += "\\c" if first in NO_START else "\\:\\c"
        out.append(line)
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


main()
]==])
set(plavendo_manuals_en)
set(plavendo_manuals_ja)
# plavendo_manual(NAME LANGUAGE): the page configured and compressed into the build's
# docs/LANGUAGE/.
function(plavendo_manual name language)
  set(folder ${CMAKE_BINARY_DIR}/docs/${language})
  set(page ${folder}/${name}.6)
  if(language STREQUAL en)
    configure_file(${PROJECT_SOURCE_DIR}/docs/${name}.6 ${page} @ONLY)
  else()
    configure_file(${PROJECT_SOURCE_DIR}/docs/${name}.${language}.6 ${page}.in @ONLY)
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${Python3_EXECUTABLE} ${plavendo_japanese_breaks} ${page}.in ${page}
      DEPENDS ${page}.in ${plavendo_japanese_breaks}
      COMMENT "Setting the line breaks of the manual page ${language}/${name}.6"
      VERBATIM)
  endif()
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${PLAVENDO_GZIP} -9 -n -c ${page} > ${page}.gz
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${language}/${name}.6")
  set(plavendo_manuals_${language} ${plavendo_manuals_${language}} ${page}.gz PARENT_SCOPE)
endfunction()
foreach(language IN LISTS PLAVENDO_MANUAL_LANGUAGES)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/docs/${language})
  plavendo_manual(plavendo ${language})
  if(TARGET plavendo-solve)
    plavendo_manual(plavendo-solve ${language})
  endif()
  # The launcher's name opens the game's page, by a link as Debian's packages do it.
  file(CREATE_LINK plavendo.6.gz ${CMAKE_BINARY_DIR}/docs/${language}/plavendo-launcher.6.gz
    SYMBOLIC)
endforeach()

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
  DEPENDS ${plavendo_png_icons} ${plavendo_manuals_en} ${plavendo_manuals_ja} ${plavendo_changelog})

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
install(FILES ${plavendo_manuals_en} ${CMAKE_BINARY_DIR}/docs/en/plavendo-launcher.6.gz
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/man/man6)
install(FILES ${plavendo_manuals_ja} ${CMAKE_BINARY_DIR}/docs/ja/plavendo-launcher.6.gz
  DESTINATION ${PLAVENDO_INSTALL_DATADIR}/man/ja/man6)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright ${plavendo_changelog}
  DESTINATION ${PLAVENDO_INSTALL_DOCDIR})
