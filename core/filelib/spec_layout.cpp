/*
 * Rewrites a section of specs in three steps: the earlier items are copied out, each is written at
 * its shifted place, and then gaps and recoded items are set by section. The later steps overwrite
 * what the shift put there, so their order matters. The cam section follows its own table instead
 * and brings the section 8 items along.
 */
#include "filelib/spec_layout.h"

#include <vector>

#include "engine/engine_data.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

// Where earlier item j of a section lands, as an offset to j.
int ItemOffset(int section, int j) {
  switch (section) {
    case 3:
      // Item 0 stays, 1 to 8 move to 2 to 9, and 9 onward starts at 12. The gaps at 1, 10 and 11
      // are filled in ConvertSpecLayout.
      return j == 0 ? 0 : (j <= 8 ? 1 : 3);
    case 5:
      // Items 3 and 4 both land on 7 (3 + 4 and 4 + 3). The copy loop runs downward, so item 3 is
      // written last and stays; item 4 is placed at 3 separately.
      return j <= 2 ? 0 : (j == 3 ? 4 : 3);
    case 12:
      // The places left open are 5, 8 and 14: items 5 and 6 go to 6 and 7, 7 to 11 go to 9 to 13,
      // and 12 goes to 15.
      return j <= 4 ? 0 : (j <= 6 ? 1 : (j <= 11 ? 2 : 3));
    case 14:
      return j <= 3 ? 1 : 5;
    default:
      return 0;
  }
}

// Halves go to the even number, so "2.5" reads as 2 and "3.5" as 4.
double WholeNumber(const std::string& text) { return RoundHalfEven(LeadingNumber(text)); }

class SectionCopy {
 public:
  SectionCopy(std::span<std::string> source, int first, int count) {
    // Read every earlier item before anything is written, so converting
    // inside one array can never read an item it already replaced.
    for (int j = 0; j < count; ++j) {
      std::size_t at = static_cast<std::size_t>(first + j);
      items_.push_back(at < source.size() ? source[at] : std::string());
    }
  }
  // An index outside the copied items reads as empty text, so the recoding may name an item that a
  // shorter count left out.
  const std::string& operator[](int j) const {
    static const std::string kNone;
    return j >= 0 && j < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(j)]
                                                          : kNone;
  }
  int size() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::string> items_;
};

class SectionTarget {
 public:
  SectionTarget(std::span<std::string> destination, int first)
      : destination_(destination), first_(first) {}
  void Set(int k, const std::string& text) {
    std::size_t at = static_cast<std::size_t>(first_ + k);
    // Items past the end of the destination are dropped without a message.
    if (at < destination_.size()) destination_[at] = text;
  }
  const std::string& Get(int k) const { return destination_[static_cast<std::size_t>(first_ + k)]; }

 private:
  std::span<std::string> destination_;
  int first_;
};

void ConvertCam(std::span<std::string> source, SectionTarget& cam,
                std::span<std::string> destination) {
  SectionCopy old(source, OldSectionStart[6], 20);
  // Both sections are copied before the first write, since source and destination may be the same
  // array.
  SectionCopy oldDynamics(source, OldSectionStart[8], 14);
  SectionTarget dynamics(destination, SectionStart[8]);
  for (int k = 0; k < 14; ++k) dynamics.Set(k, oldDynamics[k]);
  struct Item { int current; int earlier; const char* fixed; };
  // earlier -1: the fixed text is written instead.
  static constexpr Item kItems[] = {
      {0, 0, nullptr},   {1, 1, nullptr},   {2, -1, ""},       {3, -1, ""},
      {4, 2, nullptr},   {5, 3, nullptr},   {6, 13, nullptr},  {7, 4, nullptr},
      {8, 14, nullptr},  {9, -1, ""},       {10, -1, "0"},     {11, 15, nullptr},
      {12, 5, nullptr},  {13, 6, nullptr},  {14, 7, nullptr},  {15, -1, ""},
      {16, -1, ""},      {17, 8, nullptr},  {18, 9, nullptr},  {19, 13, nullptr},
      {20, 10, nullptr}, {21, 14, nullptr}, {22, -1, ""},      {23, -1, "0"},
      {24, 16, nullptr}, {25, 11, nullptr}, {26, 12, nullptr}, {27, -1, ""},
      {28, -1, "0"},     {29, 17, nullptr},
  };
  // Earlier items 13 and 14 are each used twice, for current items 6 and 19 and for 8 and 21.
  for (const Item& item : kItems) {
    cam.Set(item.current, item.earlier >= 0 ? old[item.earlier] : std::string(item.fixed));
  }
}

}  // namespace

void ConvertSpecLayout(int oldSection, int newSection, std::span<std::string> source,
                       std::span<std::string> destination, int lengthSection) {
  if (oldSection < 1 || oldSection > 15 || newSection < 1 || newSection > 15) return;
  SectionTarget target(destination, SectionStart[static_cast<std::size_t>(newSection)]);
  if (oldSection == 6) {
    ConvertCam(source, target, destination);
    return;
  }
  int lengthOf = lengthSection > 0 ? lengthSection : oldSection;
  // A section's length is the distance to the start of the next one, so the table needs an entry
  // after the last section used.
  int n = OldSectionStart[static_cast<std::size_t>(lengthOf) + 1] -
          OldSectionStart[static_cast<std::size_t>(lengthOf)];
  if (oldSection == 14) n = 5;
  SectionCopy old(source, OldSectionStart[static_cast<std::size_t>(oldSection)], n);
  // The downward order decides which item wins where two share a place, as in section 5.
  for (int j = n - 1; j >= 0; --j) target.Set(j + ItemOffset(oldSection, j), old[j]);

  switch (oldSection) {
    case 3: {
      // Item 4 now holds earlier item 3, so the flag is 1 when that number is not zero.
      target.Set(1, LeadingNumber(target.Get(4)) != 0 ? "1" : "0");
      double throttles = WholeNumber(old[7]);
      // An earlier 3 becomes 1 in item 8 with item 17 set to 1. An earlier 1 keeps its copied text
      // in item 8, and item 17 is 0.
      if (throttles > 1) target.Set(8, SignedText(throttles - 2));
      target.Set(10, "0");
      target.Set(11, "0");
      target.Set(17, throttles > 1 ? "1" : "0");
      break;
    }
    case 5: {
      double design = WholeNumber(old[0]);
      double length = LeadingNumber(old[2]);
      target.Set(3, FormatMask(LeadingNumber(old[4]), "##.###"));
      for (int k = 4; k <= 6; ++k) target.Set(k, "");
      // From design 2 upward the single length is split in two. Design 3 with length 30 gives a
      // primary of 2 × (3 − 1) = 4 and a remainder of 26, stored in items 2 and 4, and the design
      // itself becomes 2.
      if (design >= 2) {
        double primary = 2 * (design - 1);
        target.Set(0, "2");
        target.Set(2, FormatMask(primary, "##.##"));
        target.Set(4, FormatMask(length - primary, "##.##"));
      }
      break;
    }
    case 9:
      // The scale changes by five: an earlier 3 is stored as 15. Sections 10 and 11 do the same at
      // their own places.
      target.Set(8, PlainText(5 * LeadingNumber(old[8])));
      target.Set(9, "100000");
      break;
    case 10:
      target.Set(11, PlainText(5 * LeadingNumber(old[11])));
      target.Set(14, "100000");
      break;
    case 11:
      target.Set(15, PlainText(5 * LeadingNumber(old[15])));
      target.Set(16, "100000");
      break;
    case 12:
      target.Set(5, "0");
      target.Set(8, "0");
      // The meaning is turned round: 1 becomes 0, and any other number becomes 1.
      target.Set(14, LeadingNumber(old[14]) == 1 ? "0" : "1");
      break;
    case 14:
      target.Set(0, "1");
      // The shift has already put earlier items 2 and 3 at 3 and 4; these lines repeat the pair at
      // 5 and 6 and again at 7 and 8.
      target.Set(5, old[2]);
      target.Set(6, old[3]);
      target.Set(7, old[2]);
      target.Set(8, old[3]);
      break;
    default:
      break;
  }
}

}  // namespace vm
