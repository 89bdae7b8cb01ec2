/*
 * Checks the number and text conversions. These are flooring and half-even rounding, and the
 * game's number text with up to 15 significant digits and no exponent. Also covered are the saved
 * form with a blank before non-negative numbers, a lenient reader of the leading decimal number,
 * and the Windows-1252 round trip.
 */
#include "record/convert.h"

#include <gtest/gtest.h>

TEST(Convert, IntPartRoundsTowardMinusInfinity) {
    EXPECT_EQ(intPart(2.7), 2);
    // Floors, so -2.5 gives -3 and -0.01 gives -1.
    EXPECT_EQ(intPart(-2.5), -3);
    EXPECT_EQ(intPart(-0.01), -1);
    EXPECT_EQ(intPart(5), 5);
}

TEST(Convert, RoundsHalvesToEven) {
    struct Case {
        double in, out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.51, 3}, {4.49, 4}};
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4; anything off the half rounds to the
    // nearest.
    for (auto c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(roundToInt(7.5), 8);
}

TEST(Convert, NumberTextAsTheGameJoinsIt) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {2300, "2300"},
        {0.02, "0.02"},
        {-100, "-100"},
        {3.53, "3.53"},
        {0.1 + 0.2, "0.3"},
        {100.00000000000001, "100"},
        {1e-7, "0.0000001"},
        {123456789012345678.0, "123456789012346000"},
        {-0.0, "0"},
        {99.99 + 0.02, "100.01"},
        // Whole numbers around the end of the short path, where the exponent form begins.
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {1e15, "1000000000000000"},
        {-1e15, "-1000000000000000"},
    };
    // 123456789012345678 keeps 15 significant digits with the rest filled by zeros, and 1e-7 and
    // 1e15 come out without an exponent.
    for (auto c : cases) EXPECT_EQ(numText(c.in), c.out) << c.in;
}

TEST(Convert, SaveNumbersHaveALeadingBlankWhenNotNegative) {
    EXPECT_EQ(saveNumText(2300), " 2300");
    EXPECT_EQ(saveNumText(0), " 0");
    EXPECT_EQ(saveNumText(-5.5), "-5.5");
}

TEST(Convert, LenientReading) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {" 2300", 2300}, {"-5.5", -5.5}, {".5", 0.5}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"  -", 0},      {"3.", 3},      {"+7", 7},   {"1e5", 1},    {"--3", 0}, {" 0.125 rest", 0.125},
    };
    // The reader takes one optional sign, digits and one point, and stops at anything else. So
    // "1e5" gives 1, since no exponent is read, and "--3" gives 0.
    for (auto c : cases) EXPECT_DOUBLE_EQ(readNumber(c.in), c.out) << c.in;
}

TEST(Convert, CodePageRoundTrip) {
    const std::string utf8 = "Grüsse ... Höchste Sicherheitsstufe € – ß";
    std::string cp = utf8ToCp1252(utf8);
    EXPECT_EQ(cp.size(), utf8.size() - 7);               // ü ö ß one byte less each, € and – two less
    EXPECT_EQ(static_cast<unsigned char>(cp[2]), 0xFC);  // ü
    EXPECT_EQ(static_cast<unsigned char>(cp[cp.size() - 5]), 0x80);  // €
    EXPECT_EQ(cp1252ToUtf8(cp), utf8);
    EXPECT_EQ(utf8ToCp1252("日"), "?");  // no Windows-1252 form
}
