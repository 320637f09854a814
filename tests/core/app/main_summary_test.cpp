/*
 * Checks the texts the main window's summary is built from: engine and chamber volumes, title
 * comments, component labels and the caption. The inputs are EngineData, Preferences and
 * ShellState values filled in memory, and each test compares the returned strings exactly, spacing
 * included, with \r parting the lines of a text.
 */
#include "app/main_summary.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The spec store holds text, so a case can also pass an empty entry, which the volumes take as
// zero.
EngineData Engine(const std::string& bore, const std::string& stroke, const std::string& cylinders,
                  const std::string& ratio) {
  EngineData e;
  e.SpecStore[slot::Bore] = bore;
  e.SpecStore[slot::Stroke] = stroke;
  e.SpecStore[slot::CylinderCount] = cylinders;
  e.SpecStore[slot::CompressionRatio] = ratio;
  return e;
}

// The one flag decides both how bore and stroke are read and which unit the engine volume is shown
// in.
Preferences Units(bool millimetres) {
  Preferences p;
  p.Prefs[kPrefMetricUnits] = millimetres ? 1 : 0;
  return p;
}

struct VolumeCase {
  const char* what;
  const char* bore;
  const char* stroke;
  const char* cylinders;
  const char* ratio;
  bool millimetres;
  const char* expected;
};

TEST(EngineVolumesText, FollowsUnitsAndSize) {
  // In the first case 4 x 4 x pi/4 x 3.48 is 43.73 cubic inches a cylinder, times 8 is 349.8. The
  // chamber is the cylinder volume over the ratio less one: 43.73 / 9 = 4.86 cubic inches, at
  // about 16.39 cc each 79.6. An empty ratio counts as 0 and divides by -1, hence -716.8; a ratio
  // of 1 would divide by zero, so its number is left blank.
  const VolumeCase cases[] = {
      {"small-block V8 in inches", "4", "3.48", "8", "10", false,
       "Eng CID :  349.8\rChmbr ccs:  79.6"},
      {"the same engine in millimetres", "101.6", "88.392", "8", "10", true,
       "Eng Liters:  5.73\rChmbr ccs:  79.6"},
      {"a 1.5 litre four in millimetres", "74", "87.2", "4", "10", true,
       "Eng CCs:  1500.4\rChmbr ccs:  41.7"},
      {"a whole number keeps the mask's point", "4", "3.4816901", "8", "10", false,
       "Eng CID :  350.\rChmbr ccs:  79.7"},
      {"an empty bore gives the mask's zero, the point alone", "", "3.48", "8", "10", false,
       "Eng CID :  .\rChmbr ccs:  ."},
      {"an empty ratio gives a negative chamber", "4", "3.48", "8", "", false,
       "Eng CID :  349.8\rChmbr ccs:  -716.8"},
      {"a ratio of exactly 1 shows no chamber volume", "4", "3.48", "8", "1", false,
       "Eng CID :  349.8\rChmbr ccs:  "},
  };
  for (const VolumeCase& c : cases) {
    EXPECT_EQ(
        EngineVolumesText(Engine(c.bore, c.stroke, c.cylinders, c.ratio), Units(c.millimetres)),
        c.expected)
        << c.what;
  }
}

TEST(EngineVolumesText, LitresStartAt1600Cc) {
  // 1600 cc is 97.62 cubic inches: one bore just below and one above.
  EXPECT_EQ(EngineVolumesText(Engine("80", "79.5", "4", "10"), Units(true)).substr(0, 9),
            "Eng CCs: ");
  // 80 by 79.7 mm in four cylinders is about 1602 cc, against 1598 for the stroke of 79.5. Only
  // the label is compared, so the rounding of the number plays no part.
  EXPECT_EQ(EngineVolumesText(Engine("80", "79.7", "4", "10"), Units(true)).substr(0, 12),
            "Eng Liters: ");
}

TEST(TitleCommentsText, JoinsBothLines) {
  Preferences p;
  p.TitleComments = {"Smith Racing", "Dyno cell 2", "unused"};
  EXPECT_EQ(TitleCommentsText(p), "Smith Racing\rDyno cell 2");
}

EngineData NamedEngine(const std::string& superchargerType) {
  EngineData e;
  // Each name carries its component's number, so a label filled from the wrong component shows
  // which one it took. Components 4, 7 and 8 stay empty.
  for (int c : {0, 1, 2, 3, 5, 6, 9, 10, 11}) {
    e.ComponentFileNames[c] = "file" + std::to_string(c);
    e.ComponentComments[c] = "comment" + std::to_string(c);
  }
  // The supercharger type sits in the last slot before section 9 starts.
  e.SpecStore[SectionStart[9] - 1] = superchargerType;
  return e;
}

TEST(UpdateComponentLabels, ShowsTheFiveComponentsInOrder) {
  ComponentLabels labels = UpdateComponentLabels(NamedEngine("0"));
  // Component 4 is passed over, so from the fourth row on the label index and the component number
  // differ by two.
  const char* files[] = {"file1", "file2", "file3", "file5", "file6"};
  const char* comments[] = {"comment1", "comment2", "comment3", "comment5", "comment6"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(labels.Label1[i], files[i]);
    EXPECT_EQ(labels.Label2[i], comments[i]);
  }
}

TEST(UpdateComponentLabels, SuperchargerTable) {
  struct Case {
    const char* type;
    const char* kind;
    const char* file;
    const char* comment;
  };
  // The type is read as a number, so " 2" is 2 and an empty one is 0. A type other than 0 to 4,
  // such as 7 or 2.5, falls to the Roots row. Type 4 names two blowers, so its second label holds
  // the rest of the kind in place of a file name, and the comment is component 10's.
  const Case cases[] = {
      {"0", "None", "", ""},
      {"1", "Roots S/C:", "file9", "comment9"},
      {" 2", "Centrifugal S/C:", "file10", "comment10"},
      {"3", "Turbocharger: ", "file11", "comment11"},
      {"4", "Centrifugal into", "Roots S/C", "comment10"},
      {"7", "Roots S/C:", "file9", "comment9"},
      {"2.5", "Roots S/C:", "file9", "comment9"},
      {"", "None", "", ""},
  };
  for (const Case& c : cases) {
    ComponentLabels labels = UpdateComponentLabels(NamedEngine(c.type));
    // The kind takes a place of its own in Label1, so the file name stands at 6 while its comment
    // stands at 5 in Label2.
    EXPECT_EQ(labels.Label1[5], c.kind) << "type '" << c.type << "'";
    EXPECT_EQ(labels.Label1[6], c.file) << "type '" << c.type << "'";
    EXPECT_EQ(labels.Label2[5], c.comment) << "type '" << c.type << "'";
  }
}

TEST(UpdateMainCaption, EngineInFrontSetsTheCaption) {
  EngineData e;
  ShellState s;
  e.ComponentFileNames[0] = "350 SB V8 Street.QRV";
  MainCaption caption = UpdateMainCaption(e, s);
  EXPECT_EQ(caption.text, " Velmora Pro v3.3   Quorvane     Engine [ 350 SB V8 Street.QRV ]");
  // windowCaption is optional; the assert stops the test before an empty one is dereferenced.
  ASSERT_TRUE(caption.windowCaption);
  EXPECT_EQ(*caption.windowCaption, caption.text);
}

TEST(UpdateMainCaption, LongNamesGetTheShortTitle) {
  EngineData e;
  ShellState s;
  // 30 characters is the longest name that keeps the version in the title; at 31 the short title
  // takes over.
  e.ComponentFileNames[0] = std::string(30, 'a');
  EXPECT_EQ(UpdateMainCaption(e, s).text.substr(0, 29), " Velmora Pro v3.3   Quorvane ");
  e.ComponentFileNames[0] = std::string(31, 'a');
  EXPECT_EQ(UpdateMainCaption(e, s).text,
            " Velmora Pro     Engine [ " + std::string(31, 'a') + " ]");
}

TEST(UpdateMainCaption, EditorInFrontLeavesTheCaption) {
  EngineData e;
  ShellState s;
  s.CurrentComponent = kExhaust;
  e.ComponentFileNames[kExhaust] = "Headers.QRV";
  MainCaption caption = UpdateMainCaption(e, s);
  EXPECT_EQ(caption.text, " Velmora Pro v3.3   Quorvane     [ Headers.QRV ]");
  // An empty windowCaption means the window keeps the caption it has, though a text is still made
  // for the editor.
  EXPECT_FALSE(caption.windowCaption);
  s.CurrentComponent = kSparkCurve;
  caption = UpdateMainCaption(e, s);
  EXPECT_EQ(caption.text, "");
  EXPECT_FALSE(caption.windowCaption);
}

TEST(UpdateMainCaption, SavedTestShowsItsTitle) {
  EngineData e;
  ShellState s;
  s.CurrentComponent = kSavedTestShown;
  s.TestTitle = "Saved Data [Ford\\Run 3]";
  e.ComponentFileNames[0] = "351W.QRV";
  MainCaption caption = UpdateMainCaption(e, s);
  ASSERT_TRUE(caption.windowCaption);
  // Unlike the engine's own caption, this one has no leading space and none inside the brackets
  // around the file name.
  EXPECT_EQ(*caption.windowCaption,
            "Velmora Pro     Engine [351W.QRV]      Saved Data [Ford\\Run 3]");
}

}  // namespace
}  // namespace vm
