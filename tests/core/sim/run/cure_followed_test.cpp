// A cure the notes name, followed as a user follows it: the engine as it
// was before the run, the value typed into the box the notes place it in
// (found by its caption in the window and frame they name), and Calc HP
// run again through the input check, going on past every question. The
// rerun shows what the trial that named the cure showed: power at every
// RPM of the user's range. The cases are the settings whose caption
// another box of the run shares (the exhaust side's valve mass; the
// turbocharger's intercooler beside the Roots supercharger's), where a
// value typed into the other box left the run without power at its top
// RPMs. The rerun is made in the same run of the program as the first: a
// warning the user let pass there, asked again at the value named (the
// intercooler moved in, still small for the engine), is answered as
// before, and nothing else is asked; the notes tell that warning on the
// road to what the run showed.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sim/run/user_calc.h"
#include "core/sim/run/whole_run_fixture.h"
#include "editors/spec_entry.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"
#include "sim/table/tried_cures.h"

namespace vm::testing {
namespace {

class CureFollowed : public WholeRunTest {
 protected:
  // A Calc HP of the engine `loaded` holds, as it stands.
  std::unique_ptr<UserCalc> CalcOf(const HeadlessCalculation& loaded) {
    auto user = std::make_unique<UserCalc>();
    user->folder = home.path();
    user->engine = loaded.engine;
    user->prefs = loaded.prefs;
    return user;
  }

  // The one box the run reads under `caption` in `place`.
  std::vector<int> BoxesAt(const EngineData& engine, const std::string& caption,
                           const std::string& place) const {
    std::vector<int> boxes;
    ForEachNumberSettingOfTheRun(engine, false, home.path(), [&](int slot, const SpecHelp& help) {
      if (help.caption == caption && SettingPlaceOpened(engine, slot) == place)
        boxes.push_back(slot);
    });
    return boxes;
  }

  // `typed` typed into the box of `slot` and the box left, as its editor
  // takes it; false when the box refuses it.
  bool TypeInto(EngineData& engine, int slot, const std::string& typed) const {
    std::optional<SpecLimits> limits;
    std::string caption;
    ForEachNumberSettingOfTheRun(engine, false, home.path(), [&](int s, const SpecHelp& help) {
      if (s != slot) return;
      limits = SpecLimits{help.max, help.min, help.wholeNumbers};
      caption = help.caption;
    });
    SpecEntryState state;
    EnterSpecBox(state, engine.SpecStore[slot]);
    const LeaveOutcome out = LeaveSpecBox(state, typed, limits, caption);
    if (out.passed) engine.SpecStore[slot] = out.text;
    return out.passed;
  }
};

TEST_F(CureFollowed, TheUsersRerunShowsWhatTheTrialShowed) {
  struct Case {
    const char* what;
    int slot;
    const char* atEnd;
    bool askedAgain;  // the rerun asks again a warning the first run let pass
  };
  // The intercooler a quarter in is still one the check warns about: the
  // cure lies further in, where the rerun is asked nothing.
  const Case cases[] = {
      {"exhaust valve mass", slot::ExhaustValveTrainType + 1, "1000", false},
      {"turbocharger intercooler", slot::TurboIntercoolerCfm, "5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessCalculation& loaded = Load("2.0L 16V Turbo.QRV", "1000", "20", "500");
    loaded.engine.SpecStore[c.slot] = c.atEnd;
    prompter.answers.assign(200, Answer::Yes);

    const std::unique_ptr<UserCalc> first = CalcOf(loaded);
    ASSERT_EQ(first->Run(), CalcHpOutcome::Shown);
    ASSERT_TRUE(first->results->Cures.made);
    ASSERT_TRUE(first->results->Cures.setting.has_value()) << first->view.Notes.NotesText;
    const SettingCure& cure = *first->results->Cures.setting;
    ASSERT_EQ(cure.slot, c.slot);
    ASSERT_EQ(cure.gives, CureGives::Power);
    ASSERT_EQ(cure.withPower, 20);
    // The notes place the box where the user finds it, say the value, and
    // tell the way to its window, opened from another.
    const std::string& notes = first->view.Notes.NotesText;
    EXPECT_NE(notes.find("'" + cure.caption + "' (" + SettingWindowNamed(cure.window) + ") at " +
                         cure.movedTo + ", a rerun showed"),
              std::string::npos)
        << notes;
    const std::string road = CureRoad(first->results->Cures);
    const std::size_t from = cure.window.find(", from ");
    ASSERT_NE(from, std::string::npos) << cure.window;
    EXPECT_NE(road.find(cure.window.substr(from + 7) + "."), std::string::npos) << road;
    EXPECT_NE(notes.find(road), std::string::npos) << notes;

    const std::unique_ptr<UserCalc> rerun = CalcOf(loaded);
    rerun->accepted = first->accepted;
    const std::vector<int> boxes = BoxesAt(rerun->engine, cure.caption, cure.window);
    ASSERT_EQ(boxes, std::vector<int>{c.slot});
    ASSERT_TRUE(TypeInto(rerun->engine, boxes.front(), cure.movedTo));
    prompter.shown.clear();
    ASSERT_EQ(rerun->Run(), CalcHpOutcome::Shown);
    // The check asks only what the user let pass before, and is answered so.
    int warnings = 0;
    for (const Message& m : prompter.shown)
      if (m.text.find("Continue with calculations anyway?") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, c.askedAgain ? 1 : 0);
    std::vector<int> letPass, letPassAgain;
    for (const auto& [place, values] : first->accepted.Remembered) letPass.push_back(place);
    for (const auto& [place, values] : rerun->accepted.Remembered) letPassAgain.push_back(place);
    EXPECT_EQ(letPassAgain, letPass);
    const RunResults& shown = *rerun->results;
    ASSERT_EQ(shown.RpmPointCount, 20);
    const FigureBounds bounds = BoundsOf(rerun->engine);
    for (int p = 1; p <= 20; ++p) {
      EXPECT_FALSE(PointImpossible(shown, bounds, p)) << p;
      EXPECT_GT(ResultCellNumber(shown, p, row::TorqueRow), 0) << p;
    }
    const BrakePowerPoints power = CountBrakePower(shown, bounds);
    EXPECT_EQ(power.shown, cure.points);
    EXPECT_EQ(power.withPower, cure.withPower);
    // A run with power everywhere has nothing to cure.
    EXPECT_FALSE(rerun->results->Cures.made);
  }
}

// The shipped engines with carburettors or throttles the check before a
// run calls restrictive, the user letting its warning pass: where the cure
// named runs into that warning again (at the value named, still small for
// the engine), the notes tell it on the road to what the run showed, and
// the user's rerun in the same run of the program, made as told, is asked
// those warnings and nothing else before it shows what the notes said: at
// the RPMs that failed, power where it mended them, and power at every RPM
// that had it.
TEST_F(CureFollowed, TheWarningsTheRerunIsAskedAgainAreThoseTheNotesTell) {
  enum class Told {
    Nothing,       // the run needs no cure
    NoSetting,     // no setting named: a range, or nothing found
    Setting,       // a setting named, its rerun asking nothing
    SettingWarned  // a setting named, its rerun asking the warning again
  };
  // A carburettor moved in as far as the check still calls it restrictive
  // is no cure: the one named lies further in, past the warning, and its
  // rerun asks nothing the notes must tell.
  struct Case {
    const char* file;
    const char* start;
    const char* points;
    const char* step;
    const char* carbCfm;
    Told told;
  };
  const Case cases[] = {
      {"383 SB V8 Centrifugal SC.QRV", "4000", "2", "1000", "60", Told::Setting},
      // Its figures past 4000 RPM are no engine's (an intake emptier than a
      // vacuum beside the air it draws): a bigger carburettor gives
      // figures an engine can give.
      {"383 SB V8 Centrifugal SC.QRV", "1000", "20", "500", "60", Told::Setting},
      {"CURENGPR.QRV", "4000", "2", "1000", "60", Told::Setting},
      {"CURENGPR.QRV", "1000", "20", "500", "60", Told::Setting},
      {"350 SB V8 Street.QRV", "4000", "2", "1000", "60", Told::Setting},
      {"454 BB V8 Roots Blown.QRV", "4000", "2", "1000", "60", Told::Setting},
      {"2.0L 16V EFI.QRV", "1000", "20", "500", "60", Told::Setting},
      {"2.0L 16V Turbo.QRV", "1000", "20", "500", "60", Told::Nothing},
      {"5.9L I6 Turbo Diesel.QRV", "1000", "20", "500", "60", Told::Setting},
  };
  const std::string ask = "Continue with calculations anyway?";
  int namedWithWarning = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.start + " / " + c.points + " / " + c.step);
    HeadlessCalculation& loaded = Load(c.file, c.start, c.points, c.step);
    loaded.engine.SpecStore[slot::CarbCfmRating] = c.carbCfm;
    prompter.answers.assign(200, Answer::Yes);
    prompter.shown.clear();

    const std::unique_ptr<UserCalc> first = CalcOf(loaded);
    ASSERT_EQ(first->Run(), CalcHpOutcome::Shown);
    const std::string& notes = first->view.Notes.NotesText;
    const CureTrials& cures = first->results->Cures;
    if (!cures.made) {
      EXPECT_EQ(c.told, Told::Nothing) << notes;
      continue;
    }
    // Every warning told is one the user let pass in the first run.
    for (const std::string& w : cures.warnedAgain) {
      EXPECT_NE(notes.find('"' + w + '"'), std::string::npos) << w << " in " << notes;
      EXPECT_TRUE(std::any_of(prompter.shown.begin(), prompter.shown.end(), [&](const Message& m) {
        return m.text.find(ask) != std::string::npos &&
               m.text.find(w.substr(0, w.find(" looks"))) == 0;
      })) << w;
    }
    EXPECT_EQ(notes.find("Answer Yes to") != std::string::npos, !cures.warnedAgain.empty())
        << notes;
    const Told told = !cures.setting              ? Told::NoSetting
                      : cures.warnedAgain.empty() ? Told::Setting
                                                  : Told::SettingWarned;
    EXPECT_EQ(told, c.told) << notes;
    if (!cures.setting) continue;
    const SettingCure& cure = *cures.setting;
    if (!cures.warnedAgain.empty()) ++namedWithWarning;

    // Followed as told, in the same run of the program.
    const std::unique_ptr<UserCalc> rerun = CalcOf(loaded);
    rerun->accepted = first->accepted;
    const std::vector<int> boxes = BoxesAt(rerun->engine, cure.caption, cure.window);
    ASSERT_EQ(boxes, std::vector<int>{cure.slot});
    ASSERT_TRUE(TypeInto(rerun->engine, cure.slot, cure.movedTo));
    prompter.shown.clear();
    ASSERT_EQ(rerun->Run(), CalcHpOutcome::Shown);
    std::vector<std::string> asked;
    for (const Message& m : prompter.shown)
      if (m.title == "Checking Input Specs") asked.push_back(m.text);
    ASSERT_EQ(asked.size(), cures.warnedAgain.size()) << notes;
    for (std::size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(asked[i].rfind(cures.warnedAgain[i], 0), 0u) << asked[i];
      EXPECT_NE(asked[i].find(ask), std::string::npos) << asked[i];
    }
    const RunResults& shown = *rerun->results;
    const int points = std::stoi(c.points);
    ASSERT_EQ(shown.RpmPointCount, points);
    // Power where the notes say, judged on the RPMs that failed: at those
    // it mended, and at every RPM that had it.
    const RunResults& before = *first->results;
    for (int p = 1; p <= points; ++p) {
      const double rpm = ResultCellNumber(shown, p, row::RpmRow);
      const bool mended =
          cure.failed == 0 ||
          std::any_of(cure.mendedAt.begin(), cure.mendedAt.end(),
                      [&](const RpmStretch& s) { return rpm >= s.first && rpm <= s.last; });
      const bool had = !PointImpossible(before, BoundsOf(first->engine), p) &&
                       ResultCellNumber(before, p, row::TorqueRow) > 0;
      if (had || (mended && cure.gives == CureGives::Physical)) {
        EXPECT_FALSE(PointImpossible(shown, BoundsOf(rerun->engine), p)) << p;
      }
      if (had || (mended && cure.gives == CureGives::Power)) {
        EXPECT_GT(ResultCellNumber(shown, p, row::TorqueRow), 0) << p;
      }
    }
  }
  EXPECT_EQ(namedWithWarning, 0);
}

}  // namespace
}  // namespace vm::testing
