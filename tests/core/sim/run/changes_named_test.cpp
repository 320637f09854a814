// The specs the notes send the user to after a run that fails are the ones
// the user changed: an editor's OK that stored a list left unchosen as -1
// where the file held nothing is no change of the user's, while the changes
// the user did make are all named, in the windows they were made in.
#include <memory>
#include <string>

#include "core/sim/run/changed_engine_run.h"
#include "engine/spec_slots.h"

namespace vm::testing {
namespace {

class ChangesNamed : public ChangedEngineRunTest {};

TEST_F(ChangesNamed, AListTheIntakeWindowStoredUnchosenIsNotNamed) {
  std::unique_ptr<UserCalc> user;
  // The 383's file leaves its Secondary Throttles empty; the Intake System
  // Specs' OK, with no key typed, stores it as -1. The user then changes
  // the carburetor's and the exhaust's ratings.
  ASSERT_NO_FATAL_FAILURE(RunChanged({"383 SB V8 Centrifugal SC.QRV",
                                      "4000",
                                      "2",
                                      "1000",
                                      {{slot::SecondaryThrottles, ""}},
                                      {{slot::SecondaryThrottles, "-1"},
                                       {slot::CarbCfmRating, "60"},
                                       {slot::ExhaustSystemCfm, "10"}}},
                                     user));
  const std::string& notes = user->view.Notes.NotesText;
  EXPECT_EQ(notes.find("Secondary Throttles"), std::string::npos) << notes;
  EXPECT_EQ(user->results->Cures.changed,
            (std::vector<std::string>{"'Total CFM Rating' (Intake System Specs)",
                                      "'Exh System CFM Rating' (Exhaust System Specs)"}));
  // Where the notes send the user to the changes, they name these two.
  const std::string sentence = "Check the specs you changed since";
  if (notes.find(sentence) != std::string::npos) {
    EXPECT_NE(notes.find("'Total CFM Rating' (Intake System Specs) and 'Exh System CFM Rating' "
                         "(Exhaust System Specs)."),
              std::string::npos)
        << notes;
  }
}

}  // namespace
}  // namespace vm::testing
