#pragma once
// Conversions every rule shares: integer part, rounding, the way numbers are joined into texts
// and written to the save file, the lenient number reader, and the code page of files on disk.
#include <cmath>
#include <string>
#include <string_view>

// Integer part: toward minus infinity (-2.5 -> -3).
inline double intPart(double v) { return std::floor(v); }
// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4); used where a real is an index or count.
double roundHalfEven(double v);
int roundToInt(double v);

// A number as the game joins it into texts: plain decimal with a period, up to 15 significant
// digits, no exponent, no trailing zeros ("2300", "0.02", "-100", "3.53").
std::string numText(double v);
// A number as the save file writes it: one leading blank when not negative (" 2300", "-5").
std::string saveNumText(double v);
// Lenient reading: leading blanks skipped, longest prefix [sign][digits][.digits], rest ignored;
// no number at all reads as 0.
double readNumber(std::string_view text);
// True when the whole text (after leading/trailing blanks) is a number readNumber fully consumes.
bool isWholeNumberText(std::string_view text);

// Windows-1252 (files on disk) <-> UTF-8 (texts in memory). Characters without a Windows-1252
// form are written as '?'.
std::string cp1252ToUtf8(std::string_view bytes);
std::string utf8ToCp1252(std::string_view text);

// UTF-8: a byte that continues a character rather than starting one.
inline bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Characters of a UTF-8 text as the player sees them (an umlaut counts once).
std::size_t charCount(std::string_view utf8);

// Upper case of a UTF-8 text: ASCII and the Latin-1 letters (ä -> Ä); ß has no capital and stays.
std::string upperText(std::string_view text);

// Moves a smoothed value by k toward its target (not past it only when k fits the gap).
inline void moveToward(double& value, double target, double k) {
    if (value > target)
        value -= k;
    else if (value < target)
        value += k;
}

// "True"/"False" as the game writes flags.
inline const char* flagText(bool b) { return b ? "True" : "False"; }
