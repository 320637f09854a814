/*
 * Builds the table of spec editors and answers lookups in it. BuildEditors makes each row through
 * Editor or TotalEngineEditor, which fill in the common fields, and then overrides whatever sets
 * that editor apart. SpecEditors runs this once, on its first call, and hands out the same vector
 * from then on. FindSpecEditor searches that vector by window id, and ItemKind joins a row to the
 * spec store's table of kinds.
 */
#include "editors/editor_table.h"

#include <algorithm>

#include "engine/engine_data.h"
#include "engine/spec_kinds.h"

namespace vm {

namespace {

// Some arguments feed several fields: the section is also the menu number, the component is also
// the one whose file the caption names, and the title "Short Block" gives the lead "Short Block
// Specs for: ". A row that differs must override these afterwards; fields not set here keep the
// defaults of EditorSpec.
EditorSpec Editor(const char* form, const char* caption, int component, int section, int specCount,
                  const char* title, const char* library, int printButton,
                  std::vector<int> calcButtons) {
  EditorSpec e;
  e.formName = form;
  e.designCaption = caption;
  e.component = component;
  e.section = section;
  e.menu = section;
  e.specCount = specCount;
  e.componentTitle = title;
  e.libraryFolder = library;
  e.fileComponent = component;
  e.captionLead = std::string(title) + " Specs for: ";
  e.printButton = printButton;
  e.calcButtons = std::move(calcButtons);
  return e;
}

// An editor of a section only the total engine file carries: its caption
// names that file, and it has no library, print or millimetre help.
EditorSpec TotalEngineEditor(const char* form, const char* caption, int section, int specCount,
                             const char* title, const char* captionLead) {
  // The section also serves as the component number, so the caption's file has to be set
  // separately below.
  EditorSpec e = Editor(form, caption, section, section, specCount, title, "", -1, {});
  e.fileComponent = 0;
  e.captionLead = captionLead;
  e.hasLibrary = false;
  e.metricHelp = false;
  e.helpTopic = 600;
  return e;
}

std::vector<EditorSpec> BuildEditors() {
  std::vector<EditorSpec> editors;
  editors.push_back(Editor("frmShortBlock", "Short Block Specs", 1, 1, 13, "Short Block",
                           "Users Short Block Files", 4, {0, 1, 6, 11}));
  editors.push_back(Editor("frmHead", "Head Specs", 2, 2, 16, "Cylinder Head", "Users Head Files",
                           7, {2, 4, 5, 6, 10, 12, 13}));
  editors.push_back(Editor("frmIntake", "Intake System", 3, 3, 15, "Intake System",
                           "Users Intake Files", 6, {0, 3, 4, 7, 9, 10, 11, 12, 14}));
  EditorSpec fuel = Editor("frmFuel", "Fuel Delivery Specs", 4, 4, 13, "Fuel Delivery",
                           "Users Intake Files", 2, {11});
  fuel.fileComponent = 3;
  fuel.hasLibrary = false;
  fuel.helpTopic = 600;
  // The fuel delivery window has no cancel button.
  fuel.escapePressesOk = false;
  // push_back copies the row, so its overrides have to come before this.
  editors.push_back(fuel);
  editors.push_back(Editor("frmExhaust", "Exhaust Specs", 5, 5, 12, "Exhaust System",
                           "Users Exhaust Files", 5, {1, 3, 5, 7, 8, 10, 11}));
  editors.push_back(Editor("frmCamx", "Cam/Valve Train", 6, 6, 29, "Cam/Valve Train",
                           "Users Cam Valve Train Files", 8, {}));
  EditorSpec dynamics = Editor("frmDynamics", "Valve Train Specs", 8, 8, 14, "Cam/Valve Train",
                               "Users Cam Valve Train Files", 2, {1, 2, 3, 5, 6, 8, 9, 10, 12, 13});
  dynamics.fileComponent = 6;
  // The title is the same as frmCamx's, so the lead made from it would give both windows the same
  // caption.
  dynamics.captionLead = "Valve Train Dynamics Specs for: ";
  dynamics.hasLibrary = false;
  dynamics.metricHelp = false;
  dynamics.helpTopic = 600;
  editors.push_back(dynamics);
  EditorSpec roots = Editor("frmRoots", "Roots Supercharger", 9, 9, 10, "Roots Supercharger",
                            "Users Roots SC Files", 4, {3, 9});
  roots.metricHelp = false;
  editors.push_back(roots);
  EditorSpec cent = Editor("frmCent", "Centrifugal Supercharger", 10, 10, 15,
                           "Centrifugal Supercharger", "Users Centrifugal SC Files", 4, {5, 14});
  cent.metricHelp = false;
  // Items 12 and 13 show CompressorMapPath as a "No"/"Yes" choice and a path.
  cent.ownLists = {12};
  editors.push_back(cent);
  editors.push_back(Editor("frmTurbo", "Turbocharger", 11, 11, 17, "Turbocharger",
                           "Users Turbocharger Files", 4, {0, 5, 6, 11, 16}));
  editors.push_back(TotalEngineEditor("frmSpark", "Spark Curve", 14, 9, "Spark Curve",
                                      "Spedified Spark Curve for: "));
  EditorSpec nitrous = TotalEngineEditor("frmNOX", "Nitrous Oxide Specs", 13, 10, "Nitrous Oxide",
                                         "Nitros Oxide Specs for: ");
  nitrous.marksOwnFlag = false;
  editors.push_back(nitrous);
  // The run's conditions belong to the total engine: no library, no print,
  // and the caption names the engine file.
  EditorSpec conditions = Editor("frmCalcConds", "Calculate Performance Conditions", 12, 12, 16, "",
                                 "", -1, {kDewPointCalcItem});
  conditions.fileComponent = 0;
  // The empty title would leave the lead as " Specs for: ", so it is replaced whole.
  conditions.captionLead = "Calculate Performance Conditions for: ";
  conditions.hasLibrary = false;
  conditions.metricHelp = false;
  conditions.helpTopic = 600;
  editors.push_back(conditions);
  return editors;
}

}  // namespace

const std::vector<EditorSpec>& SpecEditors() {
  // Pointers from FindSpecEditor lead into this vector, so it must not grow or be rebuilt once
  // handed out.
  static const std::vector<EditorSpec> editors = BuildEditors();
  return editors;
}

int ItemKind(const EditorSpec& editor, int item) {
  // Checked before the slot's own kind, so item 12 of frmCent is a choice list whatever SpecKinds
  // holds.
  if (std::find(editor.ownLists.begin(), editor.ownLists.end(), item) != editor.ownLists.end()) {
    return kKindChoiceList;
  }
  // `item` must lie within 0 .. specCount - 1, or the sum can reach another section's slot.
  return SpecKinds[static_cast<std::size_t>(SectionStart[editor.section] + item)];
}

const EditorSpec* FindSpecEditor(std::string_view formName) {
  for (const EditorSpec& e : SpecEditors()) {
    if (e.formName == formName) return &e;
  }
  return nullptr;
}

}  // namespace vm
