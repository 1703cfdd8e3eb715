#pragma once

#include <string>

namespace veska::labels {

// A number written through a numeric picture, as the suite writes box numbers and weights:
// "0" is a digit always shown (zero-padded), "#" a digit shown only when significant, "."
// places the decimal separator and a "," among the integer digits groups them by thousands
// (both as the process-wide number format says); every other character is copied. Integer
// digits beyond the picture's are all shown; decimals are rounded to the picture's.
// Sections "positive;negative;zero" choose the picture by the value's sign.
std::string formataNumero(double value, const std::string& picture);

}  // namespace veska::labels
