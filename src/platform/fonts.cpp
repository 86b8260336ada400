// Font substitution: the Windows face names the windows ask for reach the IPA fonts here.
#include "platform/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace plavendo {

namespace {

struct Substitution {
    const char* face;         // the name the program asks for (UTF-8)
    const char* substitutes;  // installed families, best first, separated by ','
};

// Substitutes are only tried when the face itself is missing, so where the real faces exist
// (Windows) they are still the ones used. The number face is a heavy one: its callers ask for
// the weight, the substitute only supplies the glyphs.
constexpr Substitution kSubstitutions[] = {
    {kProportionalGothic, "IPAPGothic,IPAexGothic"},
    {kFixedGothic, "IPAGothic,IPAexGothic"},
    {kNumberFace, "IPAexGothic,IPAPGothic"},
};

}  // namespace

void InstallFontSubstitutions() {
    for (const Substitution& s : kSubstitutions) {
        QFont::insertSubstitutions(QString::fromUtf8(s.face),
                                   QString::fromUtf8(s.substitutes).split(QLatin1Char(',')));
    }
}

}  // namespace plavendo
