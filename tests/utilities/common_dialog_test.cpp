// The settings window's shared file and colour dialog over scripted dialogs, the desktop's
// real dialogs driven through the event loop, and what the shell is asked to open.
#include "saver/utilities/common_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "saver/utilities/shell_open.h"
#include "saver/utilities/user_dialogs.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

// One recorded ChooseColor call, kept so a test can check the title and starting colour the dialog
// was asked with.
struct ColorRequest {
  std::string title;
  std::uint32_t initial;
};

// Dialogs that record what they were asked and hold the answer until the test gives it.
class FakeUserDialogs : public UserDialogs {
 public:
  // None of these tests expects a message, so any message fails the test; its callback is dropped
  // and never answered.
  void Message(QWidget*, const MessageRequest& request,
               std::function<void(MessageAnswer)>) override {
    ADD_FAILURE() << "unexpected message " << request.text;
  }
  // Records the owner and request and keeps the callback unanswered, so a test can check that the
  // caller's completion has not run before AnswerFile or AnswerFiles.
  void OpenFile(QWidget* owner, const OpenFileRequest& request,
                std::function<void(std::vector<std::string>)> chosen) override {
    owners.push_back(owner);
    openRequests.push_back(request);
    // Only one callback is held: a second OpenFile before an answer replaces the first.
    pendingFile = std::move(chosen);
  }
  void ChooseColor(QWidget* owner, const std::string& title, std::uint32_t initial,
                   std::function<void(std::optional<std::uint32_t>)> chosen) override {
    owners.push_back(owner);
    colorRequests.push_back({title, initial});
    pendingColor = std::move(chosen);
  }
  // No owner is recorded here because the folder browser is asked for without one.
  void ChooseFolder(std::function<void(std::optional<std::string>)> chosen) override {
    pendingFolder = std::move(chosen);
  }

  // A cancel is an empty list of paths, the same answer the real dialog gives on Escape in
  // OpenFileCancelledGivesNothing.
  void AnswerFile(std::optional<std::string> path) {
    AnswerFiles(path ? std::vector<std::string>{*path} : std::vector<std::string>{});
  }
  void AnswerFiles(std::vector<std::string> paths) {
    ASSERT_TRUE(pendingFile) << "no open dialog is waiting";
    // The pending callback is cleared before it runs, so a second answer fails the assertion, and
    // a callback that starts another open dialog keeps its new callback instead of having it wiped
    // afterwards.
    std::exchange(pendingFile, nullptr)(std::move(paths));
  }
  void AnswerColor(std::optional<std::uint32_t> color) {
    ASSERT_TRUE(pendingColor) << "no colour dialog is waiting";
    std::exchange(pendingColor, nullptr)(color);
  }
  void AnswerFolder(std::optional<std::string> folder) {
    ASSERT_TRUE(pendingFolder) << "no folder browser is waiting";
    std::exchange(pendingFolder, nullptr)(std::move(folder));
  }

  std::vector<QWidget*> owners;
  std::vector<OpenFileRequest> openRequests;
  std::vector<ColorRequest> colorRequests;
  std::function<void(std::vector<std::string>)> pendingFile;
  std::function<void(std::optional<std::uint32_t>)> pendingColor;
  std::function<void(std::optional<std::string>)> pendingFolder;
};

// What the caller's completion saw: one entry per call.
struct Completions {
  // The lambda captures this, so the Completions must outlive every callback it hands out; each
  // test keeps it as a local for the whole test.
  std::function<void(bool)> Record() {
    return [this](bool ok) { results.push_back(ok); };
  }
  std::vector<bool> results;
};

// app is declared before owner so that the QApplication exists before the QWidget is built, since
// members initialise in declaration order.
class SharedDialog : public testing::Test {
 protected:
  QApplication& app = test::App();
  QWidget owner;
};

TEST_F(SharedDialog, OpenAsksWithItsPropertiesAndTakesTheAnswer) {
  const std::string chosen = "/home/user/Seiten/straße.htm";
  struct Row {
    const char* name;
    bool cancelError;
    std::optional<std::string> answer;
    std::string fileNameAfter;
    bool ok;
  };
  // CancelError only matters on a cancel: then the completion gets false instead of true. A cancel
  // always keeps the FileName set before the dialog.
  const Row rows[] = {
      {"chosen", false, chosen, chosen, true},
      {"chosen with cancel reported", true, chosen, chosen, true},
      {"cancelled", false, std::nullopt, "/music/old.mp3", true},
      {"cancelled with cancel reported", true, std::nullopt, "/music/old.mp3", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeUserDialogs dialogs;
    CommonDialog cdlg1(dialogs, &owner);
    Completions completions;
    cdlg1.FileName = "/music/old.mp3";
    // Each "description|pattern" pair becomes one Qt filter: the pattern after the bar replaces
    // the description's own parenthesised one, and pairs join with ";;", giving "HTM, HTML
    // (*.htm*);;Jpg (*.jpg)".
    cdlg1.Filter = "HTM, HTML (*.htm)|*.htm*|Jpg (*.jpg)|*.jpg";
    cdlg1.DialogTitle = "Choose HTM or picture files...";
    cdlg1.CancelError = row.cancelError;

    cdlg1.ShowOpen(completions.Record());
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    EXPECT_EQ(dialogs.openRequests[0].title, "Choose HTM or picture files...");
    EXPECT_EQ(dialogs.openRequests[0].filter, "HTM, HTML (*.htm*);;Jpg (*.jpg)");
    // The current FileName is offered as the dialog's starting name.
    EXPECT_EQ(dialogs.openRequests[0].startName, "/music/old.mp3");
    EXPECT_EQ(dialogs.owners, std::vector<QWidget*>{&owner});
    // ShowOpen only asks; the completion runs when the dialog answers, not before ShowOpen
    // returns.
    EXPECT_TRUE(completions.results.empty()) << "finished before the user answered";

    // The fake answers only now, so everything below is the effect of the user's choice.
    dialogs.AnswerFile(row.answer);
    EXPECT_EQ(cdlg1.FileName, row.fileNameAfter);
    EXPECT_EQ(completions.results, std::vector<bool>{row.ok});
  }
}

TEST_F(SharedDialog, ColorAsksWithItsTitleAndColourAndTakesTheAnswer) {
  struct Row {
    const char* name;
    bool cancelError;
    std::optional<std::uint32_t> answer;
    std::uint32_t colorAfter;
    bool ok;
  };
  // 0x336699 is the colour set before the dialog; a cancel must leave it unchanged whatever
  // CancelError says.
  const Row rows[] = {
      {"chosen", false, 0x0000ffu, 0x0000ffu, true},
      {"chosen with cancel reported", true, 0x0000ffu, 0x0000ffu, true},
      {"cancelled", false, std::nullopt, 0x336699u, true},
      {"cancelled with cancel reported", true, std::nullopt, 0x336699u, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeUserDialogs dialogs;
    CommonDialog cdlg1(dialogs, &owner);
    Completions completions;
    cdlg1.Color = 0x336699;
    cdlg1.DialogTitle = "Choose background color...";
    cdlg1.CancelError = row.cancelError;

    cdlg1.ShowColor(completions.Record());
    ASSERT_EQ(dialogs.colorRequests.size(), 1u);
    EXPECT_EQ(dialogs.colorRequests[0].title, "Choose background color...");
    EXPECT_EQ(dialogs.colorRequests[0].initial, 0x336699u);
    EXPECT_EQ(dialogs.owners, std::vector<QWidget*>{&owner});
    EXPECT_TRUE(completions.results.empty()) << "finished before the user answered";

    dialogs.AnswerColor(row.answer);
    EXPECT_EQ(cdlg1.Color, row.colorAfter);
    EXPECT_EQ(completions.results, std::vector<bool>{row.ok});
  }
}

// Without a colour ever set, the dialog starts at 0 and a cancel without CancelError still
// completes with true.
TEST_F(SharedDialog, ColourIsBlackUntilOneIsChosen) {
  FakeUserDialogs dialogs;
  CommonDialog cdlg1(dialogs, &owner);
  Completions completions;
  EXPECT_EQ(cdlg1.Color, 0u);
  cdlg1.ShowColor(completions.Record());
  ASSERT_EQ(dialogs.colorRequests.size(), 1u);
  EXPECT_EQ(dialogs.colorRequests[0].initial, 0u);
  dialogs.AnswerColor(std::nullopt);
  EXPECT_EQ(cdlg1.Color, 0u);
  EXPECT_EQ(completions.results, std::vector<bool>{true});
}

// "Add file...", then a colour button, then "Find file", as the settings window uses them:
// each use finds what the one before left.
TEST_F(SharedDialog, PropertiesCarryOverFromOneUseToTheNext) {
  FakeUserDialogs dialogs;
  CommonDialog cdlg1(dialogs, &owner);
  Completions completions;
  cdlg1.Filter = "Jpg (*.jpg)|*.jpg";
  cdlg1.DialogTitle = "Choose HTM or picture files...";
  cdlg1.CancelError = true;
  // The first use is answered with a file, which becomes FileName and so the next use's starting
  // name.
  cdlg1.ShowOpen(completions.Record());
  dialogs.AnswerFile("/pictures/first.jpg");

  cdlg1.ShowOpen(completions.Record());
  ASSERT_EQ(dialogs.openRequests.size(), 2u);
  EXPECT_EQ(dialogs.openRequests[1].title, "Choose HTM or picture files...");
  EXPECT_EQ(dialogs.openRequests[1].filter, "Jpg (*.jpg)");
  // The starting name is the file the first use chose, not anything set again by the caller.
  EXPECT_EQ(dialogs.openRequests[1].startName, "/pictures/first.jpg");
  dialogs.AnswerFile(std::nullopt);
  EXPECT_EQ(cdlg1.FileName, "/pictures/first.jpg");

  // The clock's colour buttons set no title: the dialog keeps the last one.
  cdlg1.ShowColor(completions.Record());
  // A chosen colour becomes Color and so the next colour dialog's starting colour.
  dialogs.AnswerColor(0x102030u);
  cdlg1.ShowColor(completions.Record());
  ASSERT_EQ(dialogs.colorRequests.size(), 2u);
  // No title was set between uses, so the colour dialog is asked with the title left from the file
  // dialog.
  EXPECT_EQ(dialogs.colorRequests[1].title, "Choose HTM or picture files...");
  EXPECT_EQ(dialogs.colorRequests[1].initial, 0x102030u);
  dialogs.AnswerColor(std::nullopt);
  EXPECT_EQ(cdlg1.Color, 0x102030u);

  // Clearing FileName first shows a cancel keeps whatever the name was, here empty, rather than
  // the last file chosen.
  cdlg1.FileName.clear();
  cdlg1.ShowOpen(completions.Record());
  // The five completions run: chosen file true, cancelled open false, chosen colour true,
  // cancelled colour false, this cancelled open false, all with CancelError set.
  dialogs.AnswerFile(std::nullopt);
  EXPECT_EQ(cdlg1.FileName, "");

  // Every cancel after "Add file..." is reported, the colour dialog's included.
  EXPECT_EQ(completions.results, (std::vector<bool>{true, false, true, false, false}));
}

// With MultiSelect the dialog takes several files: FileNames gets them all and FileName the
// first; a cancel leaves no names chosen and the name before. Without it, one file.
TEST_F(SharedDialog, MultiSelectGivesEveryFileChosen) {
  FakeUserDialogs dialogs;
  CommonDialog cdlg1(dialogs, &owner);
  Completions completions;
  cdlg1.CancelError = true;
  cdlg1.MultiSelect = true;
  cdlg1.ShowOpen(completions.Record());
  dialogs.AnswerFiles({"/pictures/a.svg", "/pictures/b.webp", "/pages/c.htm"});
  EXPECT_EQ(cdlg1.FileNames,
            (std::vector<std::string>{"/pictures/a.svg", "/pictures/b.webp", "/pages/c.htm"}));
  EXPECT_EQ(cdlg1.FileName, "/pictures/a.svg");
  cdlg1.ShowOpen(completions.Record());
  // An empty answer is a cancel: FileNames is emptied while FileName keeps the first file of the
  // earlier choice.
  dialogs.AnswerFiles({});
  EXPECT_TRUE(cdlg1.FileNames.empty());
  EXPECT_EQ(cdlg1.FileName, "/pictures/a.svg");
  cdlg1.MultiSelect = false;
  cdlg1.ShowOpen(completions.Record());
  dialogs.AnswerFile("/sounds/d.mp3");
  // The several flag follows MultiSelect at each call: set for the first request, cleared for the
  // third.
  ASSERT_EQ(dialogs.openRequests.size(), 3u);
  EXPECT_TRUE(dialogs.openRequests[0].several);
  EXPECT_FALSE(dialogs.openRequests[2].several);
  // Even without MultiSelect the single file chosen goes into FileNames too.
  EXPECT_EQ(cdlg1.FileNames, std::vector<std::string>{"/sounds/d.mp3"});
  // Chosen, cancelled with CancelError, chosen: true, false, true.
  EXPECT_EQ(completions.results, (std::vector<bool>{true, false, true}));
}

// The folder browser's choice stays with the dialog object for its next use, and a cancel
// keeps the choice before it.
TEST_F(SharedDialog, SelectedFolderKeepsTheLastFolderChosen) {
  FakeUserDialogs dialogs;
  CommonDialog cdlg1(dialogs, &owner);
  const struct {
    std::optional<std::string> answer;  // nothing: the user cancels
    std::string kept;
  } rows[] = {
      {std::nullopt, ""},  // a first cancel leaves nothing
      {"/home/ana/Web sites/caf\xE9", "/home/ana/Web sites/caf\xE9"},
      {std::nullopt, "/home/ana/Web sites/caf\xE9"},
      {"/", "/"},
  };
  // One counter over all rows; before lets each row check that its own ShowFolder completes
  // exactly once and only after the answer.
  int done = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kept);
    const int before = done;
    // The completion gets no argument; the choice is read back from SelectedFolder.
    cdlg1.ShowFolder([&] { ++done; });
    EXPECT_EQ(done, before) << "finished before the user answered";
    dialogs.AnswerFolder(row.answer);
    EXPECT_EQ(done, before + 1);
    EXPECT_EQ(cdlg1.SelectedFolder, row.kept);
  }
}

// The desktop's dialogs, shown for real and answered through the event loop as a user
// would answer them.
class RealDialogs : public testing::Test {
 protected:
  // The owner is shown and exposed first so dialogs parented to it open over a window that is
  // already on screen.
  void SetUp() override {
    owner.resize(400, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  }

  // The modal dialog that the last call put up, once it shows.
  template <class Dialog>
  Dialog* ShownDialog() {
    // Polls until the active modal widget is a visible dialog of the asked type; on timeout it
    // gives nullptr, which every caller asserts against.
    Dialog* found = nullptr;
    const bool shown = QTest::qWaitFor([&] {
      found = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      return found != nullptr && found->isVisible();
    });
    return shown ? found : nullptr;
  }

  // Waits until `dialog` is gone, then a little longer, so that a second answer would
  // have had its chance.
  static bool Deleted(QPointer<QDialog> dialog) {
    // QPointer turns null only when the dialog is destroyed, so hiding alone does not count; the
    // 50 ms wait then lets any late second callback land before the test checks for exactly one
    // answer.
    const bool gone = QTest::qWaitFor([&] { return dialog.isNull(); });
    QTest::qWait(50);
    return gone;
  }

  QApplication& app = test::App();
  QWidget owner;
  QtUserDialogs dialogs;
};

// The three ways a user ends a dialog: pressing a button, pressing Escape, or closing it as the
// title bar's close box would.
enum class Act { Click, Escape, CloseBox };

TEST_F(RealDialogs, MessageAnswersWithTheButtonOnceAndGoes) {
  using Box = QMessageBox;
  struct Row {
    MessageButtons buttons;
    const char* title;
    bool errorIcon;
    Act act;
    Box::StandardButton click;
    MessageAnswer answer;
    Box::Icon icon;
  };
  // Escape and closing give the button set's negative answer: Ok for Ok alone, Cancel for
  // OkCancel, No for YesNo. The icon is Critical when errorIcon is set, Question for YesNo, and
  // none otherwise.
  const Row rows[] = {
      {MessageButtons::Ok, "Error...", true, Act::Click, Box::Ok, MessageAnswer::Ok, Box::Critical},
      {MessageButtons::Ok, "Error...", true, Act::Escape, Box::NoButton, MessageAnswer::Ok,
       Box::Critical},
      {MessageButtons::Ok, "Error...", false, Act::Click, Box::Ok, MessageAnswer::Ok, Box::NoIcon},
      {MessageButtons::Ok, "Pagewheel", false, Act::CloseBox, Box::NoButton, MessageAnswer::Ok,
       Box::NoIcon},
      {MessageButtons::OkCancel, "Check for update!", false, Act::Click, Box::Ok, MessageAnswer::Ok,
       Box::NoIcon},
      {MessageButtons::OkCancel, "Check for update!", false, Act::Click, Box::Cancel,
       MessageAnswer::Cancel, Box::NoIcon},
      {MessageButtons::OkCancel, "Error file type!", false, Act::Escape, Box::NoButton,
       MessageAnswer::Cancel, Box::NoIcon},
      {MessageButtons::OkCancel, "Error file type!", false, Act::CloseBox, Box::NoButton,
       MessageAnswer::Cancel, Box::NoIcon},
      {MessageButtons::YesNo, "Error...", false, Act::Click, Box::Yes, MessageAnswer::Yes,
       Box::Question},
      {MessageButtons::YesNo, "Error...", false, Act::Click, Box::No, MessageAnswer::No,
       Box::Question},
      {MessageButtons::YesNo, "Frage ½", false, Act::Escape, Box::NoButton, MessageAnswer::No,
       Box::Question},
      {MessageButtons::YesNo, "Frage ½", false, Act::CloseBox, Box::NoButton, MessageAnswer::No,
       Box::Question},
  };
  const std::string text = "No such file: /home/user/Musik/Größe × 2.mp3";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(testing::Message() << "row " << i << ", " << row.title);
    std::vector<MessageAnswer> answers;
    dialogs.Message(&owner, {text, row.title, row.buttons, row.errorIcon},
                    [&](MessageAnswer answer) { answers.push_back(answer); });

    QMessageBox* box = ShownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(row.title));
    EXPECT_EQ(box->text(), QString::fromUtf8(text));
    EXPECT_EQ(box->icon(), row.icon);
    EXPECT_EQ(box->parentWidget(), &owner);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    // Indexed by the MessageButtons value, so this table assumes Ok, OkCancel and YesNo convert to
    // 0, 1 and 2.
    const Box::StandardButtons shown[] = {Box::Ok, Box::Ok | Box::Cancel, Box::Yes | Box::No};
    EXPECT_EQ(box->standardButtons(), shown[int(row.buttons)]);
    EXPECT_TRUE(answers.empty()) << "answered before the user did";

    // Taken before acting because the box goes away after answering, leaving box dangling; the
    // guard sees that happen.
    QPointer<QDialog> guard(box);
    switch (row.act) {
      case Act::Click:
        QTest::mouseClick(box->button(row.click), Qt::LeftButton);
        break;
      case Act::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
      case Act::CloseBox:
        box->close();
        break;
    }
    ASSERT_TRUE(Deleted(guard));
    EXPECT_EQ(answers, std::vector<MessageAnswer>{row.answer});
  }
}

// The start name's folder becomes the dialog's directory and its file name fills the name box;
// folders are compared by canonical path so a temporary folder reached through a link still
// matches.
TEST_F(RealDialogs, OpenFileStartsInTheFolderOfTheStartNameAndGivesTheFullPath) {
  test::TempFolder folder;
  folder.Write("page.htm", "<html></html>");
  const std::string other = folder.Write("Seite-ä.html", "<html></html>");
  std::vector<std::vector<std::string>> answers;
  dialogs.OpenFile(&owner,
                   {"Choose HTM or picture files...", "HTM, HTML (*.htm) (*.htm*);;Jpg (*.jpg)",
                    folder.File("page.htm")},
                   [&](std::vector<std::string> paths) { answers.push_back(std::move(paths)); });

  QFileDialog* dialog = ShownDialog<QFileDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Choose HTM or picture files...");
  EXPECT_EQ(dialog->parentWidget(), &owner);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  // The non-native dialog is required so its own widgets, such as the name box, can be found and
  // driven here.
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->nameFilters(),
            QStringList({QStringLiteral("HTM, HTML (*.htm) (*.htm*)"), "Jpg (*.jpg)"}));
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path().c_str()).canonicalPath());
  // fileNameEdit is the object name of the name box inside Qt's own file dialog.
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "page.htm");

  // The user puts another name of that folder in the name box and presses Enter.
  QPointer<QDialog> guard(dialog);
  // The dialog is made active and the box focused before typing so that the Return key reaches the
  // name box.
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
  name->setText(QString::fromUtf8("Seite-ä.html"));
  auto* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
  // The Open button enables only once the dialog accepts the typed name; pressing Return earlier
  // could do nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return open->isEnabled(); }));
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(Deleted(guard));
  // The answer is the full path of the file typed, exactly as the temporary folder wrote it.
  EXPECT_EQ(answers, std::vector<std::vector<std::string>>{{other}});
}

// Asked for several, the dialog takes every name in its name box and gives their full paths.
TEST_F(RealDialogs, OpenFileForSeveralGivesEveryFileChosen) {
  test::TempFolder folder;
  const std::string first = folder.Write("a.svg", "<svg/>");
  const std::string second = folder.Write("b.htm", "<html></html>");
  std::vector<std::vector<std::string>> answers;
  dialogs.OpenFile(&owner, {"Choose HTM or picture files...", "All files (*)", first, true},
                   [&](std::vector<std::string> paths) { answers.push_back(std::move(paths)); });
  QFileDialog* dialog = ShownDialog<QFileDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
  QPointer<QDialog> guard(dialog);
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  name->setFocus();
  // Several names go in the box each in double quotes, the form Qt's file dialog reads as a list.
  name->setText(QStringLiteral("\"a.svg\" \"b.htm\""));
  auto* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
  ASSERT_TRUE(QTest::qWaitFor([&] { return open->isEnabled(); }));
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(Deleted(guard));
  ASSERT_EQ(answers.size(), 1u);
  std::vector<std::string> chosen = answers[0];
  // Only which files come back is checked, not their order, so the paths are sorted first.
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, (std::vector<std::string>{first, second}));
}

TEST_F(RealDialogs, OpenFileCancelledGivesNothing) {
  test::TempFolder folder;
  const std::string page = folder.Write("page.htm", "<html></html>");
  std::vector<std::vector<std::string>> answers;
  dialogs.OpenFile(&owner, {"Choose sound files...", "MP3 (*.mp3)", page},
                   [&](std::vector<std::string> paths) { answers.push_back(std::move(paths)); });

  QFileDialog* dialog = ShownDialog<QFileDialog>();
  ASSERT_NE(dialog, nullptr);
  QPointer<QDialog> guard(dialog);
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(Deleted(guard));
  // Escape gives exactly one answer, an empty list of paths.
  EXPECT_EQ(answers, std::vector<std::vector<std::string>>{{}});
}

TEST_F(RealDialogs, ColorStartsAtTheColourAndGivesTheChoiceRedInTheLowByte) {
  struct Row {
    const char* name;
    bool accept;
    std::optional<std::uint32_t> answer;
  };
  const Row rows[] = {
      {"accepted", true, 0x1e140au},  // blue 30, green 20, red 10
      {"cancelled", false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::optional<std::uint32_t>> answers;
    dialogs.ChooseColor(&owner, "Choose background color...", 0x336699u,
                        [&](std::optional<std::uint32_t> color) { answers.push_back(color); });

    QColorDialog* dialog = ShownDialog<QColorDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Choose background color...");
    EXPECT_EQ(dialog->parentWidget(), &owner);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
    // 0x336699 as the starting colour shows as red 0x99, green 0x66, blue 0x33.
    EXPECT_EQ(dialog->currentColor(), QColor(0x99, 0x66, 0x33));

    QPointer<QDialog> guard(dialog);
    dialog->setCurrentColor(QColor(10, 20, 30));
    if (row.accept) {
      // Accepting returns whatever colour is current, here the one just set.
      dialog->accept();
    } else {
      QTest::keyClick(dialog, Qt::Key_Escape);
    }
    ASSERT_TRUE(Deleted(guard));
    EXPECT_EQ(answers, std::vector<std::optional<std::uint32_t>>{row.answer});
  }
}

// Given a null owner, each kind of dialog opens with no parent and blocks the whole application;
// Escape then gives each its cancel answer.
TEST_F(RealDialogs, WithoutAnOwnerEachDialogHoldsTheWholeProgram) {
  std::vector<std::string> answers;
  const std::function<void()> opens[] = {
      [&] {
        dialogs.Message(nullptr,
                        {"Connect to the Internet and click ok!", "Check for update!",
                         MessageButtons::OkCancel},
                        [&](MessageAnswer answer) {
                          // Anything but Cancel is recorded as "?" so a wrong answer shows in the
                          // final comparison.
                          answers.push_back(answer == MessageAnswer::Cancel ? "Cancel" : "?");
                        });
      },
      [&] {
        // An empty request: no title, filter or start name.
        dialogs.OpenFile(nullptr, {}, [&](std::vector<std::string> paths) {
          answers.push_back(paths.empty() ? "none" : paths.front());
        });
      },
      [&] {
        dialogs.ChooseColor(nullptr, "", 0, [&](std::optional<std::uint32_t> color) {
          answers.push_back(color ? std::to_string(*color) : "none");
        });
      },
  };
  for (const auto& open : opens) {
    open();
    // Asking for QDialog finds any of the three, as message, file and colour dialogs all derive
    // from it.
    QDialog* dialog = ShownDialog<QDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    QPointer<QDialog> guard(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(Deleted(guard));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"Cancel", "none", "none"}));
}

// The folder browser belongs to no window and holds none: the windows behind it stay
// usable while it is open.
TEST_F(RealDialogs, FolderBrowserGivesTheFolderChosenAndBlocksNothing) {
  test::TempFolder folder;
  const std::string site = folder.path() + "/Web site ä";
  ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(site.c_str())));
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "chosen" : "cancelled");
    std::vector<std::optional<std::string>> answers;
    dialogs.ChooseFolder([&](std::optional<std::string> path) { answers.push_back(path); });
    QFileDialog* dialog = nullptr;
    // The browser is not modal, so ShownDialog cannot find it; the top-level windows are searched
    // for a visible file dialog instead.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<QFileDialog*>(window); browser && browser->isVisible()) {
          dialog = browser;
        }
      }
      return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    // No modal widget is active while the browser is open, so other windows still take input.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    QPointer<QDialog> guard(dialog);
    if (accept) {
      // The folder is chosen by opening its parent and selecting the subfolder by its full path.
      dialog->setDirectory(QString::fromUtf8(folder.path().c_str()));
      dialog->selectFile(QString::fromUtf8(site.c_str()));
      // accept is protected in QFileDialog, so it is invoked by name through the meta-object.
      QMetaObject::invokeMethod(dialog, "accept");
    } else {
      QTest::keyClick(dialog, Qt::Key_Escape);
    }
    ASSERT_TRUE(Deleted(guard));
    const std::optional<std::string> expected =
        accept ? std::optional<std::string>(site) : std::nullopt;
    EXPECT_EQ(answers, std::vector<std::optional<std::string>>{expected});
  }
}

TEST(ShellOpenUrl, AddressesStayAddressesAndEverythingElseIsALocalFile) {
  struct Row {
    const char* target;
    const char* scheme;  // empty for a local file
  };
  // A colon alone does not make an address: the path with a colon in its name starts with "/" and
  // stays a local file.
  const Row rows[] = {
      {"http://www.example.com/", "http"},
      {"https://www.example.com/update.htm?ver=50", "https"},
      {"mailto:someone@example.com", "mailto"},
      {"/home/user/Seiten/straße 1.htm", ""},
      {"/home/user/odd:name.htm", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target);
    const QUrl url = ShellOpenUrl(row.target);
    // An empty scheme in the table means the result must be a file URL.
    EXPECT_EQ(url.scheme(), std::string(row.scheme).empty() ? "file" : row.scheme);
    if (std::string(row.scheme).empty()) {
      // Local files must give back the same path, spaces and non-ASCII letters included.
      EXPECT_EQ(url.toLocalFile(), QString::fromUtf8(row.target));
    } else {
      EXPECT_EQ(url.toString(), QString::fromUtf8(row.target));
    }
  }
}

}  // namespace
}  // namespace pgw
