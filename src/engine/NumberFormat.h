#pragma once
// NumberFormat: the one number formatter every screen uses for its texts.
//
// It writes numbers exactly as .NET's value.ToString(pattern, CultureInfo.InvariantCulture)
// and string.Format(CultureInfo.InvariantCulture, ...) do ('.' decimal point, ',' group
// separator, groups of three, '-' sign), so balances, wins and timers read the same as the
// game's screens were designed with:
//
//   FormatNumber(1234567, "#,##0")            "1,234,567"
//   FormatNumber(2.675, "#,##0.00")           "2.68"
//   FormatNumber(5, "##0,0")                  "05"
//   FormatNumber(1234.5, "N0")                "1,234"   (a tie: standard formats go to even)
//   FormatComposite("{0:D1}:{1:D2}:{2:D2}", {4, 5, 9})   "4:05:09"
//   FormatGeneral(0.1f)                       "0.1"
//
// Custom patterns (any pattern that is not a letter followed only by digits):
//   0  a digit, or 0 when the number has none there     #  a digit, or nothing
//   .  the decimal point (the first one counts)         %  multiplies by 100, writes '%'
//   ‰  multiplies by 1000, writes '‰'                   'text' "text"  literal text
//   \c the character c                                  ;  up to three sections: positive;
//   E0 E+0 E-0 e0 e+0 e-0  scientific notation             negative;zero
//   ,  between digit placeholders of the integer part: thousands separators; directly left
//      of the decimal point (or at the end of the integer part): divides by 1000 per comma.
//      A comma is a separator wherever it stands among the integer placeholders, so "##0,0"
//      is "#,##0" with two digits at least: 5 -> "05", 1234 -> "1,234".
//   The integer part always shows every digit of the number; the first '0' placeholder
//   sets how many integer digits show at least, the last '0' after the point how many
//   decimals show at least. Anything else is copied.
//
// Rounding. Custom patterns first take the number to 15 significant digits (a double) or 7
// (a float), correctly rounded, then round that text at the last shown digit, a 5 going
// away from zero: 0.125 -> "0.13", 2.675 -> "2.68" and 1.005 -> "1.01" with "0.00" (the
// decimal value the player reads decides, not the binary value). Standard formats (N, F, G
// with a precision) round the exact binary value to nearest with ties to even, as .NET
// does since Core 3.0: 2.5 -> "2" with "N0", 0.125 -> "0.12" with "F2".
//
// Negative zero. A negative float or double that rounds to zero keeps its sign, as in .NET
// since Core 3.0: -0.4 -> "-0" with "0" or "N0", -0.001 -> "-0.00" with "0.00". Integers
// never show "-0". A number that rounds to zero with a three-section pattern uses the zero
// section. Not a number and the infinities are written "NaN", "Infinity", "-Infinity"
// whatever the pattern.
//
// Standard patterns: a letter and an optional precision of 0..99 digits.
//   N/n  thousands separators and `precision` decimals (default 2)
//   F/f  `precision` decimals (default 2), no separators
//   D/d  integers only: at least `precision` digits, padded with zeros
//   G/g  the general form: the shortest text that reads back as the same value, or
//        `precision` significant digits; scientific ("1E+20", "1.5E-05") when the exponent
//        is below -4 or not below the precision (15 for a double and 9 for a float when
//        none is given); "" is the same as "G"
//   R/r  floating point only: the general form
// Other letters, D with a floating-point value and R with an integer are refused with
// FormatError, as .NET refuses them with a FormatException.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace gild {

/// A pattern or composite format the formatter cannot apply (the message names it).
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// `value` written with `pattern` (see above). Throws FormatError for a refused pattern.
std::string FormatNumber(double value, std::string_view pattern);
/// A float: custom patterns take 7 significant digits, the general form 9 at most.
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(int64_t value, std::string_view pattern);
inline std::string FormatNumber(int32_t value, std::string_view pattern) {
    return FormatNumber(static_cast<int64_t>(value), pattern);
}

/// The general form of a number, as value.ToString() writes it: "0.1", "1E+20", "-0".
inline std::string FormatGeneral(double value) {
    return FormatNumber(value, "");
}
inline std::string FormatGeneral(float value) {
    return FormatNumber(value, "");
}

/// One argument of a composite format: an integer, a double or a float.
class FormatArg {
public:
    FormatArg(int32_t v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(int64_t v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(v) {}

    /// The argument written with `pattern`.
    std::string Format(std::string_view pattern) const;

private:
    std::variant<int64_t, double, float> value_;
};

/// string.Format: copies `format`, replacing each item "{index[,alignment][:pattern]}" with
/// that argument written with the pattern ("{0:n0}", "{1:D2}"); the alignment pads with
/// spaces to its width, on the left when positive, on the right when negative. "{{" and
/// "}}" write one brace. Throws FormatError for an unclosed or stray brace, an index
/// without an argument, or a refused pattern.
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args);

} // namespace gild
