// Integer text, narrow fields and the random generator.
#include <gtest/gtest.h>

#include <array>

#include "toolkit/Convert.h"
#include "toolkit/Failure.h"
#include "toolkit/Random.h"

TEST(ToolkitValues, StrToIntTakesSignAndDigitsOnly)
{
    struct Row {
        const char* text;
        // Empty means the text must be refused.
        std::optional<int32_t> value;
    };
    // The limit is on the value, not the length: 22 characters with leading zeros still give 12,
    // while one past either end of the 32-bit range is refused. So are spaces, prefixes, double
    // signs, and Arabic-Indic or full-width digits, which Unicode also classes as decimal digits.
    const Row rows[] = {
        { "0", 0 },
        { "42", 42 },
        { "+7", 7 },
        { "-7", -7 },
        { "007", 7 },
        { "-0", 0 },
        { "2147483647", INT32_MAX },
        { "-2147483648", INT32_MIN },
        { "0000000000000000000012", 12 },
        { "2147483648", {} },
        { "-2147483649", {} },
        { "99999999999999999999", {} },
        { "", {} },
        { "+", {} },
        { "-", {} },
        { " 1", {} },
        { "1 ", {} },
        { "1 2", {} },
        { "0x10", {} },
        { "$10", {} },
        { "1.0", {} },
        { "1e3", {} },
        { "+-1", {} },
        { "--1", {} },
        { "١٢", {} },
        { "１２", {} },
        { "abc", {} },
    };
    for (const Row& r : rows) {
        const QString text = QString::fromUtf8(r.text);
        // No row expects -99, so a success that never wrote its result would show.
        int32_t v = -99;
        EXPECT_EQ(tk::TryStrToInt(text, v), r.value.has_value()) << '"' << r.text << '"';
        if (r.value) {
            EXPECT_EQ(v, *r.value) << r.text;
            EXPECT_EQ(tk::StrToInt(text), *r.value);
            continue;
        }
        try {
            tk::StrToInt(text);
            ADD_FAILURE() << "no ConvertError for \"" << r.text << '"';
        } catch (const tk::ConvertError& e) {
            // The message must quote the text in full, even when it is empty.
            EXPECT_TRUE(e.message().contains(QLatin1Char('"') + text + QLatin1Char('"'))) << e.message().toStdString();
        }
    }
}

TEST(ToolkitValues, NarrowFieldsKeepTheLowBits)
{
    struct Row {
        int32_t in;
        uint8_t byte;
        int16_t word;
    };
    // 300 is 256 + 44, so the byte keeps 44. The word is signed: 65535 has all sixteen low bits
    // set and reads as -1, and 32768 reads as -32768.
    const Row rows[] = {
        { 0, 0, 0 },
        { 300, 44, 300 },
        { 255, 255, 255 },
        { 256, 0, 256 },
        { -1, 255, -1 },
        { 65537, 1, 1 },
        { 65535, 255, -1 },
        { 32768, 0, -32768 },
        { -256, 0, -256 },
        { INT32_MAX, 255, -1 },
        { INT32_MIN, 0, 0 },
    };
    for (const Row& r : rows) {
        EXPECT_EQ(tk::LowByte(r.in), r.byte) << r.in;
        EXPECT_EQ(tk::LowWord(r.in), r.word) << r.in;
    }
}

TEST(ToolkitValues, RandomIsSeededAndUniform)
{
    tk::Random a, b;
    a.seed(2024);
    b.seed(2024);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.below(1000), b.below(1000));
    // A bound of one or less gives 0 instead of failing.
    for (int n : { 0, 1, -5 })
        EXPECT_EQ(a.below(n), 0);
    for (int i = 0; i < 1000; ++i) {
        // The widest bound, where an overflow would show as a negative number.
        const int v = a.below(INT32_MAX);
        ASSERT_TRUE(v >= 0 && v < INT32_MAX);
    }

    // Chi-square of 60000 draws over six values; 20.5 is the 0.1 % bound
    // for five degrees of freedom.
    std::array<int, 6> counts {};
    const int draws = 60000;
    // The seed and the draws before this are fixed, so the outcome is the same on every run. at()
    // throws if a draw falls outside 0 to 5.
    for (int i = 0; i < draws; ++i)
        ++counts.at(a.below(6));
    double chi = 0;
    // Each value is expected 10000 times; a count of 10200 would add 200 * 200 / 10000 = 4.
    for (int c : counts)
        chi += (c - draws / 6.0) * (c - draws / 6.0) / (draws / 6.0);
    EXPECT_LT(chi, 20.5);
}
