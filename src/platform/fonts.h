// Font substitution: the face names the program asks for reach fonts installed here.
#pragma once

namespace plavendo {

// The faces the windows ask for, by their Windows names (UTF-8); on other systems the
// substitutions below find the installed fonts for them. japanese-only: names, not language.
inline constexpr const char* kProportionalGothic = "ＭＳ Ｐゴシック";  // windows and dialogs
inline constexpr const char* kFixedGothic =
    "ＭＳ ゴシック";  // the high-score columns; japanese-only: a name
inline constexpr const char* kNumberFace = "HGｺﾞｼｯｸE";  // the number panels; japanese-only: a name

void InstallFontSubstitutions();

}  // namespace plavendo
