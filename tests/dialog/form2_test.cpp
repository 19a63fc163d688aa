// The settings window in this process, without a display: loading the controls, the
// menu, the checks on the way out, the entry list, and saving and previewing through the
// settings file. The desktop's dialogs, the shell and the player are stand-ins that the
// tests answer.
#include "saver/dialog/form2.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QScrollBar>
#include <QTest>
#include <functional>
#include <optional>

#include "saver/settings/load_settings.h"
#include "saver/settings/password.h"
#include "tests/support/fake_player.h"
#include "tests/support/find_control.h"
#include "tests/support/qt_app.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

using test::Find;

class RecordingShell : public ShellOpen {
 public:
  void Open(const std::string& target) override { opened.push_back(target); }
  std::vector<std::string> opened;
};

class SettingsWindow : public testing::Test {
 protected:
  SettingsWindow() {
    test::App();
    settings.SettingsPath = folder.File("pgwh.ini");
  }

  Form2& Open(RunMode mode = RunMode::Configure) {
    form.emplace(settings, mode, folder.path(),
                 SettingsWindowPlatform{dialogs, shell, player, [this] { ++showsStarted; },
                                        [this] { ++programEnds; },
                                        [this](bool protection, std::string& error) {
                                          screenLocks.push_back(protection);
                                          error = screenLockError;
                                          return screenLockError.empty();
                                        },
                                        [this](std::function<void(bool)> answer) {
                                          ++desktopSaverAsked;
                                          answer(desktopSaverRunsPagewheel);
                                        }});
    form->show();
    return *form;
  }

  // Opens the window on a settings file of one entry and these [Display] lines, saves at
  // once, and gives the text saved.
  std::string SavedAfterOpening(const std::string& display) {
    folder.Write("pgwh.ini", std::string("[Pages]\r\nPage0=/home/me/a.htm\r\n[Display]\r\n")
                                 .append(display)
                                 .append("\r\n"));
    settings = SaverSettings{};
    settings.SettingsPath = folder.File("pgwh.ini");
    LoadSettings(settings);
    Open();
    form->MenuItemClick(3, 1);
    return folder.Read("pgwh.ini");
  }

  // The page of the window that the user sees.
  QWidget* VisiblePage() {
    QWidget* seen = nullptr;
    for (QWidget* page :
         std::initializer_list<QWidget*>{form->Frame1, form->Frame4, form->Frame2, form->Frame12,
                                         form->Frame14, form->Frame8, form->Frame9}) {
      if (page->isVisible()) {
        EXPECT_EQ(seen, nullptr) << "two pages show at once";
        seen = page;
      }
    }
    return seen;
  }

  void AddEntries(std::initializer_list<const char*> entries) {
    for (const char* entry : entries) form->Frame1->AddEntry(entry);
  }

  test::TempFolder folder;
  SaverSettings settings;
  test::ScriptedDialogs dialogs;
  RecordingShell shell;
  test::FakePlayer player;
  int showsStarted = 0;
  int programEnds = 0;
  std::vector<bool> screenLocks;  // what the screen saver's lock was told to follow
  std::string screenLockError;    // why it could not, when it could not
  bool desktopSaverRunsPagewheel = false;
  int desktopSaverAsked = 0;
  std::optional<Form2> form;
};

TEST_F(SettingsWindow, OpensCentredOnTheDisplayOptionsWithItsCaption) {
  Open();
  EXPECT_EQ(form->windowTitle(), "Pagewheel settings...");
  EXPECT_EQ(form->size(), QSize(644, 484));
  EXPECT_EQ(VisiblePage(), form->Frame2);
  EXPECT_EQ(form->Frame2->geometry(), QRect(136, 72, 505, 401));
  EXPECT_EQ(form->Command17->accessibleName(), "Preview");
}

// Each menu item shows its page alone; Help opens the help file and leaves the page.
TEST_F(SettingsWindow, MenuShowsEachPage) {
  Open();
  const std::pair<std::pair<int, int>, QWidget*> pages[] = {
      {{1, 1}, form->Frame1},  {{1, 2}, form->Frame4},  {{1, 3}, form->Frame2},
      {{1, 4}, form->Frame12}, {{1, 5}, form->Frame14}, {{1, 6}, form->Frame8},
      {{2, 2}, form->Frame9},
  };
  for (const auto& [item, page] : pages) {
    form->MenuItemClick(item.first, item.second);
    EXPECT_EQ(VisiblePage(), page) << item.first << "/" << item.second;
  }
  form->MenuItemClick(2, 1);
  EXPECT_EQ(VisiblePage(), form->Frame9);
  EXPECT_EQ(shell.opened, std::vector<std::string>{folder.File("help.html")});
  EXPECT_TRUE(form->isVisible());
}

TEST_F(SettingsWindow, LoadsTheControlsFromTheSettings) {
  settings.Pages[0] = "/home/me/a.htm";
  settings.Pages[2] = "http://www.example.org/";  // an empty entry between is passed over
  settings.WorkOffline = true;
  settings.MusicEnabled = true;
  settings.MusicFile = "/home/me/song.mp3";
  settings.MusicRepeat = 3;
  settings.MusicVolume = 2000;
  settings.WithholdSeconds = "12";
  settings.RandomOrder = true;
  settings.DisplaySize = "1024x768";
  settings.HideMouse = true;
  settings.Exit = ExitMode::ByBar;
  settings.HideScrollBars = true;
  settings.Monitors = MonitorMode::One;
  settings.ClockEnabled = true;
  settings.ClockPosition = 3;
  settings.ClockSizeIndex = 4;
  settings.ClockBackColor = 255;
  settings.ClockForeColor = 65280;
  settings.ClockType = 3;
  settings.PasswordProtection = true;
  settings.Password = "secret";
  settings.EffectCode = 14;
  Open();
  EXPECT_EQ(form->Frame1->Entries(),
            (std::vector<std::string>{"/home/me/a.htm", "http://www.example.org/"}));
  EXPECT_TRUE(Find<QCheckBox>(*form->Frame1, "Check4")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(*form->Frame4, "Check1")->isChecked());
  EXPECT_EQ(Find<QLabel>(*form->Frame4, "Label2")->text(), "/home/me/song.mp3");
  EXPECT_EQ(form->state.TestSoundFile, "/home/me/song.mp3");
  EXPECT_EQ(Find<QScrollBar>(*form->Frame4, "slider22")->value(), 3);
  EXPECT_EQ(form->state.DialogRepeat, "3");
  EXPECT_EQ(Find<QScrollBar>(*form->Frame4, "slider33")->value(), 2000);
  EXPECT_EQ(player.calls.back(), "Volume -1500");
  EXPECT_EQ(Find<QScrollBar>(*form->Frame2, "slider11")->value(), 12);
  EXPECT_EQ(Find<QLabel>(*form->Frame2, "Label1")->text(), "Page withhold time(sec): 12");
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame2, "Option2")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame2, "Option4")->isChecked());
  EXPECT_EQ(Find<QComboBox>(*form->Frame2, "Combo1")->currentText(), "1024x768");
  EXPECT_TRUE(Find<QCheckBox>(*form->Frame2, "Check2")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame2, "Option6")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(*form->Frame2, "Check3")->isChecked());
  EXPECT_EQ(Find<QComboBox>(*form->Frame2, "Combo2")->currentIndex(), 2);
  EXPECT_TRUE(Find<QCheckBox>(*form->Frame12, "Check5")->isChecked());
  EXPECT_EQ(Find<QComboBox>(*form->Frame12, "Combo2")->currentIndex(), 3);
  EXPECT_EQ(Find<QComboBox>(*form->Frame12, "Combo3")->currentIndex(), 4);
  EXPECT_EQ(Find<QLabel>(*form->Frame12, "Label27")->palette().color(QPalette::Window),
            QColor(255, 0, 0));
  EXPECT_EQ(Find<QLabel>(*form->Frame12, "Label27")->palette().color(QPalette::WindowText),
            QColor(0, 255, 0));
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame12, "Option25")->isChecked());
  // A stored password comes locked.
  EXPECT_EQ(Find<QLineEdit>(*form->Frame14, "Text4")->text(), "secret");
  EXPECT_EQ(Find<QLineEdit>(*form->Frame14, "Text5")->text(), "secret");
  EXPECT_TRUE(Find<QCheckBox>(*form->Frame14, "Check6")->isChecked());
  EXPECT_FALSE(Find<QLineEdit>(*form->Frame14, "Text4")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(*form->Frame14, "Check6")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame8, "Option14")->isChecked());
}

// Values the controls cannot take leave them as laid out; the label still tells the
// stored withhold time.
TEST_F(SettingsWindow, LoadLeavesControlsAsLaidOutForValuesTheyCannotTake) {
  settings.Pages[0] = "/home/me/a.htm";
  settings.WithholdSeconds = "90";
  settings.MusicVolume = 100000;
  settings.ClockEnabled = true;
  settings.ClockPosition = 7;
  settings.ClockSizeIndex = -1;
  settings.ClockType = 7;
  settings.EffectCode = 23;
  Open();
  EXPECT_EQ(Find<QScrollBar>(*form->Frame2, "slider11")->value(), 1);
  EXPECT_EQ(Find<QLabel>(*form->Frame2, "Label1")->text(), "Page withhold time(sec): 90");
  EXPECT_EQ(form->ReadSettingsForm().withholdSeconds, "90");
  EXPECT_EQ(Find<QScrollBar>(*form->Frame4, "slider22")->value(), 1);
  EXPECT_EQ(form->state.DialogRepeat, "");
  EXPECT_EQ(Find<QScrollBar>(*form->Frame4, "slider33")->value(), 600);
  EXPECT_EQ(Find<QComboBox>(*form->Frame12, "Combo2")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>(*form->Frame12, "Combo3")->currentIndex(), -1);
  // An unknown format shows hh:mm.
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame12, "Option24")->isChecked());
  EXPECT_FALSE(form->ReadSettingsForm().effectCode.has_value());
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame2, "Option5")->isChecked());
}

TEST_F(SettingsWindow, EmptyBackgroundColourBecomesWhiteWithItsPage) {
  folder.Write("empty.htm", "left over\r\nfrom before\r\n");
  Open();
  EXPECT_EQ(form->ReadSettingsForm().backColor, "16777215");
  EXPECT_EQ(Find<QFrame>(*form->Frame2, "Frame6")->palette().color(QPalette::Window),
            QColor(Qt::white));
  EXPECT_EQ(folder.Read("empty.htm"),
            "<html><head></head><body bgcolor='#FFFFFF'></body></html>\r\n");
}

TEST_F(SettingsWindow, FirstRunStartsWithAnEmptyList) {
  settings.Pages[0] = "/samples/1.htm";
  settings.Pages[1] = "/samples/2.htm";
  Open(RunMode::First);
  EXPECT_EQ(Find<QListWidget>(*form->Frame1, "List1")->count(), 0);
}

// Both ways out ask first when the list is empty: Yes shows the list to fill, No goes
// on. The other checks are not made for an empty list.
TEST_F(SettingsWindow, EmptyListIsQuestionedOnTheWayOut) {
  for (int item : {1, 2}) {
    for (MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
      test::TempFolder place;
      settings.SettingsPath = place.File("pgwh.ini");
      dialogs.messages.clear();
      programEnds = 0;
      Open();
      Find<QCheckBox>(*form->Frame14, "Check6")->setChecked(true);
      Find<QLineEdit>(*form->Frame14, "Text4")->setText("one");
      Find<QLineEdit>(*form->Frame14, "Text5")->setText("two");
      form->MenuItemClick(3, item);
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text,
                "You should choose Web address, HTML or picture files that program will show "
                "when starts. Do you want to do that?");
      EXPECT_EQ(dialogs.messages[0].title, "Error...");
      EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
      EXPECT_FALSE(dialogs.messages[0].errorIcon) << "a question, not an error";
      dialogs.Answer(answer);
      const bool saved = std::filesystem::exists(settings.SettingsPath);
      if (answer == MessageAnswer::Yes) {
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(VisiblePage(), form->Frame1);
        EXPECT_FALSE(saved);
        EXPECT_EQ(programEnds, 0);
      } else {
        EXPECT_FALSE(form->isVisible()) << "the window should have closed";
        EXPECT_EQ(programEnds, 1);
        EXPECT_EQ(saved, item == 1) << "only Save changes writes";
      }
      EXPECT_EQ(dialogs.messages.size(), 1u) << "no other check is made";
    }
  }
}

// With entries in the list, differing passwords are caught first, then a missing window
// size; each leaves the window open on the page to put right.
TEST_F(SettingsWindow, ChecksOnTheWayOutInTheirOrder) {
  for (int item : {1, 2}) {
    dialogs.messages.clear();
    Open();
    AddEntries({"/home/me/a.htm"});
    Find<QCheckBox>(*form->Frame14, "Check6")->setChecked(true);
    Find<QLineEdit>(*form->Frame14, "Text4")->setText("one");
    Find<QLineEdit>(*form->Frame14, "Text5")->setText("two");
    Find<QRadioButton>(*form->Frame2, "Option4")->setChecked(true);
    Find<QComboBox>(*form->Frame2, "Combo1")->setEditText("");
    form->MenuItemClick(1, 1);

    form->MenuItemClick(3, item);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Your passwords do not match!");
    EXPECT_EQ(dialogs.messages[0].title, "Error...");
    dialogs.Answer(MessageAnswer::Ok);
    EXPECT_EQ(VisiblePage(), form->Frame14);
    EXPECT_TRUE(form->isVisible());

    Find<QLineEdit>(*form->Frame14, "Text5")->setText("one");
    form->MenuItemClick(3, item);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Please select screen size!");
    dialogs.Answer(MessageAnswer::Ok);
    EXPECT_EQ(VisiblePage(), form->Frame2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(std::filesystem::exists(settings.SettingsPath));
  }
  EXPECT_EQ(programEnds, 0);
}

TEST_F(SettingsWindow, DiscardAndTheCloseBoxWriteNothing) {
  Open();
  AddEntries({"/home/me/a.htm"});
  Find<QScrollBar>(*form->Frame2, "slider11")->setValue(30);
  form->MenuItemClick(3, 2);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(programEnds, 1);
  Open();
  Find<QScrollBar>(*form->Frame2, "slider11")->setValue(20);
  form->close();
  EXPECT_FALSE(std::filesystem::exists(settings.SettingsPath));
}

// "Import tool" opens one import tool, whichever way the settings window then goes.
TEST_F(SettingsWindow, ImportToolOpensOnceAndClosesWithTheWindow) {
  for (const char* way : {"close box", "Discard changes", "Save changes", "Preview"}) {
    SCOPED_TRACE(way);
    Open();
    AddEntries({"/home/me/a.htm"});
    form->MenuItemClick(1, 1);
    Find<QPushButton>(*form->Frame1, "Command9")->click();
    Find<QPushButton>(*form->Frame1, "Command9")->click();
    ASSERT_NE(form->ImportTool, nullptr);
    EXPECT_TRUE(form->ImportTool->isVisible());
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](QWidget* child) {
                              return child->isWindow() && child->windowTitle() == "Import tool";
                            }),
              1);
    const QPointer<Form3> tool = form->ImportTool;
    if (way == std::string("close box")) {
      form->close();
    } else if (way == std::string("Discard changes")) {
      form->MenuItemClick(3, 2);
    } else if (way == std::string("Save changes")) {
      form->MenuItemClick(3, 1);
    } else {
      form->Command17->click();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return tool.isNull(); })) << "the import tool stayed";
  }
}

// The folder chosen in one import tool is where the next one's "Select folder" comes back
// to when it is cancelled: the settings window keeps it.
TEST_F(SettingsWindow, ImportToolOpenedAgainKeepsTheFolderChosenBefore) {
  Open();
  Find<QPushButton>(*form->Frame1, "Command9")->click();
  dialogs.nextFolder = folder.path();
  form->ImportTool->Command1->click();
  form->ImportTool->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->ImportTool.isNull(); }));
  Find<QPushButton>(*form->Frame1, "Command9")->click();
  ASSERT_NE(form->ImportTool, nullptr);
  dialogs.nextFolder.reset();
  form->ImportTool->Command1->click();
  EXPECT_EQ(form->ImportTool->Text1->text().toStdString(), folder.path());
}

TEST_F(SettingsWindow, AddFileTakesTheChosenFileAndNothingOnCancel) {
  Open();
  dialogs.nextFile = "/home/me/my pages/k\xc3\xb6ln.htm";
  Find<QPushButton>(*form->Frame1, "Command1")->click();
  Find<QPushButton>(*form->Frame1, "Command1")->click();  // the same file twice gives two entries
  dialogs.nextFile.reset();
  Find<QPushButton>(*form->Frame1, "Command1")->click();
  EXPECT_EQ(form->Frame1->Entries(),
            (std::vector<std::string>{"/home/me/my pages/k\xc3\xb6ln.htm",
                                      "/home/me/my pages/k\xc3\xb6ln.htm"}));
  ASSERT_EQ(dialogs.files.size(), 3u);
  EXPECT_EQ(dialogs.files[0].title, "Choose HTM or picture files...");
  // Every kind of file the show shows, together first, each label naming its patterns once.
  EXPECT_EQ(dialogs.files[0].filter,
            "All pictures and pages (*.htm *.html *.svg *.jpg *.jpeg *.png *.gif *.webp *.bmp);;"
            "HTM, HTML (*.htm *.html);;SVG (*.svg);;JPEG (*.jpg *.jpeg);;PNG (*.png);;"
            "GIF (*.gif);;WebP (*.webp);;BMP (*.bmp);;All files (*)");
  EXPECT_TRUE(dialogs.files[0].several);
  // The dialog opens with the name last chosen.
  EXPECT_EQ(dialogs.files[1].startName, "/home/me/my pages/k\xc3\xb6ln.htm");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SettingsWindow, AddressPanelKeysAndPrefill) {
  Open();
  form->MenuItemClick(1, 1);
  FilesPage& page = *form->Frame1;
  Find<QPushButton>(page, "Command18")->click();
  EXPECT_TRUE(Find<QFrame>(page, "Frame11")->isVisible());
  EXPECT_EQ(Find<QLineEdit>(page, "Text3")->text(), "http://www.");
  EXPECT_EQ(form->focusWidget(), Find<QLineEdit>(page, "Text3"));
  QTest::keyClick(Find<QLineEdit>(page, "Text3"), Qt::Key_Return);  // the bare prefill is not taken
  EXPECT_TRUE(Find<QFrame>(page, "Frame11")->isVisible());
  Find<QLineEdit>(page, "Text3")->setText("");
  Find<QPushButton>(page, "Command19")->click();  // nor is an empty text
  EXPECT_TRUE(Find<QFrame>(page, "Frame11")->isVisible());
  Find<QLineEdit>(page, "Text3")->setText("www.example.org/a page");
  QTest::keyClick(Find<QLineEdit>(page, "Text3"), Qt::Key_Escape);
  EXPECT_FALSE(Find<QFrame>(page, "Frame11")->isVisible());
  EXPECT_EQ(Find<QLineEdit>(page, "Text3")->text(), "www.example.org/a page")
      << "Esc keeps the text";
  Find<QPushButton>(page, "Command18")->click();
  QTest::keyClicks(Find<QLineEdit>(page, "Text3"), "example.org");
  QTest::keyClick(Find<QLineEdit>(page, "Text3"), Qt::Key_Enter);
  EXPECT_FALSE(Find<QFrame>(page, "Frame11")->isVisible());
  EXPECT_EQ(page.Entries(), std::vector<std::string>{"http://www.example.org"});
}

TEST_F(SettingsWindow, RemoveOneAndRemoveAll) {
  settings.Pages[0] = "a";
  settings.Pages[1] = "b";
  settings.Pages[2] = "c";
  settings.Pages[3] = "left behind";
  Open();
  FilesPage& page = *form->Frame1;
  Find<QListWidget>(page, "List1")->clearSelection();
  Find<QPushButton>(page, "Command2")->click();  // nothing selected: nothing removed
  EXPECT_EQ(Find<QListWidget>(page, "List1")->count(), 4);
  Find<QListWidget>(page, "List1")->setCurrentRow(1);
  Find<QPushButton>(page, "Command2")->click();
  EXPECT_EQ(page.Entries(), (std::vector<std::string>{"a", "c", "left behind"}));
  EXPECT_EQ(settings.Pages[1], "b") << "removing one leaves the record";
  Find<QPushButton>(page, "Command3")->click();
  EXPECT_EQ(Find<QListWidget>(page, "List1")->count(), 0);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(settings.Pages[static_cast<std::size_t>(i)], "") << i;
}

// Names holding a line break, as "Add file...", "Add Url..." and "Find file" may get them
// (file names may hold any byte but "/"), and as the message shows them.
struct NameWithLineBreak {
  const char* name;
  std::string bytes;
  std::string shown;
};
const NameWithLineBreak kNamesWithLineBreaks[] = {
    {"CR that writes a section", "/home/me/zz\r[Display]\rIzlaz=1\rpwn.htm",
     "/home/me/zz\\r[Display]\\rIzlaz=1\\rpwn.htm"},
    {"LF at the start", "\n/home/me/a.htm", "\\n/home/me/a.htm"},
    {"CRLF at the end", "http://www.example.org/\r\n", "http://www.example.org/\\r\\n"},
};

std::string LeftOutMessage(const std::string& shown) {
  return "This name is left out: it holds a line break, which the settings file cannot keep "
         "(line breaks are shown as \\r and \\n):\n\n" +
         shown;
}

// "Add file..." and "Add Url..." take no name holding a line break: the user is told
// which, the list stays as it was, and a typed address stays in its box to be put right.
TEST_F(SettingsWindow, AddFileAndAddUrlRefuseANameHoldingALineBreak) {
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  form->MenuItemClick(1, 1);
  FilesPage& page = *form->Frame1;
  for (const NameWithLineBreak& row : kNamesWithLineBreaks) {
    SCOPED_TRACE(row.name);
    dialogs.messages.clear();
    dialogs.nextFile = row.bytes;
    Find<QPushButton>(page, "Command1")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u) << "Add file...";
    EXPECT_EQ(dialogs.messages[0].text, LeftOutMessage(row.shown));
    EXPECT_EQ(dialogs.messages[0].title, "Error...");

    Find<QPushButton>(page, "Command18")->click();
    Find<QLineEdit>(page, "Text3")->setText(QString::fromStdString(row.bytes));
    Find<QPushButton>(page, "Command19")->click();
    ASSERT_EQ(dialogs.messages.size(), 2u) << "Add Url...";
    EXPECT_EQ(dialogs.messages[1].text, LeftOutMessage(row.shown));
    EXPECT_TRUE(Find<QFrame>(page, "Frame11")->isVisible());
    EXPECT_EQ(Find<QLineEdit>(page, "Text3")->text().toStdString(), row.bytes);
    QTest::keyClick(Find<QLineEdit>(page, "Text3"), Qt::Key_Escape);
    EXPECT_EQ(page.Entries(), std::vector<std::string>{"/home/me/a.htm"});
  }
  // The list still takes what it keeps, and saves it.
  dialogs.nextFile = "/home/me/b.htm";
  Find<QPushButton>(page, "Command1")->click();
  form->MenuItemClick(3, 1);
  EXPECT_NE(folder.Read("pgwh.ini").find("\r\nPage0=/home/me/a.htm\r\nPage1=/home/me/b.htm\r\n"),
            std::string::npos);
}

// Several files chosen at once are added in their order up to the list's 1501 entries;
// those left over, and a name holding a line break, are told once each, by name.
TEST_F(SettingsWindow, AddFileTakesSeveralFilesUpToAFullList) {
  for (int i = 0; i < 1498; ++i)
    settings.Pages[static_cast<std::size_t>(i)] = "/p/" + std::to_string(i);
  Open();
  FilesPage& page = *form->Frame1;
  dialogs.nextFiles = {"/new/a.svg",  "/new/b\nc.htm", "/new/d.webp",
                       "/new/e.jpeg", "/new/f.png",    "/new/g.gif"};
  Find<QPushButton>(page, "Command1")->click();
  const std::vector<std::string> entries = page.Entries();
  ASSERT_EQ(entries.size(), 1501u);
  EXPECT_EQ(std::vector<std::string>(entries.end() - 3, entries.end()),
            (std::vector<std::string>{"/new/a.svg", "/new/d.webp", "/new/e.jpeg"}));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, LeftOutMessage("/new/b\\nc.htm"));
  EXPECT_EQ(dialogs.messages[1].text,
            "The list holds 1501 entries, as many as the settings file keeps. These files are "
            "left out:\n\n/new/f.png\n/new/g.gif");
  EXPECT_EQ(dialogs.messages[1].title, "Error...");
}

// "Find file" takes no sound file whose name holds a line break: the user is told, and the
// file shown, its tick and the file Test plays stay as they were.
TEST_F(SettingsWindow, FindFileRefusesASoundFileNameHoldingALineBreak) {
  const std::string song = folder.Write("song.wav", "RIFF");
  settings.Pages[0] = "/home/me/a.htm";
  settings.MusicFile = song;
  Open();
  SoundPage& page = *form->Frame4;
  for (const NameWithLineBreak& row : kNamesWithLineBreaks) {
    SCOPED_TRACE(row.name);
    dialogs.messages.clear();
    dialogs.nextFile = row.bytes;
    Find<QPushButton>(page, "Command4")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, LeftOutMessage(row.shown));
    EXPECT_EQ(dialogs.messages[0].title, "Error...");
    EXPECT_EQ(Find<QLabel>(page, "Label2")->text().toStdString(), song);
    EXPECT_FALSE(Find<QCheckBox>(page, "Check1")->isChecked());
    EXPECT_EQ(form->state.TestSoundFile, song);
  }
}

// Whatever a control hands the writer, a value holding a line break is not written: the
// user is told which, the old file stays as it was, and the window stays open with its list,
// by Save and by Preview alike.
TEST_F(SettingsWindow, SaveRefusesAValueHoldingALineBreakAndLosesNothing) {
  const std::string old = "[Pages]\r\nPage0=/home/me/a.htm\r\n[Display]\r\nProtection=true\r\n";
  const struct {
    const char* name;
    std::function<void(Form2&)> enter;
    const char* refusal;
  } rows[] = {
      {"window size typed with a line break",
       [](Form2& f) {
         Find<QRadioButton>(*f.Frame2, "Option4")->click();
         Find<QComboBox>(*f.Frame2, "Combo1")->setEditText("800x600\r\n[Display]");
       },
       "The value of Displaysize in [Display] holds a line break, which the settings file "
       "cannot keep."},
      {"sound file shown with a line break",
       [](Form2& f) {
         Find<QCheckBox>(*f.Frame4, "Check1")->setChecked(true);
         Find<QLabel>(*f.Frame4, "Label2")->setText("/home/me/song.mp3\n[Display]");
       },
       "The value of File in [Muzika] holds a line break, which the settings file cannot "
       "keep."},
  };
  for (const auto& row : rows) {
    for (bool preview : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (preview ? ", Preview" : ", Save"));
      folder.Write("pgwh.ini", old);
      settings = SaverSettings{};
      settings.SettingsPath = folder.File("pgwh.ini");
      LoadSettings(settings);
      dialogs.messages.clear();
      Open();
      row.enter(*form);
      if (preview) {
        form->Command17->click();
      } else {
        form->MenuItemClick(3, 1);
      }
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text,
                std::string("The settings could not be saved, and nothing was changed:\n\n") +
                    row.refusal);
      EXPECT_EQ(dialogs.messages[0].title, "Error...");
      EXPECT_EQ(folder.Read("pgwh.ini"), old);
      EXPECT_TRUE(form->isVisible());
      EXPECT_FALSE(form->state.SaveOnly);
      EXPECT_EQ(form->Frame1->Entries(), std::vector<std::string>{"/home/me/a.htm"});
      EXPECT_EQ(showsStarted, 0);
      EXPECT_EQ(programEnds, 0);
    }
  }
}

// The settings file keeps 1501 entries: the list takes no more, and says why.
TEST_F(SettingsWindow, FullListRefusesAnotherEntry) {
  for (std::size_t i = 0; i < kPageSlots; ++i) settings.Pages[i] = "/p/" + std::to_string(i);
  Open();
  ASSERT_EQ(Find<QListWidget>(*form->Frame1, "List1")->count(), kPageSlots);
  form->MenuItemClick(1, 1);
  dialogs.nextFile = "/p/one more.htm";
  Find<QPushButton>(*form->Frame1, "Command1")->click();
  EXPECT_EQ(Find<QListWidget>(*form->Frame1, "List1")->count(), kPageSlots);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("1501"), std::string::npos);
  Find<QPushButton>(*form->Frame1, "Command18")->click();
  Find<QLineEdit>(*form->Frame1, "Text3")->setText("http://www.example.org/");
  Find<QPushButton>(*form->Frame1, "Command19")->click();
  EXPECT_EQ(Find<QListWidget>(*form->Frame1, "List1")->count(), kPageSlots);
  EXPECT_TRUE(Find<QFrame>(*form->Frame1, "Frame11")->isVisible())
      << "the typed address stays to be kept";
}

// A save that changes the password protection makes the screen saver's own lock follow
// it; a save that leaves it as it was does not touch it. Where the lock cannot follow,
// the user is told and the window stays, the settings saved.
TEST_F(SettingsWindow, ScreenLockFollowsAChangedPasswordProtection) {
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  form->MenuItemClick(3, 1);  // saved as it was
  EXPECT_TRUE(screenLocks.empty());

  Open();
  Find<QCheckBox>(*form->Frame14, "Check6")->setChecked(true);
  Find<QLineEdit>(*form->Frame14, "Text4")->setText("pass word");
  Find<QLineEdit>(*form->Frame14, "Text5")->setText("pass word");
  form->MenuItemClick(3, 1);
  EXPECT_EQ(screenLocks, std::vector<bool>{true});
  EXPECT_TRUE(dialogs.messages.empty());

  screenLocks.clear();
  screenLockError = "/home/me/.xscreensaver: the file is read-only";
  settings.PasswordProtection = true;
  settings.Password = "pass word";
  Open();
  Find<QCheckBox>(*form->Frame14, "Check6")->setChecked(false);
  form->MenuItemClick(3, 1);
  EXPECT_EQ(screenLocks, std::vector<bool>{false});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "The settings are saved, but XScreenSaver's screen lock could not be changed to "
            "follow the password protection.\n\n/home/me/.xscreensaver: the file is read-only");
  EXPECT_TRUE(form->isVisible());
  SaverSettings saved;
  saved.SettingsPath = settings.SettingsPath;
  LoadSettings(saved);
  EXPECT_FALSE(saved.PasswordProtection);
}

// Under a desktop's screen saver the login password unlocks the screen: a save that turns
// the protection on, or changes its password, says so where such a saver runs Pagewheel,
// and the program ends once the user has read it. Other saves ask nothing.
TEST_F(SettingsWindow, ANewPasswordUnderADesktopSaverIsToldTheLoginPasswordUnlocks) {
  struct Row {
    const char* name;
    bool wasProtected;
    const char* password;
    bool saverRuns;
    bool told;
  };
  const Row rows[] = {
      {"turned on, a saver runs Pagewheel", false, "pass word", true, true},
      {"password changed, a saver runs Pagewheel", true, "new word", true, true},
      {"turned on, no saver runs Pagewheel", false, "pass word", false, false},
      {"saved as it was", true, "pass word", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    settings = SaverSettings{};
    settings.SettingsPath = folder.File("pgwh.ini");
    settings.Pages[0] = "/home/me/a.htm";
    settings.PasswordProtection = row.wasProtected;
    settings.Password = row.wasProtected ? "pass word" : "";
    dialogs.messages.clear();
    desktopSaverAsked = 0;
    programEnds = 0;
    desktopSaverRunsPagewheel = row.saverRuns;
    Open();
    Find<QCheckBox>(*form->Frame14, "Check6")->setChecked(true);
    Find<QLineEdit>(*form->Frame14, "Text4")->setText(row.password);
    Find<QLineEdit>(*form->Frame14, "Text5")->setText(row.password);
    form->MenuItemClick(3, 1);
    EXPECT_EQ(desktopSaverAsked, std::string(row.name) == "saved as it was" ? 0 : 1);
    if (row.told) {
      ASSERT_EQ(dialogs.messages.size(), 1u);
      EXPECT_EQ(dialogs.messages[0].text,
                "Under XScreenSaver (or MATE's saver) your login password unlocks the screen: "
                "run by the desktop's screen saver, Pagewheel never asks for its own password.");
      EXPECT_FALSE(dialogs.messages[0].errorIcon);
      EXPECT_EQ(programEnds, 0) << "the program ended before the user read it";
      dialogs.Answer(MessageAnswer::Ok);
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
    }
    EXPECT_EQ(programEnds, 1);
    SaverSettings saved;
    saved.SettingsPath = settings.SettingsPath;
    LoadSettings(saved);
    EXPECT_TRUE(saved.PasswordProtection);
    EXPECT_EQ(saved.Password, row.password);
  }
}

// Saving writes the controls' state whole, for the owner alone, and reads it back into
// the record; entries come back byte for byte.
TEST_F(SettingsWindow, SaveWritesTheFileAndReadsItBack) {
  const std::string longAddress = "http://www.example.org/?q=" + std::string(2000, 'x');
  const std::string latin1 = "/home/me/caf\xe9 page.htm";  // not UTF-8: kept as bytes
  settings.Pages[0] = "/home/me/my pages/k\xc3\xb6ln.htm";
  settings.Pages[1] = longAddress;
  settings.Pages[2] = latin1;
  settings.WithholdSeconds = "15";
  Open();
  Find<QCheckBox>(*form->Frame12, "Check5")->setChecked(true);  // the clock, with nothing chosen
  Find<QCheckBox>(*form->Frame14, "Check6")->setChecked(true);
  Find<QLineEdit>(*form->Frame14, "Text4")->setText("pass word");
  Find<QLineEdit>(*form->Frame14, "Text5")->setText("pass word");
  Find<QCheckBox>(*form->Frame4, "Check1")
      ->setChecked(true);  // music, the repeat count never moved
  form->MenuItemClick(3, 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(showsStarted, 0);
  EXPECT_EQ(programEnds, 1);

  struct stat info {};
  ASSERT_EQ(::stat(settings.SettingsPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string file = folder.Read("pgwh.ini");
  EXPECT_NE(file.find("Repeat=1\r\n"), std::string::npos) << file;
  EXPECT_EQ(form->state.DialogRepeat, "1");
  EXPECT_NE(file.find("Velicina sata=0\r\nPozicija sata=0\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Vrsta sata=1\r\n"), std::string::npos) << file;
  EXPECT_TRUE(Find<QRadioButton>(*form->Frame12, "Option23")->isChecked());
  EXPECT_EQ(Find<QComboBox>(*form->Frame12, "Combo2")->currentIndex(), 0);

  SaverSettings loaded;
  loaded.SettingsPath = settings.SettingsPath;
  LoadSettings(loaded);
  EXPECT_EQ(loaded.Pages[0], "/home/me/my pages/k\xc3\xb6ln.htm");
  EXPECT_EQ(loaded.Pages[1], longAddress);
  EXPECT_EQ(loaded.Pages[2], latin1);
  EXPECT_EQ(loaded.Pages[3], "");
  EXPECT_EQ(loaded.WithholdSeconds, "15");
  EXPECT_TRUE(loaded.PasswordProtection);
  EXPECT_EQ(loaded.Password, "pass word");
  EXPECT_EQ(settings.Password, "pass word") << "the record is read again";
  EXPECT_EQ(settings.ClockType, 1);
}

// "Save changes" and "Preview" write the same file; the preview then shows the list.
TEST_F(SettingsWindow, PreviewWritesWhatSaveWritesAndStartsTheShow) {
  std::string written[2];
  for (int preview : {0, 1}) {
    settings = SaverSettings{};
    settings.SettingsPath = folder.File("pgwh.ini");
    settings.Pages[0] = "a";
    settings.Pages[1] = "b";
    settings.Pages[2] = "c";
    settings.Pages[5] = "stale";
    Open();
    Find<QRadioButton>(*form->Frame8, "Option9")->setChecked(true);
    if (preview) {
      form->Command17->click();
    } else {
      form->MenuItemClick(3, 1);
    }
    written[preview] = folder.Read("pgwh.ini");
    EXPECT_FALSE(form->isVisible());
  }
  EXPECT_EQ(written[0], written[1]);
  EXPECT_EQ(showsStarted, 1);
  EXPECT_EQ(settings.Pages.Count(), 4) << "c, stale: the list holds four";
  EXPECT_EQ(settings.Pages[4], "") << "the entry after the list marks its end";
  EXPECT_EQ(settings.EffectCode, 9);
}

// A Test sound stops when the window closes, whichever way it goes: before, it played on
// into the preview.
TEST_F(SettingsWindow, TestSoundStopsWhenTheWindowCloses) {
  const std::string song = folder.Write("song.wav", "RIFF");
  settings.Pages[0] = "/home/me/a.htm";
  for (int way = 0; way < 3; ++way) {
    Open();
    SoundPage& page = *form->Frame4;
    dialogs.nextFile = song;
    Find<QPushButton>(page, "Command4")->click();
    Find<QPushButton>(page, "Command5")->click();
    ASSERT_EQ(player.calls.back(), "Play");
    switch (way) {
      case 0:
        form->Command17->click();  // Preview
        break;
      case 1:
        form->MenuItemClick(3, 2);  // Discard
        break;
      default:
        form->close();  // the close box
        break;
    }
    EXPECT_FALSE(form->isVisible()) << "way " << way;
    EXPECT_EQ(player.calls.back(), "Stop") << "way " << way;
  }
  EXPECT_EQ(showsStarted, 1);
}

// A file that cannot be written: the user is told which and why, the old file and the
// window stay as they were, and no preview starts.
TEST_F(SettingsWindow, FileThatCannotBeWrittenIsReportedAndNothingIsLost) {
  const std::string readOnly = folder.Write("pgwh.ini", "[Pages]\r\nPage0=old\r\n");
  ::chmod(readOnly.c_str(), 0444);
  folder.Write("a file", "kept");
  // Each path, and what the message names: the file, or the folder where that is the cause.
  const std::pair<std::string, std::string> paths[] = {
      {readOnly, readOnly + ": the file is read-only"},
      {folder.File("a file/pgwh.ini"), folder.File("a file") + ": Not a directory"}};
  for (const auto& [path, named] : paths) {
    for (bool preview : {false, true}) {
      dialogs.messages.clear();
      settings.SettingsPath = path;
      Open();
      AddEntries({"/home/me/new.htm"});
      if (preview) {
        form->Command17->click();
      } else {
        form->MenuItemClick(3, 1);
      }
      ASSERT_EQ(dialogs.messages.size(), 1u) << path;
      EXPECT_EQ(dialogs.messages[0].text,
                "The settings could not be saved, and nothing was changed:\n\n" + named);
      EXPECT_EQ(dialogs.messages[0].title, "Error...");
      EXPECT_TRUE(form->isVisible()) << path;
      EXPECT_EQ(form->Frame1->Entries(), std::vector<std::string>{"/home/me/new.htm"});
      EXPECT_FALSE(form->state.SaveOnly);
      EXPECT_EQ(showsStarted, 0);
      EXPECT_EQ(programEnds, 0);
    }
  }
  EXPECT_EQ(folder.Read("pgwh.ini"), "[Pages]\r\nPage0=old\r\n");
  EXPECT_EQ(folder.Read("a file"), "kept");
}

// A packaged install keeps each user's settings in their configuration folder: the first
// save makes the folders that are missing, for the user alone, and puts the settings file
// and the background page there.
TEST_F(SettingsWindow, FirstSaveMakesTheUsersOwnSettingsFolder) {
  const std::string home = folder.File("home");
  ASSERT_TRUE(std::filesystem::create_directory(home));
  settings.SettingsPath = home + "/.config/pagewheel/pgwh.ini";
  Open();
  AddEntries({"/home/me/new.htm"});
  form->MenuItemClick(3, 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(programEnds, 1);
  EXPECT_EQ(test::ModeOf(home + "/.config"), 0700u);
  EXPECT_EQ(test::ModeOf(home + "/.config/pagewheel"), 0700u);
  EXPECT_EQ(test::ModeOf(settings.SettingsPath), 0600u);
  EXPECT_NE(test::ReadFile(settings.SettingsPath).find("\r\nPage0=/home/me/new.htm\r\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(home + "/.config/pagewheel/empty.htm"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("empty.htm"))) << "nothing beside the programs";
}

// A hand-made file with entries Page0 to Page9999: the window says, when it opens, how
// many it cannot keep; a save keeps Page0 to Page1500 and leaves the rest out.
TEST_F(SettingsWindow, EntriesBeyondTheListAreToldBeforeASaveLeavesThemOut) {
  std::string text = "[Pages]\r\n";
  for (int i = 0; i < 10000; ++i)
    text += "Page" + std::to_string(i) + "=/p/" + std::to_string(i) + "\r\n";
  folder.Write("pgwh.ini", text);
  LoadSettings(settings);
  Open();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(
      dialogs.messages[0].text,
      "The settings file holds 8499 entries that the list cannot keep: it keeps 1501, one for "
      "each of the keys Page0 to Page1500. They are not shown, and saving leaves them out "
      "of the file; to keep them, close the window without saving.");
  EXPECT_EQ(dialogs.messages[0].title, "Pagewheel");
  EXPECT_EQ(Find<QListWidget>(*form->Frame1, "List1")->count(), kPageSlots);
  dialogs.Answer(MessageAnswer::Ok);
  form->MenuItemClick(3, 1);
  const std::string saved = folder.Read("pgwh.ini");
  EXPECT_NE(saved.find("\r\nPage1500=/p/1500\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("Page1501"), std::string::npos);
  // Saved as the list holds it, the file is opened again without a word.
  dialogs.messages.clear();
  LoadSettings(settings);
  Open();
  EXPECT_TRUE(dialogs.messages.empty());
}

// A section, keys and comments of the user's go through an unchanged save byte for byte
// in their places; the program's lines are written as the window holds them.
TEST_F(SettingsWindow, SaveKeepsTheUsersSectionsKeysAndComments) {
  const std::string old =
      "; Pagewheel, set up by hand\r\n"
      "[Pages]\r\nPage0=/home/me/a.htm\r\nWorkOffline=ne\r\n"
      "[Notes]\r\nowner=me\r\n; keep this\r\n"
      "[Display]\r\nWithold=10\r\nRandom=Ne\r\nDisplaysize=Full\r\nBackcolor=16777215\r\n"
      "Hidemouse=True\r\nIzlaz=1\r\nSakrijScrollBar=ne\r\nMonitors=each\r\nMyOwnKey=42\r\n";
  folder.Write("pgwh.ini", old);
  LoadSettings(settings);
  Open();
  form->MenuItemClick(3, 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(folder.Read("pgwh.ini"), old);
}

// A named pipe or a link to a device in the settings file's place is no file to save over:
// the window says so and stays open, and the pipe and the link stay as they were.
TEST_F(SettingsWindow, SpecialFileInTheSettingsFilesPlaceIsNotSavedOver) {
  const std::pair<const char*, std::function<int(const std::string&)>> rows[] = {
      {"named pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600); }},
      {"link to /dev/zero",
       [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()); }},
  };
  for (const auto& [name, make] : rows) {
    SCOPED_TRACE(name);
    test::TempFolder place;
    settings.SettingsPath = place.File("pgwh.ini");
    ASSERT_EQ(make(settings.SettingsPath), 0);
    const std::filesystem::file_status before =
        std::filesystem::symlink_status(settings.SettingsPath);
    dialogs.messages.clear();
    Open();
    AddEntries({"/home/me/new.htm"});
    form->MenuItemClick(3, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "The settings could not be saved, and nothing was changed:\n\n" +
                  settings.SettingsPath +
                  ": not a regular file (a folder, a device or a named pipe)");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(std::filesystem::symlink_status(settings.SettingsPath).type(), before.type());
  }
}

TEST_F(SettingsWindow, AboutLinksAndUpdateCheck) {
  Open();
  form->MenuItemClick(2, 2);
  Find<QPushButton>(*form->Frame9, "Command10")->click();
  Find<QPushButton>(*form->Frame9, "Command11")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Connect to the Internet and click ok!");
  EXPECT_EQ(dialogs.messages[0].title, "Check for update!");
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::OkCancel);
  dialogs.Answer(MessageAnswer::Cancel);
  Find<QPushButton>(*form->Frame9, "Command11")->click();
  dialogs.Answer(MessageAnswer::Ok);
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(shell.opened[0], "https://pagewheel.net/");
  EXPECT_NE(shell.opened[1].find("ver=50"), std::string::npos);
  emit Find<QLabel>(*form->Frame9, "Label14")->linkActivated(QString());
  EXPECT_EQ(shell.opened.back(), "mailto:support@pagewheel.net");
  // The version shown is the one the package carries.
  EXPECT_EQ(Find<QLabel>(*form->Frame9, "Label11")->text(), "Version " PGW_PACKAGE_VERSION);
}

// The background colour's button and its swatch share the window's colour dialog: a
// cancel gives the colour the dialog held before, black the first time, also after "Add
// file..." made cancels failures.
TEST_F(SettingsWindow, BackgroundColourFromTheSharedDialog) {
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  DisplayPage& page = *form->Frame2;
  dialogs.nextFile.reset();
  Find<QPushButton>(*form->Frame1, "Command1")
      ->click();  // a cancelled "Add file..." leaves cancels as failures
  Find<QPushButton>(page, "Command7")->click();
  EXPECT_EQ(dialogs.colourTitles.back(), "Choose background color...");
  EXPECT_EQ(form->ReadSettingsForm().backColor, "0");
  EXPECT_EQ(Find<QFrame>(page, "Frame6")->palette().color(QPalette::Window), QColor(Qt::black));
  dialogs.nextColour = 0x00FF00;  // green
  form->MenuItemClick(1, 3);
  QTest::mouseClick(Find<QFrame>(page, "Frame6"), Qt::LeftButton);
  EXPECT_EQ(form->ReadSettingsForm().backColor, "65280");
  EXPECT_EQ(Find<QFrame>(page, "Frame6")->palette().color(QPalette::Window), QColor(0, 255, 0));
  dialogs.nextColour.reset();
  Find<QFrame>(page, "Frame6")->setFocus();
  QTest::keyClick(Find<QFrame>(page, "Frame6"), Qt::Key_Space);
  EXPECT_EQ(dialogs.colourTitles.size(), 3u);
  EXPECT_EQ(form->ReadSettingsForm().backColor, "65280")
      << "a cancel keeps the colour chosen before";
  form->MenuItemClick(3, 1);
  EXPECT_NE(folder.Read("pgwh.ini").find("\r\nBackcolor=65280\r\n"), std::string::npos);
}

TEST_F(SettingsWindow, ClockColoursAndTheirLines) {
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  ClockPage& page = *form->Frame12;
  Find<QCheckBox>(page, "Check5")->setChecked(true);
  Find<QPushButton>(page, "Command22")->click();  // the first colour dialog cancelled: black
  EXPECT_EQ(Find<QLabel>(page, "Label27")->palette().color(QPalette::Window), QColor(Qt::black));
  dialogs.nextColour = 0x0000FF;  // red
  Find<QPushButton>(page, "Command23")->click();
  EXPECT_EQ(Find<QLabel>(page, "Label27")->palette().color(QPalette::WindowText),
            QColor(255, 0, 0));
  EXPECT_EQ(dialogs.colourTitles, (std::vector<std::string>{"", ""})) << "no title of its own";
  form->MenuItemClick(3, 1);
  EXPECT_NE(folder.Read("pgwh.ini").find("Pozadina sata=0\r\nBrojevi sata=255\r\n"),
            std::string::npos);
}

// The sample's colours as laid out are what an untouched clock stores.
TEST_F(SettingsWindow, UntouchedClockStoresTheSamplesColours) {
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  Find<QCheckBox>(*form->Frame12, "Check5")->setChecked(true);
  form->MenuItemClick(3, 1);
  EXPECT_NE(folder.Read("pgwh.ini").find("Pozadina sata=9858070\r\nBrojevi sata=16777215\r\n"),
            std::string::npos);
}

TEST_F(SettingsWindow, WindowSizesAreStoredAsTyped) {
  for (const char* typed : {"1000x700", "abc"}) {
    settings.Pages[0] = "/home/me/a.htm";
    Open();
    Find<QRadioButton>(*form->Frame2, "Option4")->click();
    Find<QComboBox>(*form->Frame2, "Combo1")->setEditText(typed);
    form->MenuItemClick(3, 1);
    EXPECT_NE(folder.Read("pgwh.ini").find(std::string("\r\nDisplaysize=") + typed + "\r\n"),
              std::string::npos)
        << typed;
  }
}

TEST_F(SettingsWindow, FindFileTestStopAndClear) {
  const std::string song = folder.Write("song.wav", "RIFF");
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  SoundPage& page = *form->Frame4;
  Find<QScrollBar>(page, "slider33")->setValue(3500);
  dialogs.nextFile = song;
  player.calls.clear();
  Find<QPushButton>(page, "Command4")->click();
  EXPECT_EQ(dialogs.files.back().title, "Choose sound files...");
  EXPECT_EQ(dialogs.files.back().startName, "") << "the name box starts empty";
  EXPECT_EQ(Find<QLabel>(page, "Label2")->text(), QString::fromStdString(song));
  EXPECT_TRUE(Find<QCheckBox>(page, "Check1")->isChecked());
  EXPECT_EQ(form->state.TestSoundFile, song);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"Stop", "Volume 0"}));

  player.calls.clear();
  Find<QPushButton>(page, "Command5")
      ->click();  // the repeat count never moved: the player keeps its own
  EXPECT_EQ(player.calls, (std::vector<std::string>{"FileName " + song, "Play"}));
  Find<QScrollBar>(page, "slider22")->setValue(3);
  player.calls.clear();
  Find<QPushButton>(page, "Command5")->click();
  Find<QPushButton>(page, "Command6")->click();
  EXPECT_EQ(player.calls,
            (std::vector<std::string>{"FileName " + song, "PlayCount 3", "Play", "Stop"}));
  EXPECT_TRUE(dialogs.messages.empty());

  // A cancelled choice keeps the label's file but leaves nothing to test.
  dialogs.nextFile.reset();
  Find<QPushButton>(page, "Command4")->click();
  EXPECT_EQ(Find<QLabel>(page, "Label2")->text(), QString::fromStdString(song));
  EXPECT_EQ(form->state.TestSoundFile, "");

  Find<QPushButton>(page, "Command21")->click();
  EXPECT_EQ(Find<QScrollBar>(page, "slider22")->value(), 1);
  EXPECT_EQ(form->state.DialogRepeat, "1");
  EXPECT_FALSE(Find<QCheckBox>(page, "Check1")->isChecked());
  Find<QPushButton>(page, "Command5")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "No such file: Select one sound file...");
  EXPECT_EQ(dialogs.messages[0].title, "Error...");
  EXPECT_TRUE(dialogs.messages[0].errorIcon) << "the one box with the error icon";

  // Checked again without a file: the label's text is what the file gets.
  Find<QCheckBox>(page, "Check1")->setChecked(true);
  form->MenuItemClick(3, 1);
  EXPECT_NE(folder.Read("pgwh.ini")
                .find("[Muzika]\r\nEnable=1\r\nFile=Select one sound "
                      "file...\r\nRepeat=1\r\nLoudness=3500\r\n"),
            std::string::npos)
      << folder.Read("pgwh.ini");
}

TEST_F(SettingsWindow, TestReportsASoundFileThatVanished) {
  const std::string song = folder.Write("gone.mp3", "ID3");
  Open();
  dialogs.nextFile = song;
  Find<QPushButton>(*form->Frame4, "Command4")->click();
  std::filesystem::remove(song);
  player.calls.clear();
  Find<QPushButton>(*form->Frame4, "Command5")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "No such file: " + song);
  EXPECT_TRUE(player.calls.empty()) << "nothing plays";
}

// Enter in either box: different texts get that box's own message, equal ones lock the
// password (and turn protection on); the old password opens the lock again.
TEST_F(SettingsWindow, PasswordLockAndUnlock) {
  Open();
  form->MenuItemClick(1, 5);
  PrivacyPage& page = *form->Frame14;
  QTest::keyClick(Find<QLineEdit>(page, "Text4"), Qt::Key_Return);  // both empty: nothing
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(Find<QCheckBox>(page, "Check6")->isEnabled());
  Find<QPushButton>(page, "Command24")->click();  // nothing is locked: no panel
  EXPECT_FALSE(Find<QGroupBox>(page, "Frame15")->isVisible());

  QTest::keyClicks(Find<QLineEdit>(page, "Text4"), "secret");
  QTest::keyClicks(Find<QLineEdit>(page, "Text5"), "secreT");
  QTest::keyClick(Find<QLineEdit>(page, "Text4"), Qt::Key_Return);
  QTest::keyClick(Find<QLineEdit>(page, "Text5"), Qt::Key_Return);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "Your passwords do not match! Please retype...");
  EXPECT_EQ(dialogs.messages[1].text, "Your passwords don't match! Please retype...");
  EXPECT_EQ(dialogs.messages[0].title, "Pagewheel");
  EXPECT_EQ(Find<QLineEdit>(page, "Text5")->text(), "secreT") << "the boxes keep their texts";

  Find<QLineEdit>(page, "Text5")->setText("secret");
  QTest::keyClick(Find<QLineEdit>(page, "Text5"), Qt::Key_Enter);
  EXPECT_TRUE(Find<QCheckBox>(page, "Check6")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(page, "Check6")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(page, "Text4")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(page, "Text5")->isEnabled());

  Find<QPushButton>(page, "Command24")->click();
  EXPECT_TRUE(Find<QGroupBox>(page, "Frame15")->isVisible());
  QTest::keyClicks(Find<QLineEdit>(page, "Text6"), "wrong");
  QTest::keyClick(Find<QLineEdit>(page, "Text6"), Qt::Key_Return);
  EXPECT_TRUE(Find<QGroupBox>(page, "Frame15")->isVisible())
      << "a wrong old password is answered by nothing";
  EXPECT_EQ(Find<QLineEdit>(page, "Text6")->text(), "wrong");
  EXPECT_EQ(dialogs.messages.size(), 2u);
  QTest::keyClick(Find<QLineEdit>(page, "Text6"), Qt::Key_Escape);
  EXPECT_FALSE(Find<QGroupBox>(page, "Frame15")->isVisible());
  EXPECT_FALSE(Find<QLineEdit>(page, "Text4")->isEnabled()) << "Esc leaves the page locked";

  Find<QPushButton>(page, "Command24")->click();
  EXPECT_EQ(Find<QLineEdit>(page, "Text6")->text(), "");
  QTest::keyClicks(Find<QLineEdit>(page, "Text6"), "secret");
  QTest::keyClick(Find<QLineEdit>(page, "Text6"), Qt::Key_Return);
  EXPECT_FALSE(Find<QGroupBox>(page, "Frame15")->isVisible());
  EXPECT_TRUE(Find<QLineEdit>(page, "Text4")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(page, "Text4")->text(), "");
  EXPECT_EQ(Find<QLineEdit>(page, "Text5")->text(), "");
  EXPECT_TRUE(Find<QCheckBox>(page, "Check6")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>(page, "Check6")->isChecked());
}

// The show's password panel takes 50 characters, so the boxes take no more; non-ASCII
// passwords are stored and read back as typed.
TEST_F(SettingsWindow, PasswordsOfFiftyCharactersAndNonAscii) {
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  PrivacyPage& page = *form->Frame14;
  QTest::keyClicks(Find<QLineEdit>(page, "Text4"), QString(51, QChar('x')));
  EXPECT_EQ(Find<QLineEdit>(page, "Text4")->text().size(), 50);
  const QString password = QString::fromUtf8("p\xc3\xa4ssw\xc3\xb6rd \xe2\x82\xac");
  Find<QLineEdit>(page, "Text4")->setText(password);
  Find<QLineEdit>(page, "Text5")->setText(password);
  Find<QCheckBox>(page, "Check6")->setChecked(true);
  form->MenuItemClick(3, 1);
  SaverSettings loaded;
  loaded.SettingsPath = settings.SettingsPath;
  LoadSettings(loaded);
  EXPECT_TRUE(loaded.PasswordProtection);
  EXPECT_EQ(loaded.Password, password.toStdString());
}

// A password that would read back as something else from the settings file is refused,
// at Enter and on the way out; nothing is written.
TEST_F(SettingsWindow, PasswordTheFileWouldChangeIsRefused) {
  settings.Pages[0] = "/home/me/a.htm";
  Open();
  PrivacyPage& page = *form->Frame14;
  const QString ending = QString::fromUtf8("abc\xc4\x93");  // its last byte scrambles to a blank
  Find<QLineEdit>(page, "Text4")->setText(ending);
  Find<QLineEdit>(page, "Text5")->setText(ending);
  QTest::keyClick(Find<QLineEdit>(page, "Text4"), Qt::Key_Return);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "Error...");
  EXPECT_TRUE(Find<QCheckBox>(page, "Check6")->isEnabled()) << "not locked";
  Find<QCheckBox>(page, "Check6")->setChecked(true);
  for (bool preview : {false, true}) {
    if (preview) {
      form->Command17->click();
    } else {
      form->MenuItemClick(3, 1);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(VisiblePage(), form->Frame14);
  }
  EXPECT_EQ(dialogs.messages.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(settings.SettingsPath));
  EXPECT_EQ(showsStarted, 0);
  EXPECT_EQ(programEnds, 0);
}

// The withhold time and the background colour go back to the file as the file gave them,
// also where the scroll bar cannot show the time or the text is no colour; the scroll
// bar's own text only where it took the time, and white for no colour at all.
TEST_F(SettingsWindow, WithholdTimeAndBackgroundColourGoBackAsRead) {
  const struct {
    const char* read;  // the [Display] lines in the file
    const char* withholdLine;
    const char* backColorLine;
  } rows[] = {
      {"Withold=15\r\nBackcolor=255", "Withold=15", "Backcolor=255"},
      {"Withold=90\r\nBackcolor=red", "Withold=90", "Backcolor=red"},
      {"Withold=abc\r\nBackcolor=99999999", "Withold=abc", "Backcolor=99999999"},
      {"Withold=012", "Withold=12", "Backcolor=16777215"},
      {"Withold=01\r\nBackcolor=", "Withold=01", "Backcolor=16777215"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.read);
    const std::string saved = SavedAfterOpening(row.read);
    for (const char* line : {row.withholdLine, row.backColorLine}) {
      EXPECT_NE(saved.find(std::string("\r\n").append(line).append("\r\n")), std::string::npos)
          << line << " in\n"
          << saved;
    }
  }
}

// The monitors' choice goes back to the file as its word, whatever its letter case was;
// a file without it, or with a value that is no choice, gets an entry of its own on each.
TEST_F(SettingsWindow, MonitorsChoiceGoesBackAsItsWord) {
  const struct {
    const char* read;  // the [Display] lines in the file
    const char* line;
  } rows[] = {
      {"Monitors=SAME", "Monitors=same"}, {"Monitors=One", "Monitors=one"},
      {"Monitors=each", "Monitors=each"}, {"Monitors=two", "Monitors=each"},
      {"Withold=10", "Monitors=each"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.read);
    const std::string saved = SavedAfterOpening(row.read);
    EXPECT_NE(saved.find(std::string("\r\n").append(row.line).append("\r\n")), std::string::npos)
        << saved;
  }
}

// Each choice on the Display options and Transition effects pages reaches its line.
TEST_F(SettingsWindow, DisplayChoicesReachTheirLines) {
  struct Row {
    std::function<void(Form2&)> choose;
    const char* line;
  };
  const Row rows[] = {
      {[](Form2& f) { Find<QRadioButton>(*f.Frame2, "Option1")->setChecked(true); }, "Random=Ne"},
      {[](Form2& f) { Find<QRadioButton>(*f.Frame2, "Option2")->setChecked(true); }, "Random=Da"},
      {[](Form2& f) { Find<QRadioButton>(*f.Frame2, "Option3")->click(); }, "Displaysize=Full"},
      {[](Form2& f) { Find<QCheckBox>(*f.Frame2, "Check2")->setChecked(true); }, "Hidemouse=True"},
      {[](Form2& f) { Find<QCheckBox>(*f.Frame2, "Check2")->setChecked(false); },
       "Hidemouse=False"},
      {[](Form2& f) { Find<QRadioButton>(*f.Frame2, "Option5")->setChecked(true); }, "Izlaz=1"},
      {[](Form2& f) { Find<QRadioButton>(*f.Frame2, "Option6")->setChecked(true); }, "Izlaz=2"},
      {[](Form2& f) { Find<QCheckBox>(*f.Frame2, "Check3")->setChecked(true); },
       "SakrijScrollBar=da"},
      {[](Form2& f) { Find<QCheckBox>(*f.Frame2, "Check3")->setChecked(false); },
       "SakrijScrollBar=ne"},
      {[](Form2& f) { Find<QComboBox>(*f.Frame2, "Combo2")->setCurrentIndex(0); }, "Monitors=each"},
      {[](Form2& f) { Find<QComboBox>(*f.Frame2, "Combo2")->setCurrentIndex(1); }, "Monitors=same"},
      {[](Form2& f) { Find<QComboBox>(*f.Frame2, "Combo2")->setCurrentIndex(2); }, "Monitors=one"},
      {[](Form2& f) { Find<QScrollBar>(*f.Frame2, "slider11")->setValue(60); }, "Withold=60"},
      {[](Form2& f) { Find<QCheckBox>(*f.Frame1, "Check4")->setChecked(true); }, "WorkOffline=da"},
      {[](Form2& f) { Find<QRadioButton>(*f.Frame8, "Option7")->setChecked(true); }, "Efekat=7"},
      {[](Form2& f) { Find<QRadioButton>(*f.Frame8, "Option22")->setChecked(true); }, "Efekat=22"},
  };
  for (const Row& row : rows) {
    settings = SaverSettings{};
    settings.SettingsPath = folder.File("pgwh.ini");
    settings.Pages[0] = "/home/me/a.htm";
    Open();
    row.choose(*form);
    form->MenuItemClick(3, 1);
    EXPECT_NE(folder.Read("pgwh.ini").find(std::string("\r\n") + row.line + "\r\n"),
              std::string::npos)
        << row.line;
  }
}

}  // namespace
}  // namespace pgw
