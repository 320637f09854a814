#include "putback/shown_notes.h"

#include <algorithm>

namespace vm::bench {
namespace {

// The notes break their lines with lone carriage returns; one line here.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '/');
  return "\"" + text + "\"";
}

std::string Points(const std::bitset<kResultColumnCount>& points) {
  std::string text;
  for (std::size_t p = 0; p < points.size(); ++p)
    if (points.test(p)) text += (text.empty() ? "" : ",") + std::to_string(p);
  return text.empty() ? "none" : text;
}

}  // namespace

ShownNotes ShownNotesOf(const ResultsView& view) {
  return {view.Notes, view.NotPhysicalPoints, view.Peaks, view.PeakLabel};
}

std::string PeakMarks(const PeakSummary& peaks) {
  std::string text;
  const std::pair<bool, const char*> marks[] = {{peaks.PeakTorqueNotPhysical, "PkTq"},
                                                {peaks.AvgTorqueNotPhysical, "AvgTq"},
                                                {peaks.PeakPowerNotPhysical, "PkHP"},
                                                {peaks.AvgPowerNotPhysical, "AvgHP"}};
  for (const auto& [marked, name] : marks)
    if (marked) text += (text.empty() ? "" : " ") + std::string(name);
  return text.empty() ? "none" : text;
}

std::vector<std::string> NotesDifferences(const ShownNotes& atRun, const ShownNotes& back) {
  std::vector<std::string> out;
  auto compare = [&](const char* what, const std::string& run, const std::string& now) {
    if (run != now) out.push_back(std::string(what) + ": at the run " + run + ", put back " + now);
  };
  compare("notes", OneLine(atRun.notes.NotesText), OneLine(back.notes.NotesText));
  compare("summary", OneLine(atRun.notes.NotesSummary), OneLine(back.notes.NotesSummary));
  compare("caption", OneLine(atRun.notes.Caption), OneLine(back.notes.Caption));
  compare("colour", std::to_string(atRun.notes.Color), std::to_string(back.notes.Color));
  compare("points not physical", Points(atRun.notPhysicalPoints), Points(back.notPhysicalPoints));
  compare("peaks not physical", PeakMarks(atRun.peaks), PeakMarks(back.peaks));
  compare("peak label", OneLine(atRun.peakLabel), OneLine(back.peakLabel));
  return out;
}

}  // namespace vm::bench
