// The program's own notes after a run that fails somewhere are short and
// plain: the findings, one sentence for the cure (the setting, the value
// its rerun was made with, what that rerun showed and what to do), the
// road to it in short sentences of its own. Told of the longest notes the
// shipped engines give, each broken as a user breaks it, through Calc HP
// with the real models over a short range where its finding still shows.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/sim/run/changed_engine_run.h"
#include "engine/spec_slots.h"

namespace vm::testing {
namespace {

// The cure sentence names the setting in quotes (up to 5 words) with its
// window or the side's frame (4), the value (7 with "back at ... as last
// opened or saved"), what the rerun showed (8, with the turbocharger's stop
// 5 more, and up to three stretches of RPMs it mended, 9), and what to do
// (6): 45 at most, nearer 30 for most cures.
constexpr int kMostCureWords = 45;
// The program's own words after such a run, the warnings it quotes being
// the check's: two findings (no power at some RPMs, figures not physical at
// others: 25 and 20 words with their RPMs), what the calculation could not
// hold at the first such RPM in its own words (35), the cure sentence (45)
// and the road to its window (20): 150 at most. The longest the shipped
// engines give with a setting at an end of its range is 142.
constexpr int kMostOwnWords = 150;

// The paragraphs the notes have always given, the same for any run that
// shows them (the carburettor, knock, mixture, valve toss, calculation
// error, piston speed and injector advice), are not the program's own
// telling of the run.
const char* const kFixedStarts[] = {
    "The power reported is reduced",  "Engine power is ",
    "Individual Runner intakes",      "The Knock Index is ",
    "The A/F Mixture quality",        "The engine encountered valve toss",
    "At 1 or more RPMs, the program", "Performance is shown for up to",
    "Electric Fuel Injector",         "Click on 'Analyze'"};

std::vector<std::string> Split(const std::string& text, const std::string& at) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find(at, from);
    parts.push_back(text.substr(from, end == std::string::npos ? end : end - from));
    if (end == std::string::npos) return parts;
    from = end + at.size();
  }
}

std::string WithoutReturns(std::string text) {
  while (!text.empty() && text.front() == '\r') text.erase(text.begin());
  return text;
}

// The sentences of the program's own paragraphs: a full stop and two
// blanks end one.
std::vector<std::string> OwnSentences(const std::string& notes) {
  std::vector<std::string> sentences;
  for (std::string paragraph : Split(notes, "\r\r")) {
    paragraph = WithoutReturns(paragraph);
    if (paragraph.empty()) continue;
    bool fixed = false;
    for (const char* start : kFixedStarts) fixed = fixed || paragraph.rfind(start, 0) == 0;
    if (fixed) continue;
    for (const std::string& s : Split(paragraph, ".  ")) sentences.push_back(s);
  }
  return sentences;
}

int Words(const std::string& text) {
  std::istringstream in(text);
  int n = 0;
  for (std::string word; in >> word;) ++n;
  return n;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

struct Case {
  const char* what;
  ChangedEngine engine;
  std::vector<const char*> cure;  // what the cure sentence tells; none: no cure
};

class NotesLength : public ChangedEngineRunTest {};

TEST_F(NotesLength, TheCureIsOneSentenceAndTheOwnTextIsShort) {
  const Case cases[] = {
      {"two findings and the user's change undone: a choked exhaust and a small carburettor",
       {"2.0L 16V EFI.QRV",
        "8500",
        "3",
        "1000",
        {},
        {{slot::ExhaustSystemCfm, "10"}, {slot::CarbCfmRating, "50"}}},
       {"'Exh System CFM Rating' (Exhaust System Specs) back at 450 as last opened or saved"}},
      {"two findings, what the calculation could not hold and a side's frame: a heavy intake "
       "valve",
       {"CURENGPR.QRV", "4500", "6", "1000", {}, {{slot::IntakeValveMass, "1000"}}},
       {"'Eff Valve Mass, gms' (Intake Valve Train Specs) back at"}},
      {"a setting in a window opened from another: a heavy exhaust valve",
       {"2.0L 16V Turbo.QRV", "8500", "3", "1000", {}, {{slot::ExhaustValveTrainType + 1, "1000"}}},
       {"'Eff Valve Mass, gms' (Exhaust Valve Train Specs) back at"}},
      {"a rerun that asks a warning let pass again, worded otherwise",
       {"CURENGPR.QRV", "4000", "2", "1000", {{slot::CarbCfmRating, "60"}}, {}},
       {"'Total CFM Rating' (Intake System Specs) at"}},
      {"a rerun the turbocharger stops short of the range",
       {"5.9L I6 Turbo Diesel.QRV", "500", "20", "500", {{slot::ExhaustCenterline, "160"}}, {}},
       {"'Exh Centerline, deg BTDC' (Cam/Valve Train Specs) at",
        "before the turbocharger stopped it"}},
      {"RPMs past what the engine as opened gives",
       {"CURENGPR.QRV", "8500", "2", "1000", {}, {{slot::AirCleanerCfm, "20000"}}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<UserCalc> user;
    ASSERT_NO_FATAL_FAILURE(RunChanged(c.engine, user));
    const std::string& notes = user->view.Notes.NotesText;

    // The warnings quoted are the check's words, as the user meets them.
    std::string told = notes;
    const CureTrials& trials = user->results->Cures;
    for (const auto* texts : {&trials.warnedAgain, &trials.letPass})
      for (const std::string& w : *texts)
        for (std::size_t at = told.find(w); at != std::string::npos; at = told.find(w))
          told.erase(at, w.size());
    const std::vector<std::string> own = OwnSentences(told);
    int words = 0;
    std::vector<std::string> cures;
    for (const std::string& s : own) {
      words += Words(s);
      if (Has(s, "calculate again")) cures.push_back(s);
    }
    EXPECT_LE(words, kMostOwnWords) << notes;
    if (c.cure.empty()) {
      EXPECT_TRUE(cures.empty()) << notes;
      continue;
    }
    // One cure, told in the one sentence that names it, what its run
    // showed and what to do.
    ASSERT_EQ(cures.size(), 1u) << notes;
    for (const char* part : c.cure) EXPECT_TRUE(Has(cures[0], part)) << part << " in " << cures[0];
    EXPECT_TRUE(Has(cures[0], "showed power")) << cures[0];
    EXPECT_LE(Words(cures[0]), kMostCureWords) << cures[0];
  }
}

}  // namespace
}  // namespace vm::testing
