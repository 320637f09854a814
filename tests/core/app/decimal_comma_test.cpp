#include "app/decimal_comma.h"

#include <gtest/gtest.h>

#include "platform/number_forms.h"
#include "support/comma_locale.h"

namespace vm {
namespace {

// A formatter that writes the way a comma locale would.
class CommaForms final : public NumberFormatter {
 public:
  std::string Format(double, std::string_view) const override { return "2,333"; }
};

TEST(DecimalComma, APointLocaleWritesAPoint) {
  testing::NumericEnvironment point("C");
  EXPECT_EQ(CurrentNumberFormatter().Format(7.0 / 3.0, "##.000"), "2.333");
  EXPECT_FALSE(DecimalCommaInUse());
}

// The environment's numeric locale is the desktop's when no window has
// installed its own: a comma there is caught, while the program's own
// numbers keep their point.
TEST(DecimalComma, ACommaLocaleOfTheEnvironmentIsCaught) {
  testing::CommaLocaleEnvironment comma;
  if (!comma.available()) GTEST_SKIP() << "no locale could be built here";
  EXPECT_EQ(CurrentNumberFormatter().Format(7.0 / 3.0, "##.000"), "2,333");
  EXPECT_TRUE(DecimalCommaInUse());
  EXPECT_EQ(FormatMask(7.0 / 3.0, "##.000"), "2.333");
}

TEST(DecimalComma, TheDecimalPointIsTheOnlySignReplaced) {
  EXPECT_EQ(FormatWithDecimalPoint(1234.5, "#####.00", ","), "1234,50");
  EXPECT_EQ(FormatWithDecimalPoint(-0.25, "##.000", ","), "-,250");
  EXPECT_EQ(FormatWithDecimalPoint(12, "##", ","), "12");
}

TEST(DecimalComma, AFormatterThatWritesACommaIsCaught) {
  CommaForms comma;
  EXPECT_TRUE(DecimalCommaInUse(comma));
  SetNumberFormatter(&comma);
  EXPECT_TRUE(DecimalCommaInUse());
  SetNumberFormatter(nullptr);
  EXPECT_FALSE(DecimalCommaInUse());
}

TEST(DecimalComma, WarningShowsBothNumberFormsOnTheirOwnLines) {
  const std::string text = DecimalCommaWarningText();
  EXPECT_NE(text.find("\r\r    Numbers should be displayed     123.45\r\r"), std::string::npos);
  EXPECT_NE(text.find("\r\r    Your computer displays              123,45\r\r"), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

// The advice sets the variable that decides: LC_NUMERIC does nothing where
// LC_ALL is set.
TEST(DecimalComma, WarningTellsHowToMendThisDesktop) {
  struct Case {
    const char* lcAll;
    const char* named;
    const char* notNamed;
  };
  const Case cases[] = {{"", "LC_NUMERIC", "LC_ALL"}, {"C", "LC_ALL", "LC_NUMERIC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lcAll);
    testing::NumericEnvironment environment(c.lcAll);
    EXPECT_EQ(NumericLocaleVariable(), c.named);
    const std::string text = DecimalCommaWarningText();
    EXPECT_NE(text.find(std::string(c.named) + "=C.UTF-8 velmora"), std::string::npos);
    EXPECT_NE(text.find("export " + std::string(c.named) + "=C.UTF-8"), std::string::npos);
    EXPECT_EQ(text.find(c.notNamed), std::string::npos);
    EXPECT_EQ(text.find("Windows"), std::string::npos);
  }
}

}  // namespace
}  // namespace vm
