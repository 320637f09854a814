#pragma once
// The notes read as a user reads them for what to do next: each cure they
// give (a setting to type a value into, or an RPM range to run), with what
// they say it gives, and each sentence about an RPM no run the notes tell
// of showed, or about the engine in general.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "support/cure_matrix.h"

namespace vm::bench {

// A setting as its editor names it.
struct SettingName {
  int slot = 0;
  int menu = 0;
  std::string caption;  // "Total CFM Rating"
  std::string place;    // where the notes say it is found (SettingPlaceOpened)
};

// The number settings of every menu the run of `engine` reads, captions as
// the help files of the program folder `folder` give them (millimetre files
// when `metric`).
std::vector<SettingName> SettingNames(const EngineData& engine, bool metric,
                                      const std::filesystem::path& folder);

enum class CureKind {
  Setting,     // a value typed into a setting, the user's own range run again
  Range,       // an RPM range typed and run
  RangeUntold,  // "a lower RPM range" with no range to type
  ToldRun       // not a cure: a range run and told to give no power
};

// What a cure is said to give.
enum class CureGives { Power, Physical, NoError, None, Unsaid };

struct NotesCure {
  CureKind kind = CureKind::Setting;
  std::string sentence;
  SettingName setting;  // Setting
  std::string value;    // Setting: the value to type, as the notes write it
  RpmRange range;       // Range
  CureGives gives = CureGives::Unsaid;
  bool atAll = false;     // said to give it at every RPM of the run
  // RPMs the sentence names it giving that at; where it names some of a
  // range's, the others are told to give no power.
  std::vector<int> rpms;
  // Range: the RPM an error ended its run at, as the sentence names it;
  // it tells nothing of that RPM and those above. 0 where it ran through.
  int stoppedAt = 0;
};

// A sentence about a run the program did not make.
struct UnmadeClaim {
  std::string sentence;
  std::string why;
};

struct NotesReading {
  std::vector<NotesCure> cures;  // ToldRun ones included, to be checked as told
  std::vector<UnmadeClaim> unmade;
};

// Reads `notes` (paragraphs broken by carriage returns) of a run over
// `shown`, whose table shows the RPMs `tableRpms`.
NotesReading ReadNotes(const std::string& notes, const std::vector<SettingName>& names,
                       const RpmRange& shown, const std::vector<int>& tableRpms);

}  // namespace vm::bench
