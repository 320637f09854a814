#pragma once
// The main window: the engine's summary, and every other window of the
// program is reached from here. Loading it reads the name files; each
// activation refreshes the summary, and the first one reads the settings
// and the current engine. Leaving it stores the engine and the settings.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

#include "app/main_startup.h"
#include "app/notice_window.h"
#include "app/program_state.h"
#include "filelib/import_all_files.h"

class QAction;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(ProgramState& program, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The load: the name files, the tables and the caption. False when the
  // program can not start (the user has been told why).
  bool Load();
  // Runs on every activation of the window.
  void ActivateMain();
  // The splash window has closed: the main window comes to the front and
  // shows the start-up notice once more.
  void SplashClosed();

  // The engine's volumes, the caption and the component labels.
  void RefreshSummary();
  void UpdateEngineVolumes();
  void UpdateMainCaption();
  void UpdateComponentLabels();
  // Enables each command whose window or action is there to run it.
  void UpdateCommandStates();

  // Shows the decimal-comma warning when numbers come out with a comma.
  // False when the user stopped the program from it.
  bool DecimalCommaCheck();
  // Stores the comment box into the total engine's comment.
  void StoreEngineComment();

  // The program's state the window was opened with.
  ProgramState& Program() const { return program_; }
  QMdiArea* MdiArea() const { return mdiArea_; }
  QWidget* Picture1() const { return picture1_; }
  QWidget* Picture2() const { return picture2_; }
  QPlainTextEdit* Text1() const { return text1_; }
  QLabel* Label3() const { return label3_; }
  // The notice window shown last, while it is open.
  NoticeWindow* Notice() const { return notice_.data(); }
  // Loads the notice of `noticeCode` and shows it modeless and active, in
  // place of any notice still open; `closedByUser` runs once the user has
  // closed it.
  void ShowNotice(int noticeCode, const std::function<void()>& closedByUser = {});

 signals:
  // The program must end now, without any further question.
  void programEnding();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildToolBar();
  QWidget* BuildMainPanel();
  void SetToolTips();
  void ConnectCommands();
  void WatchForHints(QWidget* area);
  QAction* Command(QMenu* menu, const char* name, const QString& caption,
                   const QKeySequence& shortcut = {});

  void ShowEngineComment(const std::string& comment);
  void CallOpenFile();
  void SaveEngine(int saveMode);
  void OpenSavedEngine();
  void OpenExampleEngine();
  void OpenFromExternalDrive();
  // Command1(button): the component's editor, once numbers are written
  // with a decimal point.
  void OpenComponentEditor(int button);
  void SaveToExternalDrive();
  void EndProgram();
  // The copy of the previous version's files (main_window_import.cpp).
  void ImportAllFromEarlier();
  ImportCopyHost CopyProgressHost();

  ProgramState& program_;
  MainContext ctx_;
  QMdiArea* mdiArea_ = nullptr;
  QWidget* picture1_ = nullptr;
  QWidget* picture2_ = nullptr;
  QPushButton* cmdOpen_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdRun_ = nullptr;
  QPushButton* command3D1_ = nullptr;
  QPushButton* cmdCmnts_ = nullptr;
  std::array<QLabel*, 2> panel3D1_{};
  std::array<QPushButton*, 7> componentButtons_{};
  std::array<QLabel*, 7> componentLabels_{};
  std::array<QLabel*, 6> label2_{};
  QGroupBox* frame3D1_ = nullptr;
  QPlainTextEdit* text1_ = nullptr;
  QLabel* label3_ = nullptr;
  QGroupBox* frame1_ = nullptr;  // "Copying Old Version Files"
  QLabel* label4_ = nullptr;
  QMenu* openPopup_ = nullptr;
  QHash<QString, QAction*> actions_;
  QHash<QObject*, QString> hints_;
  QPointer<NoticeWindow> notice_;
  bool activating_ = false;
  bool ending_ = false;
};

}  // namespace vm
