// Font substitution: the face names the program asks for reach fonts installed here.
#pragma once

namespace plavendo {

void InstallFontSubstitutions();

}  // namespace plavendo
