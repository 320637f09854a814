/*
 * Reads the notes written after a run as plain text and turns them into a list of cures, each with
 * what the text says it gives and at which RPMs, and a list of claims that nothing told bears out.
 * SettingNames comes first: it gathers the captions a sentence may name, and its list is handed to
 * ReadNotes. ReadNotes cuts the notes into paragraphs and sentences, finds captions, ranges and
 * claims in each sentence by fixed wordings, and joins them into cures. No engine is run here, so
 * a change in the wording of the notes has to be followed in the patterns below.
 */
#include "causes/notes_cures.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/engine_data.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "sim/table/tried_cures.h"

namespace vm::bench {
namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Paragraphs split at carriage returns, sentences at a full stop and two
// blanks, as the notes write them.
std::vector<std::vector<std::string>> Paragraphs(const std::string& notes) {
  // A carriage return ends a paragraph and empty paragraphs are dropped. The separator of three
  // characters is cut off each sentence, so only the last sentence of a paragraph can keep its
  // full stop.
  std::vector<std::vector<std::string>> out;
  std::size_t at = 0;
  while (at < notes.size()) {
    std::size_t end = notes.find('\r', at);
    if (end == std::string::npos) end = notes.size();
    const std::string paragraph = notes.substr(at, end - at);
    at = end + 1;
    if (paragraph.empty()) continue;
    std::vector<std::string> sentences;
    std::size_t from = 0;
    while (from < paragraph.size()) {
      std::size_t stop = paragraph.find(".  ", from);
      if (stop == std::string::npos) stop = paragraph.size();
      sentences.push_back(paragraph.substr(from, stop - from));
      from = stop + 3;
    }
    out.push_back(std::move(sentences));
  }
  return out;
}

struct Stretch {
  int first = 0, last = 0;
};

// The RPMs a sentence names: each number, or stretch "X to Y", of a list
// that ends in " RPM" ("2500, 4000 to 4500 and 9500 RPM"); counts of RPMs
// ("the 20 RPMs shown") and "RPM point 3" are not RPMs.
std::vector<Stretch> NamedRpms(const std::string& s) {
  static const std::regex list(
      R"(((?:\d+(?:\.\d+)?(?: to \d+(?:\.\d+)?)?(?:, and |, | and ))*\d+(?:\.\d+)?(?: to \d+(?:\.\d+)?)?) RPM(?![s\w]))");
  static const std::regex item(R"((\d+(?:\.\d+)?)(?: to (\d+(?:\.\d+)?))?)");
  // "2500, 4000 to 4500 and 9500 RPM" is matched once as a whole list, then cut into the stretches
  // 2500 to 2500, 4000 to 4500 and 9500 to 9500.
  std::vector<Stretch> out;
  for (auto m = std::sregex_iterator(s.begin(), s.end(), list); m != std::sregex_iterator(); ++m) {
    const std::string items = (*m)[1];
    for (auto i = std::sregex_iterator(items.begin(), items.end(), item);
         i != std::sregex_iterator(); ++i) {
      // A decimal part is cut off, not rounded: 2500.7 is read as 2500.
      const int first = static_cast<int>(std::stod((*i)[1]));
      const int last = (*i)[2].matched ? static_cast<int>(std::stod((*i)[2])) : first;
      out.push_back({first, last});
    }
  }
  return out;
}

// Reads ranges in both forms the notes use, "500 / 20 / 500" and the three captions with their
// values. Those with slashes come first in the result, wherever they stand in the sentence.
std::vector<RpmRange> NamedRanges(const std::string& s) {
  static const std::regex slashes(R"((\d+) / (\d+) / (\d+))");
  static const std::regex named(
      R"(Starting RPM (\d+), Number of RPM Steps (\d+),? (?:and )?RPM Step Size (\d+))");
  std::vector<RpmRange> out;
  for (const std::regex* r : {&slashes, &named})
    for (auto m = std::sregex_iterator(s.begin(), s.end(), *r); m != std::sregex_iterator(); ++m)
      out.push_back({std::stoi((*m)[1]), std::stoi((*m)[2]), std::stoi((*m)[3])});
  return out;
}

bool InRange(const RpmRange& r, int rpm) {
  // The steps count the points tested, the first included, so 500 / 20 / 500 ends at 500 + 19 *
  // 500 = 10000. An RPM between two points is not in the range: 2750 leaves 250 over.
  return rpm >= r.start && rpm <= r.start + (r.steps - 1) * r.step && (rpm - r.start) % r.step == 0;
}

// What a sentence says a run gives, and where that claim begins: the RPMs
// named after it are where it gives that.
struct Claim {
  CureGives gives = CureGives::Unsaid;
  // Stays npos where the sentence claims nothing, which ReadNotes tests before it cuts the text
  // there.
  std::size_t at = std::string::npos;
};

Claim Gives(const std::string& s) {
  static const std::regex power(R"(\b(gives|gave|makes|made|giving|shows|showed) (brake )?power)");
  static const std::regex none(R"(\b(gives|gave|makes|made|shows|showed) no (brake )?power)");
  static const std::regex physical(R"(can give|physical figures)");
  static const std::regex noError(R"(without an error)");
  // The order decides: the first kind that matches is taken, even if another stands earlier in the
  // sentence. A sentence that tells of both no power and power therefore counts as giving none.
  const std::pair<const std::regex*, CureGives> kinds[] = {{&none, CureGives::None},
                                                          {&power, CureGives::Power},
                                                          {&physical, CureGives::Physical},
                                                          {&noError, CureGives::NoError}};
  for (const auto& [pattern, gives] : kinds) {
    std::smatch m;
    if (std::regex_search(s, m, *pattern)) return {gives, static_cast<std::size_t>(m.position(0))};
  }
  return {};
}

// Where a caption stands in a sentence as a whole name.
struct CaptionAt {
  std::size_t at = 0, end = 0;
  // Points into the list of names given to CaptionsIn, which has to outlive it.
  const SettingName* name = nullptr;
};

bool WordEdge(const std::string& s, std::size_t i) {
  // Past the end counts as an edge, so a caption may close the sentence. The cast is needed
  // because isalnum is undefined for a negative char.
  return i >= s.size() || !std::isalnum(static_cast<unsigned char>(s[i]));
}

// Finds each caption that stands as whole words and returns them in the order of the sentence.
// Longer captions are placed first and claim their characters, so a short caption that is part of
// a longer one is not found again inside it.
std::vector<CaptionAt> CaptionsIn(const std::string& s, const std::vector<SettingName>& names) {
  std::vector<const SettingName*> longestFirst;
  for (const SettingName& n : names) longestFirst.push_back(&n);
  // The sort is stable so that captions of equal length keep the order of the names: of two
  // settings with the same caption, the earlier one is the default.
  std::stable_sort(longestFirst.begin(), longestFirst.end(),
                   [](auto* a, auto* b) { return a->caption.size() > b->caption.size(); });
  std::vector<CaptionAt> found;
  std::vector<bool> taken(s.size(), false);
  for (const SettingName* n : longestFirst) {
    for (std::size_t at = s.find(n->caption); at != std::string::npos;
         at = s.find(n->caption, at + 1)) {
      const std::size_t end = at + n->caption.size();
      if ((at > 0 && !WordEdge(s, at - 1)) || !WordEdge(s, end)) continue;
      // The same caption in two places: the one whose window the sentence
      // names after it, as a user finds the box.
      const std::string place = "(" + SettingWindowNamed(n->place) + ")";
      const auto same = std::find_if(found.begin(), found.end(), [&](const CaptionAt& c) {
        return c.at == at && c.end == end;
      });
      // This has to come before the test of taken characters, since a second setting with the same
      // caption always meets characters already taken. It replaces the first only if its own
      // window is named later in the sentence.
      if (same != found.end()) {
        if (Has(s.substr(end), place.c_str())) same->name = n;
        continue;
      }
      if (taken[at]) continue;
      std::fill(taken.begin() + static_cast<long>(at), taken.begin() + static_cast<long>(end),
                true);
      found.push_back({at, end, n});
    }
  }
  // ReadNotes takes the text between one caption and the next as belonging to the first, so they
  // must be in reading order.
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.at < b.at; });
  return found;
}

}  // namespace

// Lists the settings a user can type a value into, menu by menu, for the menus this engine's run
// uses. An item's place in the help file is also its offset from the menu's first slot. A menu
// whose help file can not be read adds no names, so the notes' cures for its settings go
// unrecognised.
std::vector<SettingName> SettingNames(const EngineData& engine, bool metric,
                                      const std::filesystem::path& folder) {
  std::vector<SettingName> names;
  for (int menu = kShortBlock; menu <= kSparkCurve; ++menu) {
    if (!MenuUsedByRun(engine, menu)) continue;
    const auto help = ReadSpecHelpFile(menu, metric, folder);
    if (!help) continue;
    const int items = SectionStart[menu + 1] - SectionStart[menu];
    for (int item = 0; item < items && item < static_cast<int>(help->size()); ++item) {
      const int slot = SectionStart[menu] + item;
      const std::string& caption = (*help)[static_cast<std::size_t>(item)].caption;
      // The RPMs tested are typed as a range, read apart.
      const bool rangeSlot =
          slot == slot::StartRpm || slot == slot::RpmStepCount || slot == slot::RpmStep;
      // The slot is held against the size of the kinds table before the table is read. Choice
      // lists are left out, as are items without a caption.
      if (slot < kSpecKindSlotCount && SpecKinds[slot] != kKindChoiceList && !caption.empty() &&
          !rangeSlot)
        names.push_back({slot, menu, caption, SettingPlaceOpened(engine, slot)});
    }
  }
  return names;
}

// Works sentence by sentence: first the cures it names, then what it claims for them, then whether
// each RPM it names is known. A setting with a value takes precedence over a range, and a range
// with numbers over a mere hint to lower the range.
NotesReading ReadNotes(const std::string& notes, const std::vector<SettingName>& names,
                       const RpmRange& shown, const std::vector<int>& tableRpms) {
  // Takes the first number after "to" or "at", before any semicolon, that is not an RPM, a
  // percentage or part of a word: " to 1.25 in" gives 1.25, " at 4500 RPM" nothing. The digits and
  // points allowed in the lookahead keep the search from settling for 450 out of 4500 RPM.
  static const std::regex typed(R"(^[^;]*?\b(?:to|at) (-?\d*\.?\d+)(?![\d.]*(?: RPM|%|\w)))");
  static const std::regex untoldRange(R"([Ll]ower (the )?RPM range|lower range)");
  NotesReading reading;
  for (const auto& paragraph : Paragraphs(notes)) {
    std::vector<RpmRange> told;  // ranges the paragraph tells of so far
    for (const std::string& s : paragraph) {
      // Matches the word with a capital or a small first letter. The whole sentence is passed
      // over, so it adds no cure and no told range, and its RPMs are not checked.
      if (Has(s, "mpeller")) continue;
      const std::vector<RpmRange> ranges = NamedRanges(s);
      told.insert(told.end(), ranges.begin(), ranges.end());
      // A setting with a value to type.
      const std::vector<CaptionAt> captions = CaptionsIn(s, names);
      bool settingCure = false;
      for (std::size_t c = 0; c < captions.size(); ++c) {
        const std::size_t until = c + 1 < captions.size() ? captions[c + 1].at : s.size();
        const std::string clause = s.substr(captions[c].end, until - captions[c].end);
        std::smatch value;
        if (!std::regex_search(clause, value, typed)) continue;
        NotesCure cure;
        cure.kind = CureKind::Setting;
        cure.sentence = s;
        cure.setting = *captions[c].name;
        cure.value = value[1];
        // A setting is tried over the range the user already has, so its RPMs are counted on that
        // range.
        cure.range = shown;
        reading.cures.push_back(cure);
        settingCure = true;
      }
      if (!settingCure) {
        for (const RpmRange& r : ranges) {
          // The range already shown is not a change the user could make, so it is no cure. It
          // still counts among the told ranges.
          if (r.start == shown.start && r.steps == shown.steps && r.step == shown.step) continue;
          NotesCure cure;
          // A run told as giving no power is kept as an account of a run, not as advice.
          cure.kind = Gives(s).gives == CureGives::None ? CureKind::ToldRun : CureKind::Range;
          cure.sentence = s;
          cure.range = r;
          reading.cures.push_back(cure);
        }
        if (ranges.empty() && std::regex_search(s, untoldRange)) {
          NotesCure cure;
          cure.kind = CureKind::RangeUntold;
          cure.sentence = s;
          reading.cures.push_back(cure);
        }
      }
      // What each cure of the sentence is said to give, and where.
      const Claim claim = Gives(s);
      // A run an error ended claims nothing from the RPM it stopped at.
      static const std::regex stop(R"( before an error at (\d+) RPM ended it)");
      std::smatch stopped;
      const bool endedByError = std::regex_search(s, stopped, stop);
      std::string claimText;
      if (claim.at != std::string::npos) {
        // Only the text from the claim up to the error is searched. In "gives power at 500 to 2000
        // RPM before an error at 2500 RPM ended it", 500 to 2000 is claimed and 2500 becomes the
        // stopping point.
        const std::size_t until =
            endedByError ? static_cast<std::size_t>(stopped.position(0)) : s.size();
        claimText = s.substr(claim.at, until > claim.at ? until - claim.at : 0);
      }
      const std::vector<Stretch> claimed =
          claim.at == std::string::npos ? std::vector<Stretch>() : NamedRpms(claimText);
      // Cures are matched to the sentence by its text, so all settings or ranges named in one
      // sentence share its claim.
      for (NotesCure& cure : reading.cures) {
        if (cure.sentence != s) continue;
        cure.gives = claim.gives;
        // The blank after "at all" keeps a sentence that closes with "no power at all" from being
        // read as one about every RPM.
        cure.atAll = Has(s, "at all ") || Has(s, "every RPM") || Has(s, "at any of");
        if (cure.kind == CureKind::RangeUntold) continue;
        if (endedByError) cure.stoppedAt = std::stoi(stopped[1]);
        // Each stretch is spread over the points the cure's own range tests: 4000 to 4600 on 500 /
        // 20 / 500 adds 4000 and 4500.
        for (const Stretch& st : claimed)
          for (int r = cure.range.start; r <= cure.range.start + (cure.range.steps - 1) * cure.range.step;
               r += cure.range.step)
            if (r >= st.first && r <= st.last) cure.rpms.push_back(r);
      }
      // Claims about the engine beyond the runs told.
      if (Has(s, "can not run") || Has(s, "above what it can run"))
        reading.unmade.push_back({s, "tells what the engine can run"});
      // A setting's rerun tells of the user's own range.
      if (Has(s, "a rerun showed")) told.push_back(shown);
      // The RPM of the point a run stopped at, named beside its number, is
      // the run's own though the table holds no figures there.
      static const std::regex pointRpm(R"(RPM point (\d+), (\d+) RPM)");
      // Without this, "RPM point 3, 2500 RPM" would be read as a list, and both 3 and 2500 would
      // be checked as RPMs.
      const std::string unnumbered = std::regex_replace(s, pointRpm, "RPM point $1");
      for (const Stretch& st : NamedRpms(unnumbered)) {
        // Only the two ends of a stretch are checked, not the points between them.
        for (const int rpm : {st.first, st.last}) {
          const bool inTable = std::find(tableRpms.begin(), tableRpms.end(), rpm) != tableRpms.end();
          const bool inTold = std::any_of(told.begin(), told.end(),
                                          [&](const RpmRange& r) { return InRange(r, rpm); });
          if (!inTable && !inTold) {
            reading.unmade.push_back({s, "names " + std::to_string(rpm) +
                                             " RPM, which neither the table nor a run it tells "
                                             "of shows"});
            // One entry a stretch is enough; a lone RPM has the same number at both ends and would
            // otherwise be reported twice.
            break;
          }
        }
      }
    }
  }
  return reading;
}

}  // namespace vm::bench
