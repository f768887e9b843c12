#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>

#include "files/matrix_file.h"
#include "workspace/said.h"

class QMenu;
class QAction;
class TForm1;

// The calculator's window: the form of 27 controls under a menu bar that lists everything the
// calculator does, with matrices read from and written to files. The form's client area
// keeps its layout; the window is the bar's height taller.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  // Keeps the user's choices for the next run (exact view, cell width, the place of "Ход
  // решения", the last file's folder), which the next window starts with.
  ~MainWindow() override;
  // The folder the file dialogs open in: that of the last file opened or saved.
  QString Folder() const { return folder_; }

  TForm1& form() { return *form_; }

  // A file's matrix, or why it has none, read before any window needs it (the command line).
  static linearium::files::ReadResult ReadFile(const QString& path);
  // Reads a file into the data grid as one step; false, with a message naming the file and
  // the reason, and nothing changed, when it cannot.
  bool OpenFile(const QString& path);
  // Writes the data grid's (or the result grid's) matrix over its extent in the format the
  // name asks for, replacing the file only when the whole of it is written; false, with a
  // message, when it cannot.
  bool SaveFile(const QString& path, bool result);
  // The file a save from the dialog writes: the name chosen, with the chosen type's extension
  // when it has none; empty when that file exists and the user would not replace it.
  QString ChosenSavePath(QString path, const QString& filter);
  // Файл → "Сохранить ход решения…": the derivation shown, as PDF, a LaTeX document or HTML by
  // path's extension; a failure is presented. "Печать…" prints it.
  bool SaveDerivation(const QString& path);
  void SaveDerivationWithDialog();
  void PrintDerivation();
  // The files opened last, the latest first.
  QStringList RecentFiles() const;

  // Вид → "Язык / Language": speaks the language from now on, kept for the next run.
  void ChooseLanguage(linearium::Language language);

  // Shows a message about a file (title, text); replaceable so that tests never block.
  using MessagePresenter = std::function<void(const QString& title, const QString& text)>;
  void setMessagePresenter(MessagePresenter presenter) { present_ = std::move(presenter); }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A change of language: every text of the window said again at once.
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  QMenu* FileMenu();
  QMenu* EditMenu();
  QMenu* MatrixMenu();
  QMenu* HelpMenu();
  QMenu* LanguageMenu();
  void SayMenusAgain();
  void ShowRecentFiles();
  void Remember(const QString& path);
  void OpenWithDialog();
  void SaveWithDialog(bool result);
  void ShowAbout();
  // The derivation is built and shown; otherwise the panel is shown to build it and the user
  // told to come back.
  bool DerivationReady();
  void RestorePreferences();
  void SavePreferences();

  TForm1* form_;
  QMenu* recent_ = nullptr;
  QAction* fractions_ = nullptr;  // save exact values as fractions
  QAction* help_item_ = nullptr;  // Справка → Справка, showing the help button's key
  linearium::Language said_in_ = linearium::Language::kRussian;  // the language of the texts
  MessagePresenter present_;
  QString folder_;
};
