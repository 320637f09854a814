/*
 * Prints the engine input specs, or the blank worksheet with the same tables, onto a report frame.
 * PrintEngineSpecs starts the page, picks the fixed font and, for the worksheet, asks its
 * questions before a table is printed. It then hands section descriptions built from the engine,
 * one after another, to a single table printer, and that order is the order on paper. A report
 * leaves out tables the engine does not use, while the worksheet keeps them, except that its
 * supercharger table follows the letter the user gave.
 */
#include "printouts/specs_printout.h"

#include <cctype>
#include <optional>

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/scripted_prompter.h"
#include "printouts/head_specs_lines.h"
#include "printouts/printer_fonts.h"
#include "printouts/specs_sections.h"

namespace vm {
namespace {

constexpr const char* kSectionName = "Engine Input Specs";

constexpr const char* kCommentPrompt =
    "Enter a comment which will be printed at the top of the Work Sheet.\r\r"
    "Enter nothing and click on OK, or click on Cancel, to enter no comment.";

// The letters offered here must match those accepted in WorksheetPrompts and those tested in
// SuperchargerKind.
constexpr const char* kLetterPrompt =
    "Enter a Letter for the type of Supercharger specs to include in the worksheet:\r\r"
    "N   No Supercharger\rR   Roots S/C\rC   Centrifugal S/C\rT   Turbocharger";

// The worksheet's comment line, its supercharger letter ('\0' when the user
// gave none) and the ruled lines for hand-written engine comments.
char WorksheetPrompts(ReportFrame& frame, const EngineData& engine, Prompter& prompter) {
  PageCanvas& c = frame.Canvas();
  // Cancel and an empty text both mean no comment, and the worksheet goes on. At the supercharger
  // prompt below the same answers stop the printout.
  const std::optional<std::string> comment =
      prompter.InputBox(kCommentPrompt, "Work Sheet Comment", "");
  if (comment && !comment->empty()) {
    frame.RuleStyle = 2;
    frame.DrawRule();
    frame.SectionTopY = c.Y() - frame.LineHeight / 4;
    frame.PrintLineUpTo(frame.MarginX(), "Work Sheet Comment: " + *comment, frame.TextRight());
  }
  char letter = '\0';
  // Only the first character counts, in either case: "turbo" gives T. Another letter, such as X,
  // brings the prompt up again, so the loop ends with one of the four letters or with no answer.
  while (letter == '\0') {
    const std::optional<std::string> answer =
        prompter.InputBox(kLetterPrompt, "Work Sheet Supercharger",
                          std::string(1, DefaultSuperchargerLetter(engine)));
    if (!answer || answer->empty()) return '\0';
    // toupper is undefined for negative values other than EOF, and a plain char may be negative
    // for accented letters, hence the cast to unsigned char first.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>((*answer)[0])));
    if (first == 'N' || first == 'R' || first == 'C' || first == 'T') letter = first;
  }
  frame.RuleStyle = 2;
  frame.DrawRule();
  c.SetX(frame.MarginX());
  c.PrintLine("Engine Comments:");
  for (int i = 0; i < 2; ++i) {
    frame.RuleStyle = 1;
    frame.DrawRule();
    c.PrintLine();
  }
  return letter;
}

// Which supercharger table prints: in the worksheet the letter alone picks
// it; in the report the engine's type (centrifugal into roots prints roots).
std::optional<int> SuperchargerKind(const EngineData& engine, bool worksheet, char letter) {
  // N ends here with no table. The engine's own type is not looked at, because it has already
  // served as the letter offered in the prompt.
  if (worksheet) {
    if (letter == 'T') return kTurbocharger;
    if (letter == 'C') return kCentrifugalSupercharger;
    if (letter == 'R') return kRootsSupercharger;
    return std::nullopt;
  }
  const double type = engine.Number(slot::SuperchargerType);
  if (type == 0) return std::nullopt;
  if (type == 3) return kTurbocharger;
  if (type == 2) return kCentrifugalSupercharger;
  // Types other than 0, 2 and 3 print the roots table. DefaultSuperchargerLetter sorts the types
  // the same way, so the two must change together.
  return kRootsSupercharger;
}

}  // namespace

char DefaultSuperchargerLetter(const EngineData& engine) {
  const double type = engine.Number(slot::SuperchargerType);
  if (type == 0) return 'N';
  if (type == 3) return 'T';
  if (type == 2) return 'C';
  return 'R';
}

bool PrintEngineSpecs(ReportFrame& frame, const SpecsPrintout& printout, Prompter& prompter) {
  // A choice list that can not be read says so through the same prompter.
  ScopedPrompter scoped(prompter);
  // The engine pointer is required: it is dereferenced here without a test, although SpecsPrintout
  // starts it as null.
  const EngineData& engine = *printout.engine;
  const bool worksheet = printout.worksheet;
  PageCanvas& c = frame.Canvas();
  // The name is set before the header is printed, so that the header can use it.
  frame.PageSectionName = kSectionName;
  frame.PrintPageHeader();
  frame.WorkText = kSectionName;
  frame.PrintSectionTitle();
  c.SetFontSize(11);
  SelectPrinterFixedFont(c, printout.fixedFontChoice, frame.FixedFontName);
  const SpecsPrintSettings settings{worksheet, printout.dotMatrix,
                                    printout.includeComments && !worksheet, printout.folder};
  FitSpecsTableFont(frame, settings);

  char letter = '\0';
  if (worksheet) {
    letter = WorksheetPrompts(frame, engine, prompter);
    // The header is already on the page by now, so the page is boxed and the document ended here.
    // On false the caller must neither print more nor end the document again.
    if (letter == '\0') {
      frame.DrawPageBox();
      c.EndDoc();
      return false;
    }
  }

  const SpecsSources sources{printout.estimateStartingPoints, printout.allowChassisDynoLoss};
  SpecsTablePrinter printer(frame, engine, settings);
  printer.Print(ShortBlockSection(engine));
  bool flowTableShown[2] = {false, false};
  printer.Print(HeadSection(engine, flowTableShown));
  // This needs the array filled by HeadSection and must follow the head's table directly, as its
  // lines continue that table.
  PrintHeadExtraLines(printer, engine, flowTableShown);
  printer.Print(IntakeSection(engine));
  if (!SwitchOn(engine, slot::FuelCalcOff) || worksheet) {
    printer.Print(FuelDeliverySection(engine));
  }
  printer.Print(ExhaustSection(engine));
  printer.Print(CamSection(engine));
  if (ValveTrainDynamicsOn(engine) || worksheet) printer.Print(ValveTrainDynamicsSection());
  // Unlike the other optional tables this one is not forced by the worksheet: the letter N leaves
  // it out there too.
  if (const std::optional<int> kind = SuperchargerKind(engine, worksheet, letter)) {
    printer.Print(SuperchargerSection(*kind));
  }
  printer.Print(CalcConditionsSection(engine, sources));
  if (NitrousInUse(engine) || worksheet) printer.Print(NitrousSection(engine));
  if (UserSparkCurveInUse(engine) || worksheet) printer.Print(SparkCurveSection(engine));
  return true;
}

}  // namespace vm
