/*
 * Turns the options entries and a run's facts into the finished report text with its page offsets.
 * The entry and the results are checked first, and a refusal shows a message and builds nothing.
 * After that the heading and peak lines go to a ReportAssembler, followed by the paragraphs
 * SelectParagraphs asks for, in its order. The text and page starts are read from the assembler
 * only after the closing line.
 */
#include "results/analysis_report.h"

#include "platform/number_forms.h"
#include "platform/prompter.h"

namespace vm {

std::optional<AnalysisReport> BuildAnalysisReport(const AnalysisEntries& entries,
                                                  const AnalysisFacts& facts,
                                                  const std::filesystem::path& folder) {
  const std::string rpmText = " " + entries.RpmEntry;
  const double d = LeadingNumber(rpmText);
  // Both limits are accepted: 1500 and 30000 pass.
  if (d < 1500 || d > 30000) {
    ShowMessage(kDesiredRpmMessage);
    return std::nullopt;
  }
  const AnalysisPeaks peaks = FindPeaks(facts);
  // Without this check the rules would grade figures of zero as findings, such as a volumetric
  // efficiency of 0 against a target of 80.
  if (facts.RpmPointCount < 1 || peaks.HighestRpm <= 0) {
    ShowMessage(kNoResultsMessage);
    return std::nullopt;
  }
  auto perInch = [&](double value) {
    return facts.EngineDisplacement == 0 ? 0 : value / facts.EngineDisplacement;
  };

  // The first line is the empty one before the first line end.
  ReportAssembler report(folder);
  report.AppendLine("Analysis Report for " + entries.ApplicationText +
                    " Engine with Desired HP Peak at" + rpmText + " RPM");
  report.AppendLine(" ");
  // With a peak of 400 and a displacement of 350, perInch gives 1.142..., printed as 1.14.
  report.AppendLine("  Peak Tq =" + FormatMask(peaks.PeakTorque, "#####.#") + " @ " +
                    FormatMask(peaks.PeakTorqueRpm, "#####") + " RPM      " +
                    FormatMask(perInch(peaks.PeakTorque), "#.##") + "  Ft Lbs per CuIn");
  report.AppendLine("  Peak HP =" + FormatMask(peaks.PeakPower, "#####.#") + " @ " +
                    FormatMask(peaks.PeakPowerRpm, "#####") + " RPM      " +
                    FormatMask(perInch(peaks.PeakPower), "#.##") + "  HP per CuIn");

  for (const ParagraphRequest& request : SelectParagraphs(facts, entries))
    report.AppendParagraph(request, entries.ShortForm);
  report.AppendLine("End of Analysis Report");

  AnalysisReport out;
  out.ReportText = report.Text();
  out.ReportPageStarts = report.PageStarts();
  out.EngineFileName = facts.EngineFileName;
  return out;
}

}  // namespace vm
