#include "app/decimal_comma.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// A formatter that writes the way a comma locale would.
class CommaForms final : public NumberFormatter {
 public:
  std::string Format(double, std::string_view) const override { return "2,333"; }
};

TEST(DecimalComma, OwnNumberFormsWriteAPoint) {
  EXPECT_EQ(CurrentNumberFormatter().Format(7.0 / 3.0, "##.000"), "2.333");
  EXPECT_FALSE(DecimalCommaInUse());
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

}  // namespace
}  // namespace vm
