/*
 * Sets out the ten roots supercharger specs in two frames, the blower's own and the general ones,
 * beside the help and comments, on top of what SuperchargerEditor provides.
 */
#include "editors/roots_editor.h"

#include <QGroupBox>

#include "editors/editor_frames.h"

namespace vm {

namespace {

// Order matters: captions 0 to 4 belong to the blower frame and 5 to 9 to the general frame built
// below.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("Volume/Revolution, cu in"), QStringLiteral("Leakage "),
          QStringLiteral("Mech. Friction"),           QStringLiteral("Belt Ratio"),
          QStringLiteral("Thermal Eff., %"),          QStringLiteral("Throttle Location"),
          QStringLiteral("Max Boost Limit, PSI"),     QStringLiteral("Number of S/Cs"),
          QStringLiteral("Intercooler Eff, %"),       QStringLiteral("Intercooler CFM Rating")};
}

}  // namespace

RootsEditor::RootsEditor(const EditorContext& context, QWidget* parent)
    : SuperchargerEditor(context, RootsEditorSpec(), DesignCaptions(), kRootsIntercooler, parent) {
  QGroupBox* blower = SpecFrame("Frame3D1", " Roots Supercharger Specs ", {0, 1, 2, 3, 4});
  QGroupBox* general = SpecFrame("Frame3D2", "General Supercharger Specs ", {5, 6, 7, 8, 9});
  SetBody(TwoColumnBody({blower}, {general}, HelpFrame(), CommentsFrame()));
}

}  // namespace vm
