// The preview of library files of the current and the "2.10" layouts:
// the digest lines, the comments, and an engine left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/library_preview.h"
#include "platform/text_file.h"
#include "filelib/engine_inertia.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// True only when a whole line equals the given text, so "CID: 349.8" does not match a longer line
// that merely contains it.
bool Holds(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Puts "|" after each line, the last one too, so one comparison checks the text, order and number
// of lines. A blank line shows as two bars together: "Preview:", "" and "Intake" give
// "Preview:||Intake|".
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "|";
  return text;
}

class PreviewTest : public FileTest {
 protected:
  PreviewTest() {
    // The recursive option takes subfolders along as well; without it only the files directly
    // inside COMBO would be copied.
    fs::copy(ShippedDataDir() / "COMBO", folder.path() / "COMBO", fs::copy_options::recursive);
    engine = SampleEngine();
    // A flag already raised lets the comparison of ChangedFlags in CurrentTotalEngine notice a
    // preview that cleared it.
    engine.ChangedFlags[0] = 1;
  }
  // The file of `component` holding `from`, written under `name` in `library`.
  void Write(const EngineData& from, int component, const std::string& library,
             const std::string& name, bool metric = false) {
    folder.Write(library + "/" + name, WriteEngineFile(from, component, metric));
  }
  // Previews through the same context the program uses, with the component, library and chosen
  // name in place. The result is empty when the file is refused, so each test asserts it before
  // looking inside.
  std::optional<PreviewDigest> Preview(int component, const std::string& library,
                                       const std::string& name) {
    Front(component, library);
    // Set after Front, so the name given here is the one the preview sees whatever Front leaves
    // behind.
    shell.ChosenPath = name;
    return PreviewLibraryFile(Context());
  }
  // A file of the earlier "2.10" layout: `items` by position, the rest "0".
  void WriteOld(const std::string& relative, const std::string& kind, int lines,
                const std::map<int, std::string>& items, int added, const std::string& comment,
                bool total = false) {
    // Lays the text out in file order: signature, nine names for a total engine, the section's
    // items, the added lines, the comment blocks, and seven closing lines for a total engine. A
    // reader counting lines depends on this order, so a line put in or left out shifts everything
    // after it.
    TextWriter out;
    out.Line("VMPRO-QRV-" + kind + "2.10");
    if (total) {
      for (int i = 0; i < 9; ++i) out.Line("OLD" + std::to_string(i));
    }
    // The map is const, so at() is used after count() has shown that the position exists. With
    // {{0, "4"}} and three lines this writes "4", "0", "0".
    for (int i = 0; i < lines; ++i) out.Line(items.count(i) ? items.at(i) : "0");
    // The added lines hold 7 where unset items hold 0, so a digest that read past the section
    // would show a different value.
    for (int i = 0; i < added; ++i) out.Line("7");
    const int blocks = total ? 9 : 1;
    for (int b = 0; b < blocks; ++b) {
      // Block 0 carries the comment the test looks for and the others get texts of their own, so a
      // digest that took the wrong block would not match. An empty comment still writes one blank
      // line before the end mark.
      out.Line(b == 0 ? comment : "other " + std::to_string(b));
      out.Line("-9999");
    }
    if (total) {
      for (int i = 0; i < 7; ++i) out.Line("0");
    }
    folder.Write(relative, out.Bytes());
  }
};

TEST_F(PreviewTest, CurrentTotalEngine) {
  EngineData file = SampleEngine();
  // The trailing zero is there to be dropped: the digest shows 4.03. The displacement follows from
  // it, 0.7854 x 4.03 x 4.03 x 3.48 x 8 = 355.1.
  file.SpecStore[slot::Bore] = "4.030";
  file.SpecStore[slot::Stroke] = "3.48";
  file.SpecStore[slot::CylinderCount] = "8";
  file.SpecStore[slot::CompressionRatio] = "10.5";
  file.SpecStore[slot::IntakeValveDiameter] = "2.02";
  file.SpecStore[slot::ExhaustValveDiameter] = "1.60";
  file.SpecStore[slot::CarbCfmRating] = "750";
  // With the cam file switch at 0 the digest shows the duration, "Int Dur: 224"; the second file
  // sets it to 1 and gets "Int Cam File" in that place.
  file.SpecStore[slot::IntakeUseCamFile] = "0";
  file.SpecStore[slot::IntakeDuration] = "224";
  file.SpecStore[slot::SuperchargerType] = "2";
  file.ComponentComments[0] = "Street engine\r\nPump gas";
  Write(file, 0, "Users Total Engine Files", "350 STREET");
  // The second file reuses the same engine with three settings changed. Bore 4 gives 0.7854 x 16 x
  // 3.48 x 8 = 349.8.
  file.SpecStore[slot::Bore] = "4";
  file.SpecStore[slot::IntakeUseCamFile] = "1";
  file.SpecStore[slot::SuperchargerType] = "0";
  Write(file, 0, "Users Total Engine Files", "CAM FILE");

  // A copy taken before the first preview, since the context works on the fixture's engine. The
  // four comparisons below show that previewing a file does not load it.
  const EngineData before = engine;
  auto digest = Preview(0, "Users Total Engine Files", "350 STREET");
  ASSERT_TRUE(digest);
  EXPECT_EQ(Joined(digest->left),
            "Preview:||Bore:  4.03|Stroke:  3.48|# Cylinders:  8|CID: 355.1|C.R.: 10.5|");
  EXPECT_EQ(Joined(digest->right),
            "(inches)||Int Valve: 2.02|Exh Valve: 1.60|CFM Rating: 750|Int Dur: 224|Cent S/C|");
  EXPECT_EQ(digest->comments, "Street engine\r\nPump gas");
  EXPECT_EQ(engine.SpecStore, before.SpecStore);
  EXPECT_EQ(engine.ComponentComments, before.ComponentComments);
  EXPECT_EQ(engine.ComponentFileNames, before.ComponentFileNames);
  EXPECT_EQ(engine.ChangedFlags, before.ChangedFlags);

  digest = Preview(0, "Users Total Engine Files", "CAM FILE");
  ASSERT_TRUE(digest);
  EXPECT_TRUE(Holds(digest->left, "CID: 349.8")) << Joined(digest->left);
  EXPECT_TRUE(Holds(digest->right, "Int Cam File"));
  EXPECT_TRUE(Holds(digest->right, "No S/C"));
}

// In centimetres the sizes are 10.16 and 8.89, so 0.7854 x 10.16 x 10.16 x 8.89 x 8 = 5765.9. A
// millimetre file changes both the label, CCs for CID, and the unit line at the head of the right
// side.
TEST_F(PreviewTest, MillimetreTotalEngineShowsCubicCentimetres) {
  EngineData file = SampleEngine();
  file.SpecStore[slot::Bore] = "101.6";
  file.SpecStore[slot::Stroke] = "88.9";
  file.SpecStore[slot::CylinderCount] = "8";
  Write(file, 0, "Users Total Engine Files", "METRIC", true);
  auto digest = Preview(0, "Users Total Engine Files", "METRIC");
  ASSERT_TRUE(digest);
  EXPECT_TRUE(Holds(digest->left, "CCs: 5765.9")) << Joined(digest->left);
  EXPECT_EQ(digest->right[0], "(millimeters)");
}

// Type 9 lies past the named types and falls back to "No S/C", the same line as type 0.
TEST_F(PreviewTest, SuperchargerTypesOfTheTotalEngine) {
  struct Case {
    const char* type;
    const char* line;
  } cases[] = {{"0", "No S/C"},       {"1", "Roots S/C"},      {"2", "Cent S/C"},
               {"3", "Turbocharger"}, {"4", "Cent/Roots S/C"}, {"9", "No S/C"}};
  EngineData file = SampleEngine();
  for (const auto& c : cases) {
    file.SpecStore[slot::SuperchargerType] = c.type;
    // Each pass overwrites the same file, so the preview has to read it again to show the new
    // type.
    Write(file, 0, "Users Total Engine Files", "SC");
    auto digest = Preview(0, "Users Total Engine Files", "SC");
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->right.back(), c.line) << c.type;
  }
}

TEST_F(PreviewTest, HeadShowsValvesPerSide) {
  EngineData file = SampleEngine();
  // One stored position covers valves and ports together, while the digest shows the valve count
  // alone: " 3" becomes "# Valves: 3" and " 1" becomes "# Valves: 2".
  file.SpecStore[slot::IntakeValvesPorts] = " 3";   // three valves, one port
  file.SpecStore[slot::ExhaustValvesPorts] = " 1";  // two valves, one port
  file.SpecStore[slot::IntakeValveDiameter] = "1.40";
  // Each side has its own switch: 0 on the intake gives "Full Flow Table", and 1 on the exhaust
  // gives the single coefficient, "1 Flw Cf: .55".
  file.SpecStore[slot::IntakeUseSingleFlowCoef] = "0";
  file.SpecStore[slot::ExhaustUseSingleFlowCoef] = "1";
  file.SpecStore[slot::ExhaustFlowCoef] = ".55";
  file.SpecStore[slot::CompressionRatio] = "11";
  file.SpecStore[slot::HeadMaterial] = " 2";
  file.ComponentComments[2] = "Ported heads";
  Write(file, 2, "Users Head Files", "PORTED");
  auto digest = Preview(2, "Users Head Files", "PORTED");
  ASSERT_TRUE(digest);
  EXPECT_EQ(Joined(digest->left),
            "Preview:||Intake|# Valves: 3|Valve Dia: 1.40|Full Flow Table|C.R.: 11|");
  // This test does not set the exhaust valve diameter, so the expected text takes it from the
  // sample engine and holds if that sample changes.
  EXPECT_EQ(Joined(digest->right), "(inches)||Exhaust|# Valves: 2|Valve Dia: " +
                                       file.SpecStore[slot::ExhaustValveDiameter] +
                                       "|1 Flw Cf: .55|Mtrl: Aluminum|");
  EXPECT_EQ(digest->comments, "Ported heads");
}

// The open headers switch wins over the rating: 900 is stored and yet only "Open Exhaust" is
// shown. With the switch at 0 the rating is printed even when it is empty, which leaves a blank
// before "CFM".
TEST_F(PreviewTest, ExhaustOpenHeadersWhateverTheRating) {
  EngineData file = SampleEngine();
  file.SpecStore[slot::OpenHeaders] = "1";
  file.SpecStore[slot::ExhaustSystemCfm] = "900";
  Write(file, 5, "Users Exhaust Files", "OPEN");
  file.SpecStore[slot::OpenHeaders] = "0";
  file.SpecStore[slot::ExhaustSystemCfm] = "";
  Write(file, 5, "Users Exhaust Files", "MUFFLED");
  auto open = Preview(5, "Users Exhaust Files", "OPEN");
  ASSERT_TRUE(open);
  EXPECT_EQ(Joined(open->right), "(inches)||Muffler Rating:|Open Exhaust|");
  auto muffled = Preview(5, "Users Exhaust Files", "MUFFLED");
  ASSERT_TRUE(muffled);
  EXPECT_EQ(muffled->right.back(), " CFM");
}

TEST_F(PreviewTest, IntakeShowsTheManifoldChoice) {
  EngineData file = SampleEngine();
  file.SpecStore[slot::ManifoldType] = " 2";
  file.SpecStore[slot::CarbCfmRating] = "850";
  Write(file, 3, "Users Intake Files", "TUNNEL");
  auto digest = Preview(3, "Users Intake Files", "TUNNEL");
  ASSERT_TRUE(digest);
  EXPECT_EQ(Joined(digest->right), "(inches)||Manifold Type:|Tunnel Ram (Carb)|CFM: 850|");
  // A position outside the list shows no choice.
  file.SpecStore[slot::ManifoldType] = "55";
  Write(file, 3, "Users Intake Files", "TUNNEL");
  digest = Preview(3, "Users Intake Files", "TUNNEL");
  ASSERT_TRUE(digest);
  // Index 3 follows the unit line, a blank and "Manifold Type:". The line stays in the digest as
  // an empty one, so the lines after it keep their places.
  EXPECT_EQ(digest->right[3], "");
}

// A side with a cam file replaces its duration and lobe lift with "Cam File:" and the indented
// name, so both sides keep seven lines. Profile type 2 shows "Hyd" for the lash, while type 5
// shows the stored lash, .022.
TEST_F(PreviewTest, CamSidesWithCamFileAndLash) {
  EngineData file = SampleEngine();
  file.SpecStore[slot::IntakeCenterline] = "106";
  file.SpecStore[slot::IntakeUseCamFile] = "1";
  file.SpecStore[slot::IntakeCamFile] = "LOBE.CAM";
  file.SpecStore[slot::IntakeProfileType] = "2";
  file.SpecStore[slot::ExhaustCenterline] = "114";
  file.SpecStore[slot::ExhaustUseCamFile] = "0";
  file.SpecStore[slot::ExhaustDuration] = "234";
  file.SpecStore[slot::ExhaustLobeLift] = ".320";
  file.SpecStore[slot::ExhaustProfileType] = "5";
  file.SpecStore[slot::ExhaustActualLash] = ".022";
  Write(file, 6, "Users Cam Valve Train Files", "CAM");
  auto digest = Preview(6, "Users Cam Valve Train Files", "CAM");
  ASSERT_TRUE(digest);
  EXPECT_EQ(Joined(digest->left),
            "Preview:||Intake|CntrLine: 106|Cam File:|    LOBE.CAM|Lash: Hyd|");
  EXPECT_EQ(Joined(digest->right),
            "(inches)||Exhaust|CntrLine: 114|Durtn: 234|Lobe Lift: .320|Lash: .022|");
}

TEST_F(PreviewTest, ShortBlockInertiaEstimateInBothUnits) {
  EngineData file = SampleEngine();
  file.SpecStore[slot::Bore] = "4";
  file.SpecStore[slot::Stroke] = "3.48";
  file.SpecStore[slot::CylinderCount] = "8";
  file.SpecStore[slot::RodLength] = "5.7";
  file.SpecStore[slot::RotatingInertia] = "Eng Only";
  Write(file, 1, "Users Short Block Files", "INCH");
  auto inch = Preview(1, "Users Short Block Files", "INCH");
  ASSERT_TRUE(inch);
  // The expected text comes from the program's own estimate at 349.849 cubic inches, close to what
  // bore 4, stroke 3.48 and eight cylinders give, so the test checks that the preview passes on
  // the right displacement and text.
  const std::string inertia =
      FormatMask(EstimateEngineInertia(349.849, "Eng Only", prefs), "####.00");
  EXPECT_EQ(Joined(inch->right), "(inches)||Rod Length: 5.7|Inertia: " + inertia + "|");

  // The same engine in millimetres gives the same estimate.
  file.SpecStore[slot::Bore] = "101.6";
  // Both sizes are the inch ones times 25.4: 4 gives 101.6 and 3.48 gives 88.392.
  file.SpecStore[slot::Stroke] = "88.392";
  Write(file, 1, "Users Short Block Files", "MM", true);
  auto mm = Preview(1, "Users Short Block Files", "MM");
  ASSERT_TRUE(mm);
  // The displacement is about 5732.98, which rounds to 5733.0; the zero is dropped and the point
  // stays.
  EXPECT_TRUE(Holds(mm->left, "CCs: 5733.")) << Joined(mm->left);
  const std::string& line = mm->right.back();
  // rfind from position 0 tests that the line starts with the label, whose nine characters the
  // next line cuts off before reading the number.
  ASSERT_EQ(line.rfind("Inertia: ", 0), 0u);
  // Both numbers have been through two-decimal rounding and a unit change, so they are compared
  // within 0.02 and not as text.
  EXPECT_NEAR(LeadingNumber(line.substr(9)), LeadingNumber(inertia), 0.02) << line;
}

TEST_F(PreviewTest, SuperchargerFilesShowTheirChoices) {
  EngineData file = SampleEngine();
  // Lists are stored by position counted from 0, so " 1" shows the second choice, "2".
  file.SpecStore[slot::RootsCount] = " 1";
  file.SpecStore[slot::RootsDisplacement] = "400";
  file.SpecStore[slot::RootsBeltRatio] = "1.1";
  file.SpecStore[slot::RootsIntercoolerEff] = " 0";
  Write(file, 9, "Users Roots SC Files", "671");
  auto roots = Preview(9, "Users Roots SC Files", "671");
  ASSERT_TRUE(roots);
  EXPECT_EQ(Joined(roots->left), "Preview:||2|Vol/Rev: 400|Belt Ratio: 1.1|");
  // The supercharger digests have no unit line: the right side opens with two blank lines.
  EXPECT_EQ(Joined(roots->right), "||Intrclr Eff: 0 (No Intercooler)|");

  file.SpecStore[slot::TurboStages] = " 1";
  file.SpecStore[slot::TurboIntercoolerEff] = " 2";
  file.SpecStore[slot::TurboIslandEfficiency] = "72";
  file.SpecStore[slot::WastegateLimit] = "12";
  Write(file, 11, "Users Turbocharger Files", "T");
  auto turbo = Preview(11, "Users Turbocharger Files", "T");
  ASSERT_TRUE(turbo);
  EXPECT_EQ(turbo->left[2], "2 Turbos");
  EXPECT_EQ(turbo->left[5], "1st Stg Eff: 72%");
  EXPECT_EQ(Joined(turbo->right), "||10|Mx Boost: 12|");
}

// A component's item sits at its section's start plus its own number: 14 is head item 1, 40 is
// intake item 6, 80 is cam item 1 and 114 is dynamics item 15. The 38 added lines stand for two
// flow tables of 3 headings, 8 lifts and 8 readings each.
TEST_F(PreviewTest, EarlierLayoutTotalEngine) {
  // "2.10" slots: bore 0, stroke 1, cylinders 2; head 13.., intake 34..,
  // cam 79.., valve-train dynamics 99.. (its item 15 the supercharger type).
  WriteOld("Users Total Engine Files/OLD", "En", 200,
           {{0, "4"},
            {1, "3.48"},
            {2, "8"},
            {19, "9.5"},
            {14, "2.02"},
            {22, "1.60"},
            {40, "750"},
            {94, "0"},
            {80, "280"},
            {114, "2"}},
           38, "Old engine", true);
  const EngineData before = engine;
  auto digest = Preview(0, "Users Total Engine Files", "OLD");
  ASSERT_TRUE(digest);
  // The heading names the earlier version, while the lines below it keep the wording of the
  // current layout.
  EXPECT_EQ(Joined(digest->left),
            "Preview (VM Pro v2.1):||Bore:  4|Stroke:  3.48|# Cylinders:  8|CID: 349.8|C.R.: 9.5|");
  EXPECT_EQ(Joined(digest->right),
            "(inches)||Int Valve: 2.02|Exh Valve: 1.60|CFM Rating: 750|Int Dur: 280|Cent S/C|");
  EXPECT_EQ(digest->comments, "Old engine");
  EXPECT_EQ(engine.SpecStore, before.SpecStore);
}

TEST_F(PreviewTest, EarlierLayoutComponents) {
  // Head: 21 section lines and the flow table.
  WriteOld("Users Head Files/OLDHEAD", "Cy", 21, {{0, "3"}, {1, "2.05"}, {16, "0"}, {14, "1"}}, 32,
           "Old head");
  auto head = Preview(2, "Users Head Files", "OLDHEAD");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->left[0], "Preview (VM Pro v2.1):");
  EXPECT_EQ(head->left[3], "# Valves: 3");
  EXPECT_EQ(head->left[5], "Full Flow Table");
  EXPECT_EQ(head->right.back(), "Mtrl: Cast Iron");

  // Exhaust: 11 lines, open headers at item 9, the rating at item 5.
  WriteOld("Users Exhaust Files/OLDEXH", "Ex", 11, {{9, "1"}, {5, "600"}}, 0, "");
  auto exhaust = Preview(5, "Users Exhaust Files", "OLDEXH");
  ASSERT_TRUE(exhaust);
  // As in the current layout, the open headers switch hides the rating, here 600.
  EXPECT_EQ(exhaust->right.back(), "Open Exhaust");

  // Cam: 20 lines and 16 dynamics lines; hydraulic when item 14 is below 2.
  WriteOld("Users Cam Valve Train Files/OLDCAM", "Ca", 20,
           {{0, "108"},
            {1, "270"},
            {2, ".450"},
            {3, ".016"},
            {14, "3"},
            {6, "112"},
            {16, "1"},
            {11, "EX.CAM"}},
           16, "");
  // Item 14 is 3, so the intake shows its lash, .016. The exhaust lash was not set and shows the
  // filling, 0, and not "Hyd".
  auto cam = Preview(6, "Users Cam Valve Train Files", "OLDCAM");
  ASSERT_TRUE(cam);
  EXPECT_EQ(Joined(cam->left),
            "Preview (VM Pro v2.1):||Intake|CntrLine: 108|Durtn: 270|Lobe Lift: .450|Lash: .016|");
  EXPECT_EQ(Joined(cam->right), "(inches)||Exhaust|CntrLine: 112|Cam File:|    EX.CAM|Lash: 0|");
}

// A head file placed in the total engine library is of the wrong kind for component 0. Besides
// giving no digest, the refusal shows one message, empties the chosen name and leaves the engine's
// settings alone.
TEST_F(PreviewTest, RefusedFileGivesNoPreviewAndClearsTheChoice) {
  EngineData file = SampleEngine();
  Write(file, 2, "Users Total Engine Files", "A HEAD");
  const EngineData before = engine;
  EXPECT_FALSE(Preview(0, "Users Total Engine Files", "A HEAD"));
  EXPECT_EQ(shell.ChosenPath, "");
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(engine.SpecStore, before.SpecStore);
}

}  // namespace
}  // namespace vm::testing
