// Round half to even, the rule of the original program's arithmetic wherever it rounds.
#pragma once

#include <cmath>

namespace plavendo {

// The nearest whole number to v, halves going to the even one; NaN stays NaN.
inline double RoundHalfEven(double v) {
    double whole = std::floor(v);
    const double fraction = v - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole;
}

}  // namespace plavendo
