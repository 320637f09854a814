#include "platform/number_forms.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "support/comma_locale.h"

namespace vm {
namespace {

TEST(LeadingNumber, ReadsTheLongestLeadingNumber) {
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {" 12.5abc", 12.5}, {"-3e2x", -300}, {"", 0},     {"abc", 0},      {"  4.030", 4.03},
      {".5", 0.5},        {"-.25 in", -0.25}, {"7e", 7}, {"1.2.3", 1.2},  {"+8", 8},
      {" 3", 3},          {"-1", -1},       {"1E-2", 0.01}, {"12,5", 12},
      // Blanks inside the number are passed over; the first other character
      // ends it.
      {"1 5", 15},        {"- 5", -5},      {" 1 2 . 5 in", 12.5}, {"108 Advance", 108},
      {"2 e 3", 2000},    {"3 1/2", 31},    {"4\t2", 42},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// A desktop with a decimal comma may set the C library's numeric locale;
// the files are still read and written with a point.
TEST(LeadingNumber, ReadsAPointUnderACommaLocale) {
  testing::CommaLocaleEnvironment comma;
  if (!comma.available()) GTEST_SKIP() << "no locale could be built here";
  ASSERT_NE(std::setlocale(LC_NUMERIC, testing::CommaLocaleEnvironment::kName), nullptr);
  const double read = LeadingNumber("2.5");
  const double scaled = LeadingNumber("-1.25e2 in");
  const std::string written = FormatMask(2.5, "#.00") + " " + SignedText(0.75);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_DOUBLE_EQ(read, 2.5);
  EXPECT_DOUBLE_EQ(scaled, -125);
  EXPECT_EQ(written, "2.50  .75");
}

// A typed text is one number or none, read the same whatever the C
// library's numeric locale; only the desktop's decimal mark lets a comma in.
TEST(TypedNumber, TakesOneWholeNumberAndNothingElse) {
  struct Case {
    const char* typed;
    std::optional<double> withPoint;  // desktop writing decimals with a point
    std::optional<double> withComma;  // desktop writing them with a comma
  };
  const std::optional<double> none;
  const Case cases[] = {
      {"9,5", none, 9.5},    {"1,94", none, 1.94},
      {"4..0", none, none},  {"10.5abc", none, none},
      {" 7", 7, 7},          {"4.0004.030", none, none},
      {"1e3", 1000, 1000},   {"4.030 ", 4.03, 4.03},
      {"\t-.5", -0.5, -0.5}, {"+7", 7, 7},
      {"5.", 5, 5},          {"1,000.5", none, none},
      {"1 5", none, none},   {"", none, none},
      {"  ", none, none},    {".", none, none},
      {"-", none, none},     {"+-5", none, none},
      {"--5", none, none},   {"inf", none, none},
      {"-nan", none, none},  {"0x10", none, none},
      {"1e", none, none},    {"1e400", none, none},
      {"2d3", none, none},   {"1,5e2", none, 150},
      // Nearer 0 than any double: the number typed is 0, as near as it is
      // held; a tiny one a double still holds keeps its value.
      {"1e-400", 0, 0},      {"-1e-400", 0, 0},
      {"1E-400", 0, 0},      {"1e-4000", 0, 0},
      {" .001e-398 ", 0, 0}, {"1,5e-400", none, 0},
      {"1e-310", 1e-310, 1e-310}, {"-1e400", none, none},
  };
  testing::CommaLocaleEnvironment comma;
  if (!comma.available()) GTEST_SKIP() << "no locale could be built here";
  for (const char* locale : {"C", testing::CommaLocaleEnvironment::kName}) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, locale), nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("'") + c.typed + "' under " + locale);
      EXPECT_EQ(TypedNumber(c.typed, false), c.withPoint);
      EXPECT_EQ(TypedNumber(c.typed, true), c.withComma);
    }
  }
}

// A number too large for a double is told apart from a text that is no
// number, by the size of its digits and its exponent together; one nearer 0
// than any double is not too large. The files still take neither.
TEST(TooLargeNumber, IsANumberBeyondEveryDouble) {
  struct Case {
    const char* typed;
    bool withPoint;
    bool withComma;
  };
  const Case cases[] = {
      {"1e400", true, true},      {"-1e400", true, true},     {"1E400", true, true},
      {" 1e+400 ", true, true},   {"0.001e312", true, true}, {"1e-400", false, false},
      {"1e308", false, false},    {"1.8e308", true, true},    {"1,5e400", false, true},
      {"1e400abc", false, false}, {"inf", false, false},      {"", false, false},
      {"0e400", false, false},    {"1000e-1000", false, false},
      {"123456789012345678901234567890e300", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TooLargeNumber(c.typed, false), c.withPoint) << c.typed;
    EXPECT_EQ(TooLargeNumber(c.typed, true), c.withComma) << c.typed;
  }
  EXPECT_TRUE(TooLargeNumber(std::string(400, '9'), false));
  EXPECT_FALSE(TooLargeNumber("." + std::string(400, '0') + "1", false));
  double value = 0;
  EXPECT_FALSE(ReadsAsNumber("1e400", value));
  EXPECT_FALSE(ReadsAsNumber("1e-400", value));
  EXPECT_TRUE(ReadsAsNumber("1e-310", value));
}

TEST(IsNumberWord, NamesTheWordsThatReadAsZero) {
  const std::pair<const char*, bool> cases[] = {{"nan", true},    {"NaN", true},
                                                {" -inf ", true}, {"+Infinity", true},
                                                {"INF", true},    {"nan(0x1)", true},
                                                {"0", false},     {"", false},
                                                {"1e30", false},  {"Infinity Plus", false},
                                                {"info", false},  {"-", false},
                                                {"nan x", false}, {"banana", false}};
  for (auto [text, word] : cases) {
    EXPECT_EQ(IsNumberWord(text), word) << text;
    if (word) {
      EXPECT_EQ(LeadingNumber(text), 0) << text;
    }
  }
}

TEST(SignedText, WritesTheShortestForm) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {1.6, " 1.6"},  {0.5, " .5"},    {3, " 3"},         {-1, "-1"},     {0, " 0"},
      {-0.25, "-.25"}, {100, " 100"},  {1.0 / 3, " .333333333333333"},
      {123456789012345.0, " 123456789012345"}, {1e20, " 1E+20"}, {0.0001, " .0001"},
      {0.00001, " 1E-05"}, {2.5e-7, " 2.5E-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignedText(c.value), c.text) << c.value;
  EXPECT_EQ(PlainText(0.5), ".5");
  EXPECT_EQ(PlainText(-2), "-2");
  // Single-precision values keep their seven digits, not the float's noise.
  EXPECT_EQ(SignedText(static_cast<float>(1.6), 7), " 1.6");
}

// A double this near 0 holds fewer digits than the fifteen written: what
// the user typed is shown, and read back it is the same value.
TEST(SignedText, WritesAValueNearZeroWithTheDigitsItHolds) {
  struct Case { const char* typed; const char* text; };
  const Case cases[] = {
      {"1e-310", "1E-310"},         {"-2.5e-315", "-2.5E-315"},
      {"4.9e-324", "5E-324"},       {"1.2345678901234567e-310", "1.23456789012346E-310"},
  };
  for (const auto& c : cases) {
    const double value = LeadingNumber(c.typed);
    EXPECT_EQ(PlainText(value), c.text) << c.typed;
    EXPECT_EQ(LeadingNumber(PlainText(value)), value) << c.typed;
  }
  EXPECT_EQ(PlainText(1e-310, 7), "1E-310");
}

TEST(FormatMask, FollowsTheMaskRules) {
  struct Case { double value; const char* mask; const char* text; };
  const Case cases[] = {
      {2, "###.##", "2."},        {254, "####.##", "254."},   {0, "####.##", "."},
      {1.5, "###.0", "1.5"},      {0.04, "###.0", ".0"},      {1.25, "##.0#", "1.25"},
      {1.2, "##.0#", "1.2"},      {1.005, "##.0#", "1.01"},   {12.345, "#####0", "12"},
      {0.4, "#####0", "0"},       {0.5, "#####0", "1"},       {-0.5, "#####0", "-1"},
      {2.5, "#####0", "3"},       {0.1234, "##.000", ".123"}, {5.1, "#####.0##", "5.1"},
      {5, "  ###", "  5"},        {123456, "###", "123456"},  {-2.25, "###.#", "-2.3"},
      {101.6, "####.##", "101.6"}, {4, "####.###", "4."},    {99.996, "##.##", "100."},
      {3.14159, "#####0.00", "3.14"}, {0.004, "##.##", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

TEST(FormatWithDecimals, UsesTheResultCellMask) {
  EXPECT_EQ(FormatWithDecimals(321.456, 1), "321.5");
  EXPECT_EQ(FormatWithDecimals(0.25, 2), "0.25");
  EXPECT_EQ(FormatWithDecimals(7, 0), "7");
  EXPECT_EQ(FormatWithDecimals(1234567, 0), "1234567");
  EXPECT_EQ(FormatWithDecimals(3.14159, 3), "3.142");
  EXPECT_EQ(FormatWithDecimals(0.0935, 4), ".0935");
  EXPECT_EQ(FormatWithDecimals(-3.14159, 3), "-3.142");
}

TEST(WholeNumbers, RoundHalvesToEvenAndReportOverflow) {
  struct Case { double value; int err; int16_t out; };
  const Case cases[] = {
      {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {2.6, 0, 3}, {32767.4, 0, 32767},
      {-32768, 0, -32768}, {40000, 6, 99}, {-32769, 6, 99}, {1e300, 6, 99},
  };
  for (const auto& c : cases) {
    int16_t out = 99;
    EXPECT_EQ(ToInt16(c.value, out), c.err) << c.value;
    EXPECT_EQ(out, c.out) << c.value;
  }
  int32_t big = 0;
  EXPECT_EQ(ToInt32(40000, big), 0);
  EXPECT_EQ(big, 40000);
  EXPECT_EQ(ToInt32(3e9, big), 6);
}

TEST(FormatDateTime, WritesThePrintedMasks) {
  std::tm t{};
  t.tm_year = 126;  // 2026
  t.tm_mon = 11;
  t.tm_mday = 5;
  t.tm_wday = 6;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  EXPECT_EQ(FormatDateTime(t, "ddd mmm d yy  h:mm am/pm"), "Sat Dec 5 26  2:07 pm");
  EXPECT_EQ(FormatDateTime(t, "h:mm:ss am/pm"), "2:07:09 pm");
  EXPECT_EQ(FormatDateTime(t, "mm-dd-yyyy"), "12-05-2026");
  EXPECT_EQ(FormatDateTime(t, "hh:mm:ss"), "14:07:09");
  t.tm_hour = 0;
  EXPECT_EQ(FormatDateTime(t, "h:mm AM/PM"), "12:07 AM");
}

}  // namespace
}  // namespace vm
