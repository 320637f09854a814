#pragma once
// The centrifugal supercharger editor: the compressor described by its
// island point or by a compressor map file (chosen here, picked and edited
// in the map editor behind "View"), its drive, and the specs every
// supercharger has.
#include "editors/supercharger_editor.h"

class QPushButton;

namespace vm {

class CentEditor : public SuperchargerEditor {
  Q_OBJECT
 public:
  explicit CentEditor(const EditorContext& context, QWidget* parent = nullptr);

  QPushButton* ViewButton() const { return command2_; }
  // "View": the compressor map editor on the chosen map.
  void PressView();

 protected:
  void AfterFill() override;
  void StoreOwnSlots() override;
  bool WritesItem(int item) const override;
  std::optional<SpecHelp> FixedHelp(int item) const override { return CentFixedHelp(item); }
  int CalcMenuOf(int item) const override { return CentCalcMenu(item); }
  void UpdateOwnButtons() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Island specs or the map file, by the "Use Compressor Map" choice.
  void UpdateCompressorMapChoice();
  bool MapChosen() const;

  QPushButton* command2_ = nullptr;  // "View"
  // Set while the map "View" opened is up.
  bool returnToView_ = false;
};

}  // namespace vm
