/*
 * Turns numbers into text by pattern: a letter with an optional precision such as N2, or a custom
 * pattern of '#' and '0' placeholders. A number is first broken into decimal digits and a power of
 * ten; rounding, section choice and layout then work on those digits alone. FormatNumber lets
 * ParseStandard decide between the letter layouts and FormatCustom, and FormatComposite cuts out
 * items such as {0,8:N2} and sends each through the same path. No state is kept between calls and
 * no locale is consulted, so ',' and '.' are fixed. A pattern that cannot be honoured throws
 * FormatError.
 */
#include "engine/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace gild {
namespace {

// Custom patterns see at most this many significant digits, which hides binary noise: the double
// 0.1 + 0.2 becomes 0.3, not 0.30000000000000004.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Without a precision, G and R switch to an exponent above this many integer digits, or above the
// number's own digit count if that is larger: the double 1E14 prints as 100000000000000, 1E15 as
// 1E+15.
constexpr int kDoubleGeneralDigits = 15;
constexpr int kFloatGeneralDigits = 9;
constexpr int kMaxPrecision = 99;
constexpr int kGroupSize = 3;
constexpr std::string_view kPerMille = "\xE2\x80\xB0"; // U+2030 in UTF-8

// Literal text in a pattern, just after its opening `ch`: up to the matching quote for
// ' and ", the next character for a backslash. Moves `src` past it.
std::string_view TakeLiteral(std::string_view f, size_t& src, char ch) {
    // The passes over a pattern share this function, so a ';' or '0' inside quotes is text to all
    // of them. An unclosed quote takes the rest of the pattern; a backslash at the very end gives
    // nothing.
    const size_t start = src;
    if (ch == '\\') {
        src = std::min(src + 1, f.size());
        return f.substr(start, src - start);
    }
    const size_t close = f.find(ch, start);
    const size_t end = close == std::string_view::npos ? f.size() : close;
    src = close == std::string_view::npos ? f.size() : close + 1;
    return f.substr(start, end - start);
}

// A number as decimal digits: value = 0.d1 d2 d3 ... x 10^scale, no leading or trailing
// zeros; no digits at all is zero. Floating-point numbers keep the sign of a zero.
struct Digits {
    std::string digits;
    // Power of ten: 1234.5 is "12345" with scale 4, 0.05 is "5" with scale -1.
    int scale = 0;
    bool negative = false;
    // Set for values from a float or double; RoundDigits uses it to choose the rounding and to
    // keep the minus of a zero.
    bool floating = false;

    bool Zero() const { return digits.empty(); }
    char At(size_t i) const { return i < digits.size() ? digits[i] : '\0'; }
};

void StripTrailingZeros(Digits& n) {
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
    }
    if (n.digits.empty()) {
        n.scale = 0;
    }
}

Digits FromInteger(int64_t v) {
    Digits n;
    n.negative = v < 0;
    // Negating as unsigned is defined even for the smallest int64_t, whose magnitude does not fit
    // the signed type.
    const uint64_t magnitude = n.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    if (magnitude != 0) {
        n.digits = std::to_string(magnitude);
        n.scale = static_cast<int>(n.digits.size());
        StripTrailingZeros(n);
    }
    return n;
}

// Reads the digits of "d.ddde±x" (to_chars' scientific form of a non-negative number).
Digits FromScientificText(std::string_view text, bool negative) {
    Digits n;
    n.negative = negative;
    n.floating = true;
    const size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            n.digits += c;
        }
    }
    int exponent = 0;
    const std::string_view exp = text.substr(e + 1);
    // from_chars accepts a minus but not a plus, so the plus is skipped.
    const char* begin = exp.data() + (exp.front() == '+' ? 1 : 0);
    std::from_chars(begin, exp.data() + exp.size(), exponent);
    // The text has one digit before the point, this form none, hence the 1: 1.25e-03 becomes "125"
    // with scale -2.
    n.scale = exponent + 1;
    StripTrailingZeros(n);
    if (n.digits.empty() || n.digits == "0") {
        n.digits.clear();
        n.scale = 0;
    }
    return n;
}

// `significant` digits of a finite double, correctly rounded (ties to even); 0 asks for
// the shortest digits that read back as the same value.
template <class T>
Digits FromSignificant(T v, int significant) {
    // signbit also sees the minus of -0.0, which v < 0 would miss.
    const bool negative = std::signbit(v);
    const T magnitude = std::fabs(v);
    if (magnitude == 0) {
        Digits n;
        n.negative = negative;
        n.floating = true;
        return n;
    }
    char buf[64];
    const auto r = significant > 0 ? std::to_chars(buf, buf + sizeof buf, magnitude,
                                                   std::chars_format::scientific, significant - 1)
                                   : std::to_chars(buf, buf + sizeof buf, magnitude,
                                                   std::chars_format::scientific);
    return FromScientificText(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), negative);
}

// A finite double rounded to `decimals` places (exact value, ties to even).
Digits FromFixed(double v, int decimals) {
    Digits n;
    n.negative = std::signbit(v);
    n.floating = true;
    // The integer part of a double has at most 309 digits; the decimals at most 99.
    char buf[512];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, decimals);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string all(whole);
    if (point != std::string_view::npos) {
        all += text.substr(point + 1);
    }
    const size_t first = all.find_first_not_of('0');
    // Everything was rounded away: the sign stays, so -0.001 with F2 prints as -0.00.
    if (first == std::string::npos) {
        return n;
    }
    // 0.05 at two decimals reads "005" without its point: one integer digit less two leading zeros
    // gives scale -1 and digits "5".
    n.scale = static_cast<int>(whole.size()) - static_cast<int>(first);
    n.digits = all.substr(first);
    StripTrailingZeros(n);
    return n;
}

// Keeps the first `pos` digits. With `correctlyRounded` false (custom patterns, integers) a
// dropped digit of 5 or more carries up; floating-point digits that are already rounded
// to `pos` places are only trimmed.
void RoundDigits(Digits& n, int pos, bool correctlyRounded) {
    // `pos` may be zero or negative. At 0 the first digit still decides: 0.6 under "0" becomes 1.
    // Below 0 the number is too small to carry and becomes zero, as 0.06 does.
    int i = 0;
    const int count = static_cast<int>(n.digits.size());
    while (i < pos && i < count) {
        ++i;
    }
    const bool roundUp =
        i == pos && n.At(static_cast<size_t>(i)) >= '5' && (!n.floating || !correctlyRounded);
    if (roundUp) {
        // Nines turn into dropped zeros as the carry moves left. If it runs off the front, a 1
        // takes over one place higher: 9996 cut to three digits becomes "1" with scale 5, that is
        // 10000.
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '9') {
            --i;
        }
        if (i > 0) {
            ++n.digits[static_cast<size_t>(i - 1)];
        } else {
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        // Cutting can expose zeros, which the digit form may not end in: "1004" cut to three
        // digits leaves "1".
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '0') {
            --i;
        }
    }
    n.digits.resize(static_cast<size_t>(i));
    if (i == 0) {
        if (!n.floating) {
            n.negative = false;
        }
        n.scale = 0;
    }
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
    } else if (positiveSign) {
        out += '+';
    }
    // Widened first, as the smallest int has no positive counterpart in int.
    const std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

bool PerMilleAt(std::string_view f, size_t i) {
    return f.substr(i, kPerMille.size()) == kPerMille;
}

// Where section `section` (0 positive, 1 negative, 2 zero) of a pattern starts; an empty
// or missing section falls back to the first.
size_t FindSection(std::string_view f, int section) {
    if (section == 0) {
        return 0;
    }
    size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        switch (ch) {
        case '\'':
        case '"':
        case '\\':
            TakeLiteral(f, src, ch);
            break;
        case ';':
            if (--section != 0) {
                break;
            }
            // A section with nothing in it counts as missing: in "0;;none" a negative number uses
            // the first section, and FormatCustom then writes the minus itself.
            if (src < f.size() && f[src] != ';') {
                return src;
            }
            return 0;
        default:
            break;
        }
    }
    return 0;
}

// What one section of a custom pattern asks for.
struct SectionShape {
    int digitCount = 0;       // digit placeholders
    int decimalPos = -1;      // placeholders before the decimal point
    int firstDigit = INT_MAX; // placeholders before the first '0'
    int lastDigit = 0;        // placeholders up to and including the last '0'
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0; // powers of ten from '%', '‰' and scaling commas
};

// This pass only measures; FormatCustom reads the same characters again to write them, so both
// must recognise the same syntax. "#,##0.00" gives digitCount 6, decimalPos 4, firstDigit 3,
// lastDigit 6 and thousand separators.
SectionShape ReadSection(std::string_view f, size_t src) {
    SectionShape s;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == ';') {
            break;
        }
        switch (ch) {
        case '#':
            ++s.digitCount;
            break;
        case '0':
            if (s.firstDigit == INT_MAX) {
                s.firstDigit = s.digitCount;
            }
            ++s.digitCount;
            s.lastDigit = s.digitCount;
            break;
        case '.':
            if (s.decimalPos < 0) {
                s.decimalPos = s.digitCount;
            }
            break;
        case ',':
            if (s.digitCount > 0 && s.decimalPos < 0) {
                if (s.thousandPos >= 0) {
                    if (s.thousandPos == s.digitCount) {
                        ++s.thousandCount;
                        break;
                    }
                    // A comma at a later place proves that the earlier one stood between digits.
                    s.thousandSeps = true;
                }
                s.thousandPos = s.digitCount;
                s.thousandCount = 1;
            }
            break;
        case '%':
            s.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
        case '\\':
            TakeLiteral(f, src, ch);
            break;
        case 'E':
        case 'e':
            // An E is an exponent only before 0, +0 or -0; otherwise it is plain text.
            if ((src < f.size() && f[src] == '0') ||
                (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
                while (++src < f.size() && f[src] == '0') {
                }
                s.scientific = true;
            }
            break;
        default:
            if (PerMilleAt(f, src - 1)) {
                s.scaleAdjust += 3;
                src += kPerMille.size() - 1;
            }
            break;
        }
    }
    if (s.decimalPos < 0) {
        s.decimalPos = s.digitCount;
    }
    if (s.thousandPos >= 0) {
        // Commas directly before the point, or at the end of the integer part, divide by a
        // thousand each: "0,," shows 2500000 as 3 and "0,,.0" shows it as 2.5. Between digits they
        // ask for separators.
        if (s.thousandPos == s.decimalPos) {
            s.scaleAdjust -= s.thousandCount * 3;
        } else {
            s.thousandSeps = true;
        }
    }
    return s;
}

// The digit counts (from the right of the integer part) after which a separator goes,
// largest last.
std::vector<int> SeparatorPositions(int digPos, int adjust, int firstDigit) {
    std::vector<int> positions;
    // A negative adjust is placeholders without a digit, which count only if a '0' forces them: 42
    // gets no separator under "#,##0" but one under "0,000", giving 0,042.
    const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    const int numDigits = std::max(firstDigit, totalDigits);
    for (int groupTotal = kGroupSize; numDigits > groupTotal; groupTotal += kGroupSize) {
        positions.push_back(groupTotal);
    }
    return positions;
}

std::string FormatCustom(Digits n, std::string_view f) {
    // Zero is tested first, so -0.0 goes to the zero section.
    size_t section = FindSection(f, n.Zero() ? 2 : n.negative ? 1 : 0);
    SectionShape s;
    // Runs at most twice: a second turn happens only once the number is zero, and the zero branch
    // ends it.
    for (;;) {
        s = ReadSection(f, section);
        if (n.Zero()) {
            if (!n.floating) {
                n.negative = false;
            }
            n.scale = 0;
            break;
        }
        n.scale += s.scaleAdjust;
        // Digits to keep: the integer digits plus the decimal placeholders. 1234.567 under "0.00"
        // keeps 4 + 3 - 1 = 6 and becomes 1234.57. With an exponent every placeholder is a
        // significant digit.
        const int pos = s.scientific ? s.digitCount : n.scale + s.digitCount - s.decimalPos;
        RoundDigits(n, pos, false);
        if (n.Zero()) {
            // Rounded to zero: the zero section (or, failing that, the first) writes it.
            const size_t zeroSection = FindSection(f, 2);
            if (zeroSection != section) {
                section = zeroSection;
                continue;
            }
        }
        break;
    }

    // Both limits are recounted from the decimal point, in the terms of digPos: "000" forces zeros
    // from place 3 down, and "0.00#" forces two decimals as -2.
    const int firstDigit = s.firstDigit < s.decimalPos ? s.decimalPos - s.firstDigit : 0;
    const int lastDigit = s.lastDigit > s.decimalPos ? s.decimalPos - s.lastDigit : 0;
    // Place of the next digit: 1 is the units, 0 the first decimal, -1 the second.
    int digPos = s.scientific ? s.decimalPos : std::max(n.scale, s.decimalPos);
    // Positive when the number has more integer digits than placeholders, negative when leading
    // placeholders have no digit. 0.05 under "0.00" has scale -1 and one integer placeholder, so
    // adjust is -2: two zeros come out before the 5.
    int adjust = s.scientific ? 0 : n.scale - s.decimalPos;
    bool scientific = s.scientific;
    const std::vector<int> separators =
        s.thousandSeps ? SeparatorPositions(digPos, adjust, firstDigit) : std::vector<int>{};
    int separator = static_cast<int>(separators.size()) - 1;

    std::string out;
    // The first section gets an automatic minus; a separate negative section carries its own sign,
    // if any. Scale 0 waits until the end, where it is known whether anything was written.
    if (n.negative && section == 0 && n.scale != 0) {
        out += '-';
    }
    size_t cur = 0;
    auto nextDigit = [&]() -> char { return cur < n.digits.size() ? n.digits[cur++] : '\0'; };
    auto writeDigit = [&](char c) {
        out += c;
        // digPos is still the place of `c` here. With separators at 3 and 6, 1234567 gets its
        // commas after places 7 and 4: 1,234,567.
        if (s.thousandSeps && digPos > 1 && separator >= 0 &&
            digPos == separators[static_cast<size_t>(separator)] + 1) {
            out += ',';
            --separator;
        }
    };
    bool decimalWritten = false;
    size_t src = section;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == ';') {
            break;
        }
        // 12345 under "##-##" has one digit too many and prints as 123-45. The point triggers this
        // too, so ".00" shows 12.3 as 12.30.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder writes them all.
            for (; adjust > 0; --adjust, --digPos) {
                const char d = nextDigit();
                writeDigit(d != '\0' ? d : '0');
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c;
            if (adjust < 0) {
                ++adjust;
                // No digit of the number has been reached yet: write a zero if a '0' placeholder
                // stands here or further left, otherwise nothing.
                c = digPos <= firstDigit ? '0' : '\0';
            } else {
                c = nextDigit();
                // The digits have run out: zeros fill down to the last '0', so 1.5 prints as 1.50
                // under "0.00" but as 1.5 under "0.0#".
                if (c == '\0' && digPos > lastDigit) {
                    c = '0';
                }
            }
            if (c != '\0') {
                writeDigit(c);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) {
                break;
            }
            // The point appears only if a decimal follows: "0.##" shows 5 as 5, without a point.
            if (lastDigit < 0 || (s.decimalPos < s.digitCount && cur < n.digits.size())) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
        case '\\':
            out += TakeLiteral(f, src, ch);
            break;
        case 'E':
        case 'e': {
            if (!scientific) {
                out += ch;
                if (src < f.size() && (f[src] == '+' || f[src] == '-')) {
                    out += f[src++];
                }
                while (src < f.size() && f[src] == '0') {
                    out += f[src++];
                }
                break;
            }
            bool positiveSign = false;
            // A sign in the pattern leaves src on the sign, and the loop below counts every zero;
            // without a sign the loop steps over the first zero, so that one is counted before it.
            int zeros = 0;
            if (src < f.size() && f[src] == '0') {
                ++zeros;
            } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
                positiveSign = true;
            } else if (!(src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0')) {
                out += ch;
                break;
            }
            while (++src < f.size() && f[src] == '0') {
                ++zeros;
            }
            // 1234.5 under "0.00E+00" has scale 4 and one integer placeholder: exponent 3, printed
            // as 1.23E+03.
            const int exponent = n.Zero() ? 0 : n.scale - s.decimalPos;
            AppendExponent(out, exponent, ch, std::min(zeros, 10), positiveSign);
            scientific = false;
            break;
        }
        default:
            if (PerMilleAt(f, src - 1)) {
                out += kPerMille;
                src += kPerMille.size() - 1;
            } else {
                out += ch;
            }
            break;
        }
    }
    // Numbers with scale 0 get their minus here. The check for empty text keeps -0.2 under "#",
    // which writes nothing, from becoming a lone minus.
    if (n.negative && section == 0 && n.scale == 0 && !out.empty()) {
        out.insert(0, "-");
    }
    return out;
}

// The integer part with or without separators, then `decimals` decimals.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool groups) {
    // No rounding happens here; callers cut the digits to `decimals` places first.
    size_t cur = 0;
    if (n.scale > 0) {
        std::string whole;
        for (int i = 0; i < n.scale; ++i) {
            whole += n.At(cur) != '\0' ? n.digits[cur++] : '0';
        }
        if (groups) {
            // Size of the first group: 1 for seven digits, 3 for six, so no comma leads.
            const size_t lead =
                whole.size() % kGroupSize == 0 ? kGroupSize : whole.size() % kGroupSize;
            out += whole.substr(0, lead);
            for (size_t i = lead; i < whole.size(); i += kGroupSize) {
                out += ',';
                out += whole.substr(i, kGroupSize);
            }
        } else {
            out += whole;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        int digPos = n.scale;
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            out += n.At(cur) != '\0' ? n.digits[cur++] : '0';
        }
    }
}

void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and is written out; 0.00001 has -4 and becomes 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t cur = 0;
    if (digPos > 0) {
        do {
            out += n.At(cur) != '\0' ? n.digits[cur++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (cur < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) {
            out += '0';
        }
        out += n.digits.substr(cur);
    }
    if (scientific) {
        AppendExponent(out, n.scale - 1, expChar, 2, true);
    }
}

// A standard pattern: its letter (upper case) and precision (-1 = none), or no letter for
// a custom pattern.
struct Standard {
    char letter = '\0';
    bool lower = false;
    int precision = -1;
};

Standard ParseStandard(std::string_view pattern) {
    Standard st;
    if (pattern.empty()) {
        st.letter = 'G';
        return st;
    }
    const char c = pattern[0];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter) {
        return st;
    }
    const std::string_view rest = pattern.substr(1);
    // Anything but digits after the letter makes it a custom pattern: N2 is standard, N2x is
    // custom.
    if (!std::all_of(rest.begin(), rest.end(), [](char d) { return d >= '0' && d <= '9'; })) {
        return st;
    }
    st.lower = c >= 'a';
    st.letter = static_cast<char>(st.lower ? c - ('a' - 'A') : c);
    if (!rest.empty()) {
        const size_t significant = rest.find_first_not_of('0');
        // Leading zeros do not count, so F002 is F2. Allowing two significant digits at most also
        // keeps the sum below from overflowing.
        if (significant != std::string_view::npos && rest.size() - significant > 2) {
            throw FormatError("number pattern \"" + std::string(pattern) +
                              "\": precision above 99");
        }
        int p = 0;
        for (const char d : rest) {
            p = p * 10 + (d - '0');
        }
        st.precision = p;
    }
    return st;
}

[[noreturn]] void Refuse(std::string_view pattern, std::string_view why) {
    throw FormatError("number pattern \"" + std::string(pattern) + "\": " + std::string(why));
}

std::string Signed(const Digits& n, std::string body) {
    return n.negative ? "-" + body : body;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    return v < 0 ? "-Infinity" : "Infinity";
}

template <class T>
std::string FormatFloating(T value, std::string_view pattern, int customDigits, int generalDigits) {
    const Standard st = ParseStandard(pattern);
    if (st.letter == '\0') {
        if (!std::isfinite(value)) {
            return NonFinite(value);
        }
        return FormatCustom(FromSignificant(value, customDigits), pattern);
    }
    // Checked before the value is, so a wrong letter throws for NaN as well.
    if (st.letter != 'N' && st.letter != 'F' && st.letter != 'G' && st.letter != 'R') {
        Refuse(pattern, st.letter == 'D' ? "D takes integers only" : "unsupported format letter");
    }
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    const char expChar = st.lower ? 'e' : 'E';
    std::string out;
    if (st.letter == 'N' || st.letter == 'F') {
        const int decimals = st.precision < 0 ? 2 : std::min(st.precision, kMaxPrecision);
        // Rounds the exact binary value with ties to even, so 2.5 gives 2 under F0, while the
        // custom pattern "0" carries it up to 3.
        Digits n = FromFixed(static_cast<double>(value), decimals);
        RoundDigits(n, n.scale + decimals, true);
        AppendFixed(out, n, decimals, st.letter == 'N');
        return Signed(n, out);
    }
    // G and R: the shortest round trip, or `precision` significant digits.
    const bool shortest = st.letter == 'R' || st.precision <= 0;
    Digits n = FromSignificant(value, shortest ? 0 : st.precision);
    // The larger of the two, so the shortest form is never cut: the double 0.1 + 0.2 keeps its 17
    // digits.
    const int maxDigits =
        shortest ? std::max(static_cast<int>(n.digits.size()), generalDigits) : st.precision;
    RoundDigits(n, maxDigits, true);
    AppendGeneral(out, n, maxDigits, expChar);
    return Signed(n, out);
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    return FormatFloating(value, pattern, kDoubleCustomDigits, kDoubleGeneralDigits);
}

// Kept apart from the double overload: widening 0.1f first would print 0.10000000149011612 under
// G.
std::string FormatNumber(float value, std::string_view pattern) {
    return FormatFloating(value, pattern, kFloatCustomDigits, kFloatGeneralDigits);
}

std::string FormatNumber(int64_t value, std::string_view pattern) {
    const Standard st = ParseStandard(pattern);
    Digits n = FromInteger(value);
    if (st.letter == '\0') {
        return FormatCustom(std::move(n), pattern);
    }
    std::string out;
    switch (st.letter) {
    case 'D': {
        // The digit form has no trailing zeros; 1200 is held as "12" and gets two back.
        std::string digits =
            n.Zero() ? "0"
                     : n.digits + std::string(static_cast<size_t>(n.scale) - n.digits.size(), '0');
        // Precision counts digits only: -42 under D5 is -00042.
        if (static_cast<int>(digits.size()) < st.precision) {
            digits.insert(0, static_cast<size_t>(st.precision) - digits.size(), '0');
        }
        return Signed(n, digits);
    }
    case 'N':
    case 'F': {
        const int decimals = st.precision < 0 ? 2 : st.precision;
        RoundDigits(n, n.scale + decimals, false);
        AppendFixed(out, n, decimals, st.letter == 'N');
        return Signed(n, out);
    }
    case 'G':
        if (st.precision <= 0) {
            return FormatNumber(value, "D");
        }
        // 125 under G2 rounds up to 13 tens, and with three integer digits over a limit of two it
        // prints as 1.3E+02.
        RoundDigits(n, st.precision, false);
        AppendGeneral(out, n, st.precision, st.lower ? 'e' : 'E');
        return Signed(n, out);
    default:
        Refuse(pattern, st.letter == 'R' ? "R takes floating-point numbers only"
                                         : "unsupported format letter");
    }
}

std::string FormatArg::Format(std::string_view pattern) const {
    return std::visit([pattern](auto v) { return FormatNumber(v, pattern); }, value_);
}

namespace {

[[noreturn]] void RefuseComposite(std::string_view format, std::string_view why) {
    throw FormatError("composite format \"" + std::string(format) + "\": " + std::string(why));
}

// Reads a run of decimal digits at `i` (at least one); false when there is none or it is
// too long to be an index or a width.
bool ReadCount(std::string_view s, size_t& i, int& value) {
    const size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Six digits at most, so the value cannot overflow an int.
        if (i - start >= 6) {
            return false;
        }
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    return i > start;
}

void SkipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
}

} // namespace

std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c == '}') {
            if (i < format.size() && format[i] == '}') {
                out += '}';
                ++i;
                continue;
            }
            RefuseComposite(format, "a '}' without its '{'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == '{') {
            out += '{';
            ++i;
            continue;
        }
        int index = 0;
        if (!ReadCount(format, i, index)) {
            RefuseComposite(format, "an item without an argument number");
        }
        SkipSpaces(format, i);
        int width = 0;
        bool leftAlign = false;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            if (i < format.size() && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (!ReadCount(format, i, width)) {
                RefuseComposite(format, "an alignment without a width");
            }
            SkipSpaces(format, i);
        }
        std::string_view pattern;
        if (i < format.size() && format[i] == ':') {
            // The pattern runs to the first '}', even inside quotes, so it cannot contain one.
            const size_t start = ++i;
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{') {
                    RefuseComposite(format, "a '{' inside an item's pattern");
                }
                ++i;
            }
            pattern = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}') {
            RefuseComposite(format, "an item without its '}'");
        }
        ++i;
        // Only the index is checked; arguments that no item uses are ignored.
        if (static_cast<size_t>(index) >= args.size()) {
            RefuseComposite(format, "item {" + std::to_string(index) + "} has no argument");
        }
        std::string text = (args.begin() + index)->Format(pattern);
        // Width is a minimum: longer text is never cut. 2.5 under {0,6:F1} gets three spaces in
        // front, under {0,-6:F1} three behind.
        if (static_cast<int>(text.size()) < width) {
            const std::string pad(static_cast<size_t>(width) - text.size(), ' ');
            text = leftAlign ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

} // namespace gild
