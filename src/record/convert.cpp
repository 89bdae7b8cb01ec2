/*
 * Converts between numbers and the text the game shows or saves, and between Windows-1252 bytes
 * and UTF-8 text. Rounding is half-to-even under the default rounding mode, and numbers are always
 * printed as plain decimals, never in exponent form. Reading is lenient: a bad or missing number
 * reads as 0. The upper-casing and character counting work on UTF-8 text.
 */
#include "record/convert.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double roundHalfEven(double v) {
    // nearbyint honours the current rounding mode, which is round-to-nearest-even unless changed.
    return std::nearbyint(v);
}

// Under the default mode, ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values
// beyond the int range are clamped to its ends.
int roundToInt(double v) {
    double r = roundHalfEven(v);
    // Only NaN fails r == r, and NaN gives 0.
    if (!(r == r)) return 0;
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}

std::string numText(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) return "0";
    // Whole numbers are nearly all the game prints; below 1e15 "%.15g" writes them digit for digit.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        char buf[24];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v)).ptr);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    auto e = s.find('e');
    if (e == std::string::npos) return s;
    // Rewrite exponent form as plain decimal with the same 15 significant digits.
    int exp10 = std::atoi(s.c_str() + e + 1);
    std::string mant = s.substr(0, e);
    bool neg = false;
    if (!mant.empty() && mant[0] == '-') {
        neg = true;
        mant.erase(0, 1);
    }
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    // digits represent d.ddd * 10^exp10
    int pointPos = 1 + exp10;
    std::string out;
    if (pointPos <= 0) {
        out = "0." + std::string(-pointPos, '0') + digits;
    } else if (pointPos >= static_cast<int>(digits.size())) {
        out = digits + std::string(pointPos - digits.size(), '0');
    } else {
        out = digits.substr(0, pointPos) + "." + digits.substr(pointPos);
    }
    // Trailing zeros are trimmed only when there is a point, so "100" keeps its zeros.
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    return neg ? "-" + out : out;
}

// Non-negative numbers get a leading space, so a value takes the same sign column whether or not
// it is negative.
std::string saveNumText(double v) {
    std::string t = numText(v);
    return (t[0] == '-') ? t : " " + t;
}

namespace {
// Length of the longest numeric prefix starting at i, or 0.
std::size_t numberPrefix(std::string_view t, std::size_t i) {
    // An optional sign, then digits, then optionally a point with more digits. There is no
    // exponent, so "1e5" yields only "1". "5." is 2 long, while ".", "-" and "-." are 0.
    std::size_t j = i;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t digitsBefore = 0, digitsAfter = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++digitsBefore;
    std::size_t end = j;
    if (j < t.size() && t[j] == '.') {
        std::size_t k = j + 1;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k, ++digitsAfter;
        if (digitsAfter > 0 || digitsBefore > 0) end = k;
    }
    if (digitsBefore == 0 && digitsAfter == 0) return 0;
    return end - i;
}
}  // namespace

// Spaces and tabs before the number are skipped, and anything after it is ignored, so "  12abc"
// reads as 12. Text without a number, or a value that overflows to infinity, reads as 0.
double readNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    std::size_t n = numberPrefix(t, i);
    if (n == 0) return 0;
    std::string part(t.substr(i, n));
    double v = std::strtod(part.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

// True only if the whole text is one number with nothing but spaces around it, so " 3.5 " passes
// and "3x" fails. Tabs are not skipped here.
bool isWholeNumberText(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    std::size_t n = numberPrefix(t, i);
    if (n == 0) return false;
    std::size_t j = i + n;
    while (j < t.size() && t[j] == ' ') ++j;
    return j == t.size();
}

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the byte is undefined.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

// Bytes 0x80..0x9F go through kHigh, and its undefined slots become '?'. Every other byte keeps
// its value as the code point.
std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        char32_t c = b;
        if (b >= 0x80 && b <= 0x9F) c = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
        appendUtf8(out, c);
    }
    return out;
}

// Continuation bytes are not checked. A lead byte whose sequence would run past the end becomes
// '?', and each of its trailing bytes then becomes '?' too.
std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned char b = text[i];
        char32_t c;
        std::size_t len;
        if (b < 0x80) {
            c = b, len = 1;
        } else if ((b >> 5) == 6 && i + 1 < text.size()) {
            c = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F), len = 2;
        } else if ((b >> 4) == 14 && i + 2 < text.size()) {
            c = ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F), len = 3;
        } else if ((b >> 3) == 30 && i + 3 < text.size()) {
            c = ((b & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F);
            len = 4;
        } else {
            c = U'?', len = 1;  // a stray byte: not valid UTF-8
        }
        i += len;
        // Code points 0xA0..0xFF are the same in Windows-1252, so they are written as a single
        // byte. Anything else must appear in kHigh or becomes '?'.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        for (std::size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] == c) mapped = static_cast<char>(0x80 + k);
        out += mapped;
    }
    return out;
}

// Besides ASCII, the two-byte letters à..þ (C3 A0..BE) are raised by subtracting 0x20 from the
// second byte, so é (C3 A9) becomes É (C3 89). ÷ (C3 B7) is left alone, and ß (C3 9F) and ÿ (C3
// BF) fall outside the range.
std::string upperText(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char n = static_cast<unsigned char>(out[i + 1]);
            if (n >= 0xA0 && n <= 0xBE && n != 0xB7) out[i + 1] = static_cast<char>(n - 0x20);
            ++i;
        }
    }
    return out;
}

// Counts every byte that isContinuationByte rejects.
std::size_t charCount(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if (!isContinuationByte(c)) ++n;
    return n;
}
