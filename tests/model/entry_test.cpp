// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/entry.h"
#include "tests/support/model/creference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace praxel {
namespace {

// Tests how the text of an entry field becomes a number: mustEmpty() decides whether a text has to
// be cleared, readField() turns digits and points into the nearest double, and toSingle() and
// toTerm() round that double to a Single or to a 16-bit whole number. isNotSet() and readLoan()
// are then checked on whole texts, where reading and rounding act together. The tables sit on the
// borders where a result changes, and a random run compares the reading with a C library
// reference.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each char becomes one UTF-16 unit, which is right for ASCII alone. It lets the reading tests
// build their texts as std::string, the form the C reference is given as well.
std::u16string widen(const std::string &ascii)
{
    return {ascii.begin(), ascii.end()};
}

// Filter

struct FilterCase
{
    // Used as the last part of the test's name, so it must be unique in its table and hold
    // letters, digits and underscores only.
    const char *name;
    std::u16string text;
    bool emptied;
};

class FilterTest : public testing::TestWithParam<FilterCase>
{
};

// True means the field has to be emptied. Nothing is said here about the text being a number: an
// empty text, a lone point and 1.2.3 all pass, and it is left to readField() to give them a value.
TEST_P(FilterTest, EmptiesOnAnyCharacterButDigitsAndPoint)
{
    EXPECT_EQ(mustEmpty(GetParam().text), GetParam().emptied);
}

// The slash and the colon are the neighbours of 0 and 9 in the character table, so they catch a
// range that is one too wide. The Arabic-Indic and fullwidth digits are digits to Unicode but must
// be refused. The nul text is built with a length, as a plain literal would end at its first nul
// and test the empty text again.
INSTANTIATE_TEST_SUITE_P(
    Entry, FilterTest,
    testing::Values(FilterCase{"empty", u"", false}, FilterCase{"digits", u"0123456789", false},
                    FilterCase{"point_only", u".", false}, FilterCase{"several_points", u"1.2.3", false},
                    FilterCase{"decimal", u"1.5", false}, FilterCase{"letter_last", u"12a", true},
                    FilterCase{"letter_inside", u"1a2", true}, FilterCase{"letters", u"ab", true},
                    FilterCase{"letter_first", u"a12", true}, FilterCase{"comma", u"1,5", true},
                    FilterCase{"minus", u"-1", true}, FilterCase{"space", u"1 ", true},
                    FilterCase{"plus", u"+1", true}, FilterCase{"exponent", u"1e5", true},
                    FilterCase{"cyrillic", u"1д", true}, FilterCase{"arabic_indic_digit", u"\u0663", true},
                    FilterCase{"fullwidth_digit", u"\uFF11", true},
                    FilterCase{"nul", std::u16string(1, u'\0'), true},
                    FilterCase{"slash_below_digits", u"/", true},
                    FilterCase{"colon_above_digits", u":", true}),
    [](const testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST(Entry, FilterSeesABadCharacterFarBeyond16BitPositions)
{
    // 100,000 is beyond the 65,536 positions a 16-bit index can tell apart; such an index would
    // take the last position, 99,999, for 34,463. The text is first checked with digits alone, so
    // that its length is shown not to be what empties it.
    std::u16string text(100'000, u'7');
    EXPECT_FALSE(mustEmpty(text));
    text.back() = u'x';
    EXPECT_TRUE(mustEmpty(text));
}

// Reading

struct ReadCase
{
    const char *name;
    std::string text;
    double value;
};

class ReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadTest, GivesTheNearestDouble)
{
    const double value = readField(widen(GetParam().text));
    // Comparing bits tells 0.0 from -0.0, which == would not.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(GetParam().value))
        << GetParam().text << " read as " << value;
}

INSTANTIATE_TEST_SUITE_P(
    Entry, ReadTest,
    testing::Values(ReadCase{"empty", "", 0.0}, ReadCase{"point_only", ".", 0.0},
                    ReadCase{"two_points", "..", 0.0}, ReadCase{"trailing_point", "5.", 5.0},
                    ReadCase{"leading_point", ".5", 0.5}, ReadCase{"second_point_ends", "1.2.3", 1.2},
                    ReadCase{"leading_zeros", "007", 7.0}, ReadCase{"zero_fraction", "0.000", 0.0},
                    ReadCase{"point_then_point", "1..5", 1.0}, ReadCase{"tenth", "0.1", 0.1},
                    ReadCase{"term_half", "2.5", 2.5},
                    // 2^53 + 1 lies halfway between two doubles: ties go to even ...
                    ReadCase{"halfway_to_even", "9007199254740993", 9007199254740992.0},
                    // ... and a digit far behind the point tips it up.
                    ReadCase{"just_above_halfway", "9007199254740993.00000000000000000000001",
                             9007199254740994.0},
                    ReadCase{"largest_double", "17976931348623157" + std::string(292, '0'),
                             std::numeric_limits<double>::max()},
                    ReadCase{"beyond_double", "1" + std::string(309, '0'), kInf},
                    ReadCase{"beyond_double_with_fraction", "2" + std::string(400, '9') + ".5", kInf},
                    ReadCase{"below_double", "0." + std::string(400, '0') + "1", 0.0},
                    ReadCase{"smallest_subnormal", "0." + std::string(323, '0') + "5", 0x1p-1074}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// The digits that matter may be few, but none may disturb the result: 100,000 threes lie so close
// to 1/3 that the nearest double is the one 1.0 / 3.0 gives, and a 1 at decimal place 100,001 is
// far too small to move 1.0. In the last text the second point ends the reading before any digit.
TEST(Entry, ReadsHundredThousandDigitTextsAtOnce)
{
    EXPECT_EQ(readField(std::u16string(100'000, u'9')), kInf);
    EXPECT_EQ(readField(u"0." + std::u16string(100'000, u'3')), 1.0 / 3.0);
    EXPECT_EQ(readField(u"1." + std::u16string(100'000, u'0') + u"1"), 1.0);
    EXPECT_EQ(readField(u"." + std::u16string(100'000, u'.')), 0.0);
}

TEST(Entry, ReadingMatchesTheCLibraryOnRandomTexts)
{
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> digit(0, 9);
    // A length of 0 is drawn too, so texts such as ".5", "5." and "." occur among the random ones.
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20'000; ++round) {
        std::string whole(static_cast<std::size_t>(length(random)), '0');
        std::string fraction(static_cast<std::size_t>(length(random)), '0');
        for (char &c : whole)
            c = static_cast<char>('0' + digit(random));
        for (char &c : fraction)
            c = static_cast<char>('0' + digit(random));
        // Every third text gets a second point with digits behind it. The reference below is given
        // the text without that tail, so equality also shows that readField() stops at the second
        // point.
        const std::string text = whole + "." + fraction + (round % 3 == 0 ? ".75" : "");
        // The leading 0 changes no value and gives the C library a digit to start with even when
        // both parts are empty.
        const double expected = test::referenceRead("0" + whole + "." + fraction);
        ASSERT_EQ(readField(widen(text)), expected) << text;
    }
}

// To Single

struct SingleCase
{
    const char *name;
    double value;
    float single;
};

class ToSingleTest : public testing::TestWithParam<SingleCase>
{
};

TEST_P(ToSingleTest, RoundsToNearest)
{
    const float single = toSingle(GetParam().value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(single), std::bit_cast<std::uint32_t>(GetParam().single))
        << GetParam().value << " became " << single;
}

constexpr float kMaxSingle = std::numeric_limits<float>::max();
constexpr float kInfSingle = std::numeric_limits<float>::infinity();

// Above 2^24 Singles are 2 apart: 16777217 lies halfway between 16777216 and 16777218 and goes
// down to the even significand, while 16777219 goes up to 16777220 for the same reason.
// 0x1.ffffffp127 is halfway between the largest Single and 2^128; the tie gives infinity, and the
// next double below it still gives the largest Single.
INSTANTIATE_TEST_SUITE_P(
    Entry, ToSingleTest,
    testing::Values(SingleCase{"tenth", 0.1, 0x1.99999ap-4f}, SingleCase{"exact", 2718.0, 2718.0f},
                    SingleCase{"above_2_24_tie_to_even", 16777217.0, 16777216.0f},
                    SingleCase{"above_2_24_tie_up", 16777219.0, 16777220.0f},
                    SingleCase{"above_2_24_nearest", 16777217.000001, 16777218.0f},
                    SingleCase{"largest", 3.4028235e38, kMaxSingle},
                    SingleCase{"just_below_border", std::nextafter(0x1.ffffffp127, 0.0), kMaxSingle},
                    SingleCase{"border_ties_to_infinity", 0x1.ffffffp127, kInfSingle},
                    SingleCase{"beyond", 1e39, kInfSingle}, SingleCase{"infinite", kInf, kInfSingle},
                    SingleCase{"too_small", 1e-50, 0.0f}, SingleCase{"subnormal", 0x1p-149, 0x1p-149f}),
    [](const testing::TestParamInfo<SingleCase> &info) { return std::string(info.param.name); });

// To Term

struct TermCase
{
    const char *name;
    double value;
    // Empty when the value must be refused, which keeps a refusal apart from a term of 0.
    std::optional<std::int16_t> term;
};

class ToTermTest : public testing::TestWithParam<TermCase>
{
};

TEST_P(ToTermTest, RoundsHalfToEvenOrRefuses)
{
    EXPECT_EQ(toTerm(GetParam().value), GetParam().term);
}

// It is the rounded value that has to fit: 32767.4999 becomes 32767 and is taken, 32767.5 ties to
// the even 32768 and is refused, and -32768.5 ties to -32768, which still fits. For 1e300,
// infinity and not a number a direct conversion to an integer would be undefined in C++, so they
// are here to be refused.
INSTANTIATE_TEST_SUITE_P(
    Entry, ToTermTest,
    testing::Values(
        TermCase{"zero", 0.0, 0}, TermCase{"below_half", 0.4, 0}, TermCase{"half_to_zero", 0.5, 0},
        TermCase{"above_half", 0.5000001, 1}, TermCase{"one_and_half", 1.5, 2},
        TermCase{"two_and_half", 2.5, 2}, TermCase{"three_and_half", 3.5, 4}, TermCase{"whole", 10.0, 10},
        TermCase{"largest", 32767.0, 32767}, TermCase{"largest_rounded_down", 32767.4999, 32767},
        TermCase{"half_above_largest_to_even", 32766.5, 32766},
        TermCase{"rounds_beyond", 32767.5, std::nullopt}, TermCase{"beyond", 32768.0, std::nullopt},
        TermCase{"far_beyond", 1e300, std::nullopt}, TermCase{"infinite", kInf, std::nullopt},
        TermCase{"not_a_number", std::nan(""), std::nullopt}, TermCase{"smallest", -32768.0, -32768},
        TermCase{"below_smallest_to_even", -32768.5, -32768},
        TermCase{"below_smallest", -32769.0, std::nullopt}),
    [](const testing::TestParamInfo<TermCase> &info) { return std::string(info.param.name); });

// Is not set

struct NotSetCase
{
    const char *name;
    std::u16string text;
    bool notSet;
};

class NotSetTest : public testing::TestWithParam<NotSetCase>
{
};

TEST_P(NotSetTest, EmptyOrZero)
{
    EXPECT_EQ(isNotSet(GetParam().text), GetParam().notSet);
}

// What counts is the double that is read, not the term it would round to: 0.4 is set although
// toTerm() makes it 0, while a 1 behind 400 zeros is not set because it reads as 0. In 0.0.5 the 5
// stands behind the second point and is not read.
INSTANTIATE_TEST_SUITE_P(
    Entry, NotSetTest,
    testing::Values(NotSetCase{"empty", u"", true}, NotSetCase{"point", u".", true},
                    NotSetCase{"zero", u"0", true}, NotSetCase{"zeros", u"000", true},
                    NotSetCase{"zero_fraction", u"0.000", true},
                    NotSetCase{"zero_before_second_point", u"0.0.5", true},
                    NotSetCase{"below_double", u"0." + std::u16string(400, u'0') + u"1", true},
                    NotSetCase{"term_rounding_to_zero", u"0.4", false},
                    NotSetCase{"trailing_point", u"5.", false}, NotSetCase{"tiny", u"0.0001", false}),
    [](const testing::TestParamInfo<NotSetCase> &info) { return std::string(info.param.name); });

// Reading a loan: the amount and the rate rounded to Singles, the term to a whole number that
// fits in 16 bits, the values written out independently of the reading.

TEST(Entry, ReadsALoanFromItsThreeFields)
{
    const std::optional<Loan> loan = readLoan(u"1000.1", u"0.1", u"2.5");
    // The optional is read below, so an empty one must end the test here.
    ASSERT_TRUE(loan);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loan->p), std::bit_cast<std::uint32_t>(1000.1f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loan->del), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(loan->n, 2); // halves to even
}

TEST(Entry, ReadsNoLoanWhenTheTermDoesNotFit)
{
    EXPECT_EQ(readLoan(u"1000", u"0.1", u"32767.4")->n, 32767);
    EXPECT_FALSE(readLoan(u"1000", u"0.1", u"32767.5"));
    EXPECT_FALSE(readLoan(u"1000", u"0.1", u"1" + std::u16string(400, u'0')));
}

} // namespace
} // namespace praxel
