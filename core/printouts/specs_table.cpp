#include "printouts/specs_table.h"

#include <algorithm>
#include <string_view>

#include "engine/spec_help_file.h"
#include "filelib/combo_list.h"

namespace vm {
namespace {

constexpr std::string_view kBlankValue = "_______";

std::string Cut(const std::string& text, std::size_t length) { return text.substr(0, length); }

// ".050" names of the cam read ".040 " or "Seat Timing" when events are
// rated at another lift.
void RenameTimingNames(std::array<std::string, 51>& names, int reference, int last) {
  if (reference <= 0) return;
  for (int g = 0; g <= last && g < static_cast<int>(names.size()); ++g) {
    std::string& name = names[static_cast<std::size_t>(g)];
    const std::size_t at = name.find(".050");
    if (at == std::string::npos) continue;
    name = name.substr(0, at) + (reference == 1 ? ".040 " : "Seat Timing");
  }
}

}  // namespace

SpecsSection MakeSpecsSection(int component, int fileComponent, std::string name,
                              std::string columnHeader, int leftCount, int rowLimit,
                              int lastRightItem, double pageFill) {
  SpecsSection s;
  s.component = component;
  s.fileComponent = fileComponent;
  s.name = std::move(name);
  s.columnHeader = std::move(columnHeader);
  s.leftCount = leftCount;
  s.rowLimit = rowLimit;
  s.lastRightItem = lastRightItem;
  s.pageFill = pageFill;
  return s;
}

const SpecsItemRule* FindSpecsRule(const std::vector<SpecsItemRule>& rules, int item) {
  for (const SpecsItemRule& rule : rules) {
    if (rule.item == item) return &rule;
  }
  return nullptr;
}

SpecsTablePrinter::SpecsTablePrinter(ReportFrame& frame, const EngineData& engine,
                                     SpecsPrintSettings settings)
    : frame_(frame), engine_(engine), settings_(settings) {}

// The right column's values start at this table column and take at least
// this many character cells; a worksheet's blanks take their own width.
constexpr int kRightValueColumn = 73;
constexpr int kValueCells = 5;

void FitSpecsTableFont(ReportFrame& frame, const SpecsPrintSettings& settings) {
  PageCanvas& c = frame.Canvas();
  const int valueCells = settings.worksheet ? static_cast<int>(kBlankValue.size()) : kValueCells;
  const int cells = settings.TabBase() + kRightValueColumn - 1 + valueCells;
  for (double size = c.FontSize(); size > 5 && cells * c.TextWidth("0") > frame.TextRight();) {
    size -= 0.5;
    c.SetFontSize(size);
  }
}

void SpecsTablePrinter::Tab(int offset) {
  PageCanvas& c = frame_.Canvas();
  // A text that fills its cells up to the column (a worksheet's blank)
  // may measure a hair wider than its cells in the printer's font; it
  // still ends at the column, and the row goes on on its line.
  const double cell = c.TextWidth("0");
  const double column = (settings_.TabBase() + offset - 1) * cell;
  if (c.X() > column && c.X() < column + cell / 2) c.SetX(column);
  c.Tab(settings_.TabBase() + offset);
}

void SpecsTablePrinter::PrintWhole(const std::string& text, bool endLine) {
  PageCanvas& c = frame_.Canvas();
  const double right = frame_.TextRight();
  // Further lines of a text start under its first letter.
  const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
  const double start = c.X() + c.TextWidth(std::string_view(text).substr(0, lead));
  std::string rest = text;
  while (c.X() + c.TextWidth(rest) > right) {
    std::string piece = c.Fitted(rest, right - c.X());
    const std::size_t blank = piece.rfind(' ');
    if (blank != std::string::npos && blank > piece.find_first_not_of(' ')) {
      piece.resize(blank);
    } else if (piece.empty() && c.X() <= start) {
      piece = rest.substr(0, 1);  // not even a letter fits: it runs over
    }
    c.PrintLine(piece);
    c.SetX(start);
    rest.erase(0, piece.size());
    rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
  }
  if (endLine) {
    c.PrintLine(rest);
  } else {
    c.Print(rest);
  }
}

void SpecsTablePrinter::Text(const std::string& text) { PrintWhole(text, false); }

void SpecsTablePrinter::EndLine(const std::string& text) { PrintWhole(text, true); }

int SpecsTablePrinter::ReadNames(const SpecsSection& section) {
  // A short help file prints empty names, never the previous section's.
  names_.fill(std::string());
  const int n = section.component;
  const int slots = n == kCamValveTrain ? SectionStart[8] - SectionStart[6]
                                        : SectionStart[static_cast<std::size_t>(n) + 1] -
                                              SectionStart[static_cast<std::size_t>(n)];
  const auto specs = ReadSpecHelpFile(n, false, settings_.folder, slots + 1);
  int read = 1;
  if (specs) {
    const int groups = static_cast<int>(specs->size());
    for (int g = 0; g < groups && g < static_cast<int>(names_.size()); ++g) {
      names_[static_cast<std::size_t>(g)] = (*specs)[static_cast<std::size_t>(g)].caption;
    }
    read = groups > slots ? slots : std::max(groups, 1);
  }
  RenameTimingNames(names_, section.timingReference, slots);
  return read;
}

// The title and the column header each have their rule under them, a
// quarter line below the text's foot, with a little room above them.
void SpecsTablePrinter::PrintRuledLine(int tab, const std::string& text, int style) {
  PageCanvas& c = frame_.Canvas();
  c.SetY(c.Y() + frame_.LineHeight / 4);
  c.SetX(0);
  Tab(tab);
  EndLine(text);
  frame_.RuleStyle = style;
  frame_.RuleBelowLine = 1;
  frame_.DrawRule();
  c.SetX(0);
  c.SetY(c.Y() + frame_.LineHeight / 8);
}

void SpecsTablePrinter::PrintTitle(const SpecsSection& section) {
  std::string title = section.name;
  if (!settings_.worksheet) {
    title +=
        ", File: " + engine_.ComponentFileNames[static_cast<std::size_t>(section.fileComponent)];
  } else if (section.ifNeeded) {
    title += " (if needed)";
  }
  PrintRuledLine(settings_.dotMatrix ? 2 : 0, title, 2);
}

void SpecsTablePrinter::Print(const SpecsSection& section) {
  PageCanvas& c = frame_.Canvas();
  if (section.pageFill > 0) {
    frame_.PageFillFraction = section.pageFill;
    frame_.CheckSpecsPageRoom();
  }
  PrintTitle(section);
  if (settings_.includeComments && !settings_.worksheet && section.comments) {
    // A single rule parts the comment from the title's double one.
    frame_.RuleStyle = 1;
    frame_.PrintComponentComment(
        engine_.ComponentComments[static_cast<std::size_t>(section.component)]);
  }
  if (settings_.worksheet) {
    for (const std::string& line : section.worksheetLines) {
      c.SetX(0);
      Tab(0);
      EndLine(line);
    }
  }
  if (!settings_.worksheet || section.headerInWorksheet) {
    PrintRuledLine(2, section.columnHeader, 1);
  }

  const int read = ReadNames(section);
  const int rightEnd = std::max(read + section.rightEndAdjust, section.lastRightItem + 1);
  left_ = Column{};
  right_ = Column{section.leftCount, {}, -1};
  for (int row = 1; row <= 40; ++row) {
    if (left_.item >= section.rowLimit &&
        (!section.rowsUntilRightDone || right_.item >= rightEnd)) {
      break;
    }
    Advance(left_, section.left);
    Advance(right_, section.right);
    PrintLeft(section);
    PrintRight(section, rightEnd);
  }
}

// A heading takes the row on which its item is reached; the item follows on
// the next row. A skipped item moves the counter on within the same row.
void SpecsTablePrinter::Advance(Column& column, const std::vector<SpecsItemRule>& rules) {
  column.heading.clear();
  for (;;) {
    const SpecsItemRule* rule = FindSpecsRule(rules, column.item);
    if (!rule) return;
    if (!rule->heading.empty() && column.headingDoneFor != column.item) {
      column.heading = rule->heading;
      column.headingDoneFor = column.item;
      return;
    }
    if (!rule->skip) return;
    ++column.item;
  }
}

std::string SpecsTablePrinter::ValueText(const SpecsSection& section, const SpecsItemRule* rule,
                                         int item) const {
  if (settings_.worksheet) return std::string(kBlankValue);
  if (rule && rule->value) return *rule->value;
  return engine_.Item(section.component, item);
}

std::string SpecsTablePrinter::ChoiceText(const SpecsSection& section, int item) {
  // A list that can not be read (or is shorter than the index) prints an
  // empty choice, never a text of the list read before it.
  combo_.fill(std::string());
  LoadComboList(combo_, section.component, item, comboCount_, settings_.folder);
  const double index = RoundHalfEven(
      engine_.Number(SectionStart[static_cast<std::size_t>(section.component)] + item));
  if (index < 0 || index > 41) return std::string();
  return combo_[static_cast<std::size_t>(index)];
}

std::string SpecsTablePrinter::LabelText(const SpecsSection& section, const SpecsItemRule& rule,
                                         int item, bool choice) {
  const std::string text = choice
                               ? ChoiceText(section, item)
                               : (rule.value ? *rule.value : engine_.Item(section.component, item));
  return rule.label == " " ? text : rule.label + " " + text;
}

void SpecsTablePrinter::PrintLeft(const SpecsSection& section) {
  const int item = left_.item;
  if (!left_.heading.empty()) {
    Tab(2);
    Text(left_.heading);
    Tab(40);
    return;
  }
  ++left_.item;
  if (item >= section.leftCount) {
    Tab(0);
    Text(" ");
    Tab(40);
    return;
  }
  const SpecsItemRule* rule = FindSpecsRule(section.left, item);
  const SpecsPrintKind kind = rule ? rule->kind : SpecsPrintKind::NameValue;
  Tab(4);
  if (settings_.worksheet || kind == SpecsPrintKind::NameValue ||
      kind == SpecsPrintKind::NameWhole) {
    Text(Cut(names_[static_cast<std::size_t>(item)], 28));
    Tab(33);
    Text(ValueText(section, rule, item));
  } else if (kind == SpecsPrintKind::Choice) {
    Text(Cut(LabelText(section, *rule, item, true), 36));
  } else {
    Text(Cut(LabelText(section, *rule, item, false), 35));
  }
  Tab(40);
}

void SpecsTablePrinter::PrintRight(const SpecsSection& section, int rightEnd) {
  const int item = right_.item;
  if (item >= rightEnd) {
    if (section.pastRightEnd) {
      section.pastRightEnd(*this, item);
      ++right_.item;
    } else {
      EndLine(" ");
    }
    return;
  }
  if (!right_.heading.empty()) {
    EndLine("  " + right_.heading);
    return;
  }
  ++right_.item;
  const SpecsItemRule* rule = FindSpecsRule(section.right, item);
  const SpecsPrintKind kind = rule ? rule->kind : SpecsPrintKind::NameValue;
  if (settings_.worksheet || kind == SpecsPrintKind::NameValue ||
      kind == SpecsPrintKind::NameWhole) {
    const std::string& name = names_[static_cast<std::size_t>(item)];
    const bool whole = !settings_.worksheet && kind == SpecsPrintKind::NameWhole;
    Text("    " + (whole ? name : Cut(name, 28)));
    Tab(73);
    EndLine(ValueText(section, rule, item));
  } else if (kind == SpecsPrintKind::Choice) {
    EndLine("    " + rule->label + " " + ChoiceText(section, item));
  } else {
    EndLine("    " + Cut(LabelText(section, *rule, item, false), 35));
  }
}

}  // namespace vm
