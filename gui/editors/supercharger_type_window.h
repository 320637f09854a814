#pragma once
// The small window behind the main window's "Turbo/Supercharger Specs":
// which kind of forced induction the engine has, and the way into the
// roots, centrifugal and turbo editors. It is no spec editor: it stays open
// when another window takes over, keeps SuperchargerType up to date each
// time it gives up the activation, and closes with OK or with the main
// window's closing of all editors.
#include <QWidget>
#include <string>

#include "editors/editor_context.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace vm {

class SuperchargerTypeWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows and stores the supercharger type of the context's engine, which
  // outlives the window.
  explicit SuperchargerTypeWindow(const EditorContext& context, QWidget* parent = nullptr);

  // The engine the window was opened on, whose specs it shows and stores.
  EngineData& EditedEngine() const { return engine_; }
  // Its engine is all the window keeps of what it was opened on.
  bool OpenedOn(const EditorContext& context) const { return &context.engine == &engine_; }

  QRadioButton* Option(int code) const;
  QPushButton* Command1(int index) const;

  // Shows the stored type, as each return to the front does.
  void Activate();
  // Writes the chosen type into the spec store (no changed flag).
  void StoreType() const;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  EngineData& engine_;
  // Type `code` chosen, by the user or by the activation.
  void Choose(int code);
  // Gives the keyboard to the chosen type unless it is on a button.
  void FocusChosen();
  void OpenEditor(const std::string& formName);

  QButtonGroup* options_ = nullptr;  // SCType(0..4)
  QPushButton* buttons_[3] = {};     // "View Specs", "OK", "View Cent."
};

}  // namespace vm
