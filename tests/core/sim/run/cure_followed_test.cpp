// A cure the notes name, followed as a user follows it: the engine as it
// was before the run, the value typed into the box the notes place it in
// (found by its caption in the window and frame they name), and Calc HP
// run again through the input check, going on past every question. The
// rerun shows what the trial that named the cure showed: power at every
// RPM of the user's range. The cases are the settings whose caption
// another box of the run shares (the exhaust side's valve mass; the
// turbocharger's intercooler beside the Roots supercharger's), where a
// value typed into the other box left the run without power at its top
// RPMs. A value the check would ask about again on the rerun (the
// intercooler moved in, still small for the engine) is no cure the user
// can follow without a question, and the notes do not name it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calc_hp.h"
#include "core/sim/run/whole_run_fixture.h"
#include "editors/spec_entry.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "results/results_context.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"

namespace vm::testing {
namespace {

// What the user's Calc HP works on, apart from the program's own state.
struct UserCalc {
  EngineData engine;
  ShellState shell;
  Preferences prefs;
  ConfigData config;
  NameTables names;
  std::unique_ptr<RunResults> results = std::make_unique<RunResults>();
  ResultsGrid grid;
  ResultsView view;
  CalcErrorLog errorLog;
  FileLibraryHooks fileHooks;
  ResultsHooks hooks;
  AcceptedWarnings accepted;
  TuningFlags tuning;
  DuctMeshes ducts;

  CalcHpOutcome Run() {
    CalcHpWindows windows;
    windows.makeHost = [] { return std::make_unique<SilentRunHost>(); };
    const CycleModelsMaker real = [](DuctMeshes& ducts, CalcErrorLog& log) {
      return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
    };
    return RunCalcHp(
        {engine, shell, prefs, config, names, *results, grid, view, errorLog, fileHooks, hooks},
        accepted, tuning, ducts, real, windows);
  }
};

class CureFollowed : public WholeRunTest {
 protected:
  // A Calc HP of the engine `loaded` holds, as it stands.
  std::unique_ptr<UserCalc> CalcOf(const HeadlessCalculation& loaded) {
    auto user = std::make_unique<UserCalc>();
    user->engine = loaded.engine;
    user->prefs = loaded.prefs;
    return user;
  }

  // The one box the run reads under `caption` in `place`.
  static std::vector<int> BoxesAt(const EngineData& engine, const std::string& caption,
                                  const std::string& place) {
    std::vector<int> boxes;
    ForEachNumberSettingOfTheRun(engine, false, [&](int slot, const SpecHelp& help) {
      if (help.caption == caption && SettingPlaceOpened(engine, slot) == place)
        boxes.push_back(slot);
    });
    return boxes;
  }

  // `typed` typed into the box of `slot` and the box left, as its editor
  // takes it; false when the box refuses it.
  static bool TypeInto(EngineData& engine, int slot, const std::string& typed) {
    std::optional<SpecLimits> limits;
    std::string caption;
    ForEachNumberSettingOfTheRun(engine, false, [&](int s, const SpecHelp& help) {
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
    bool named;  // else the rerun with it moved in asks the check's question
  };
  const Case cases[] = {
      {"exhaust valve mass", slot::ExhaustValveTrainType + 1, "1000", true},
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
    if (!c.named) {
      const auto& setting = first->results->Cures.setting;
      EXPECT_FALSE(setting && setting->slot == c.slot) << first->view.Notes.NotesText;
      std::string movedIn;
      for (const SettingAtLimit& s : SettingsAtTheirLimits(loaded.engine, false))
        if (s.slot == c.slot) movedIn = s.movedIn;
      ASSERT_FALSE(movedIn.empty());
      const std::unique_ptr<UserCalc> rerun = CalcOf(loaded);
      rerun->accepted = first->accepted;
      ASSERT_TRUE(TypeInto(rerun->engine, c.slot, movedIn));
      prompter.shown.clear();
      ASSERT_EQ(rerun->Run(), CalcHpOutcome::Shown);
      ASSERT_FALSE(prompter.shown.empty());
      EXPECT_NE(prompter.shown.front().text.find("Continue with calculations anyway?"),
                std::string::npos)
          << prompter.shown.front().text;
      continue;
    }
    ASSERT_TRUE(first->results->Cures.setting.has_value()) << first->view.Notes.NotesText;
    const SettingCure& cure = *first->results->Cures.setting;
    ASSERT_EQ(cure.slot, c.slot);
    ASSERT_EQ(cure.gives, CureGives::Power);
    ASSERT_EQ(cure.withPower, 20);
    // The notes place the box where the user finds it, and say the value.
    const std::string& notes = first->view.Notes.NotesText;
    EXPECT_NE(notes.find("'" + cure.caption + "' at " + cure.movedTo + " instead of " + cure.was +
                         " (" + cure.window + ")"),
              std::string::npos)
        << notes;

    const std::unique_ptr<UserCalc> rerun = CalcOf(loaded);
    const std::vector<int> boxes = BoxesAt(rerun->engine, cure.caption, cure.window);
    ASSERT_EQ(boxes, std::vector<int>{c.slot});
    ASSERT_TRUE(TypeInto(rerun->engine, boxes.front(), cure.movedTo));
    ASSERT_EQ(rerun->Run(), CalcHpOutcome::Shown);
    const RunResults& shown = *rerun->results;
    ASSERT_EQ(shown.RpmPointCount, 20);
    for (int p = 1; p <= 20; ++p) {
      EXPECT_FALSE(PointImpossible(shown, p)) << p;
      EXPECT_GT(ResultCellNumber(shown, p, row::TorqueRow), 0) << p;
    }
    const BrakePowerPoints power = CountBrakePower(shown);
    EXPECT_EQ(power.shown, cure.points);
    EXPECT_EQ(power.withPower, cure.withPower);
    // A run with power everywhere has nothing to cure.
    EXPECT_FALSE(rerun->results->Cures.made);
  }
}

}  // namespace
}  // namespace vm::testing
