// The import tool in this process, without a display: its layout, the checks before a
// search, searches on trees the tests build, the ticks and their count, and adding to the
// settings window's entry list. The desktop's dialogs are stand-ins the tests answer.
#include "saver/import/form3.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "saver/dialog/files_page.h"
#include "saver/settings/saver_settings.h"
#include "saver/texts.h"
#include "tests/support/qt_app.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, settings, dialogs, entry list and a shown Form3 over them.
// Members are built in declaration order, so app comes first and the application exists before any
// widget; cdlg1 and entries follow the dialogs and owner they take.
class ImportTool : public testing::Test {
 protected:
  ImportTool() {
    // The tool is held in a QPointer, which becomes null once the window is deleted; the tests
    // that close it wait for that.
    tool = new Form3(entries, cdlg1, dialogs, &owner);
    tool->show();
  }

  // Makes `names` (files; a name ending in "/" is a folder) under the test's folder.
  void Make(std::initializer_list<const char*> names) {
    // Each name is copied into a std::string so its last byte can be read. For "my
    // site/news/today.htm" the folders "my site/news" are made first, then the page is written
    // with a short HTML body.
    for (std::string name : names) {
      if (name.back() == '/') {
        fs::create_directories(folder.File(name));
      } else {
        fs::create_directories(fs::path(folder.File(name)).parent_path());
        folder.Write(name, "<html></html>");
      }
    }
  }

  // Types the folder and the pattern, runs the search to its end and gives Label2's text.
  std::string Search(const std::string& typedFolder, const char* pattern = "*.htm") {
    tool->Text1->setText(QString::fromLocal8Bit(typedFolder));
    tool->Text2->setText(QString::fromLatin1(pattern));
    QTest::mouseClick(tool->cmdFind, Qt::LeftButton);
    // The search runs from the event loop, so this waits up to 20 seconds for Searching() to turn
    // false. A timeout fails the test, but the label is still returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tool->Searching(); }, 20000));
    return tool->Label2->text().toStdString();
  }

  // Each row's path is read from its Qt::UserRole data as bytes rather than from its shown text,
  // so the tests compare the exact path the tool holds, in list order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> listed;
    for (int i = 0; i < tool->List1->count(); ++i) {
      listed.push_back(tool->List1->item(i)->data(Qt::UserRole).toByteArray().toStdString());
    }
    return listed;
  }

  // Setting the check state directly is enough: the count in Label3 follows it, as
  // TicksAreCountedAsTheUserSetsThem checks.
  void Tick(int row) { tool->List1->item(row)->setCheckState(Qt::Checked); }

  QApplication& app = test::App();
  test::TempFolder folder;
  SaverSettings settings;
  test::ScriptedDialogs dialogs;
  QWidget owner;
  CommonDialog cdlg1{dialogs, &owner};
  FilesPage entries{settings, cdlg1, dialogs, &owner};
  QPointer<Form3> tool;
};

// Checks the window's title and size, the empty folder box and the default "*.htm" pattern, then
// each control's place and caption against the table below.
TEST_F(ImportTool, OpensWithItsControlsInPlaceAndThePatternForPages) {
  EXPECT_EQ(tool->windowTitle(), "Import tool");
  EXPECT_EQ(tool->size(), QSize(489, 442));
  EXPECT_EQ(tool->Text1->text(), "");
  EXPECT_EQ(tool->Text2->text(), "*.htm");
  EXPECT_EQ(tool->List1->count(), 0);
  const struct {
    QWidget* control;
    QRect place;
    const char* caption;
  } rows[] = {
      {tool->Command1, {16, 72, 105, 25}, "Select folder"},
      {tool->Text1, {16, 104, 457, 19}, ""},
      {tool->Text2, {16, 152, 67, 19}, "*.htm"},
      {tool->cmdFind, {16, 184, 105, 25}, "Search for files"},
      {tool->Label2, {128, 187, 345, 17}, ""},
      {tool->List1, {16, 216, 457, 124}, ""},
      {tool->Label3, {239, 347, 233, 17}, ""},
      {tool->Command5, {16, 376, 97, 25}, "Delete list"},
      {tool->Command3, {128, 376, 97, 25}, "Select all"},
      {tool->Command4, {240, 376, 105, 25}, "Select none"},
      {tool->Command2, {360, 376, 113, 25}, "Add selected to list"},
      {tool->Command6, {360, 408, 113, 25}, "Exit"},
  };
  // Every row's geometry must match, and buttons and line edits must show the caption. Every
  // control but a label must take keyboard focus, and the object name tags any failure.
  for (const auto& row : rows) {
    EXPECT_EQ(row.control->geometry(), row.place) << row.control->objectName().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(row.control)) {
      EXPECT_EQ(button->text().toStdString(), row.caption);
      EXPECT_EQ(button->accessibleName(), "") << "a button is read out by its caption";
    } else if (auto* box = qobject_cast<QLineEdit*>(row.control)) {
      EXPECT_EQ(box->text().toStdString(), row.caption);
    }
    EXPECT_TRUE(row.control->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(row.control))
        << row.control->objectName().toStdString() << " cannot be reached by keyboard";
  }
  // The height Label1 needs at its present width must fit its actual height, or the wrapped
  // introduction would overlap the control below.
  EXPECT_LE(tool->Label1->heightForWidth(tool->Label1->width()), tool->Label1->height())
      << "the introduction runs over the line below it";
  EXPECT_EQ(tool->Label4->pos(), QPoint(16, 48));
  EXPECT_EQ(tool->lblFilter->font().pointSizeF(), 9.75);
  EXPECT_TRUE(tool->Label5->font().bold());
  EXPECT_EQ(tool->Label5->pos(), QPoint(88, 154));
}

// An empty folder box stops the search before it starts: one Ok message appears, no search runs
// and Label2 stays blank.
TEST_F(ImportTool, AnEmptyFolderBoxIsQuestionedAndNothingChanges) {
  tool->Text1->clear();
  QTest::mouseClick(tool->cmdFind, Qt::LeftButton);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Please select folder with your web pages!");
  EXPECT_EQ(dialogs.messages[0].title, "Pagewheel");
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
  EXPECT_FALSE(tool->Searching());
  EXPECT_EQ(tool->Label2->text(), "");
}

// Patterns are matched as written, so "*.HTM" and " *.htm" are refused like "*.png". Each refusal
// brings an Ok/Cancel message, and Cancel brings a second message listing the extensions; "*.*" is
// accepted besides them.
TEST_F(ImportTool, OnlyTheSevenPatternsAreSearchedAndCancelListsThem) {
  Make({"a.htm", "b.swf", "c.txt"});
  const struct {
    const char* pattern;
    std::optional<MessageAnswer> answer;  // nothing: accepted and searched
    std::vector<std::string> found;
  } rows[] = {
      {"*.HTM", MessageAnswer::Ok, {}},
      {" *.htm", MessageAnswer::Cancel, {}},
      {"*.png", MessageAnswer::Ok, {}},
      {"*.swf", std::nullopt, {"/b.swf"}},
      {"*.*", std::nullopt, {"/a.htm", "/b.swf", "/c.txt"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pattern);
    dialogs.messages.clear();
    // Delete list empties List1 before each row, so found holds only that row's results.
    tool->Command5->click();
    // The answers are given only after the list is read, so a refused pattern lists nothing
    // whichever answer follows.
    Search(folder.path(), row.pattern);
    std::vector<std::string> found = Listed();
    // The folder prefix is cut and the paths are sorted, so ".../b.swf" compares as "/b.swf"
    // whatever order the walk took.
    for (std::string& path : found) path.erase(0, folder.path().size());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, row.found);
    if (!row.answer) {
      EXPECT_TRUE(dialogs.messages.empty());
      continue;
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Please select one of possible file types!");
    EXPECT_EQ(dialogs.messages[0].title, "Error file type!");
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::OkCancel);
    dialogs.Answer(*row.answer);
    if (*row.answer == MessageAnswer::Cancel) {
      ASSERT_EQ(dialogs.messages.size(), 2u);
      EXPECT_EQ(dialogs.messages[1].text,
                "You can select one of these extensions:\r\n*.htm\r\n*.html\r\n*.gif\r\n*.jpg\r\n"
                "*.bmp\r\n*.swf");
      EXPECT_EQ(dialogs.messages[1].buttons, MessageButtons::Ok);
      dialogs.Answer(MessageAnswer::Ok);
    }
    // Confirms that no further message came after the last answer.
    EXPECT_EQ(dialogs.messages.size(), *row.answer == MessageAnswer::Cancel ? 2u : 1u);
  }
}

// The typed folder loses its blanks and trailing slash, so "  <site>/ " finds the two pages under
// it; logo.jpg does not match and other/x.htm lies outside. The label counts the whole list:
// searching the site again adds no repeat (2), other adds x.htm (3), and a missing folder adds
// nothing (3).
TEST_F(ImportTool, SearchCleansTheFolderAndCountsEverythingListed) {
  Make({"my site/index.htm", "my site/news/today.htm", "my site/logo.jpg", "other/x.htm"});
  const std::string site = folder.File("my site");
  EXPECT_EQ(Search("  " + site + "/ "), "Imported: 2 files");
  std::vector<std::string> listed = Listed();
  EXPECT_EQ(listed, (std::vector<std::string>{site + "/index.htm", site + "/news/today.htm"}));
  EXPECT_EQ(Search(site), "Imported: 2 files") << "a second search adds nothing";
  EXPECT_EQ(Search(folder.File("other")), "Imported: 3 files") << "results add up";
  EXPECT_EQ(Search(folder.File("missing")), "Imported: 3 files");

  // Delete list empties List1 but leaves Label2 as it was. The next search counts from the empty
  // list, so the site gives 2 again.
  tool->Command5->click();
  EXPECT_EQ(tool->List1->count(), 0);
  EXPECT_EQ(tool->Label2->text(), "Imported: 3 files") << "Delete list keeps the count shown";
  EXPECT_EQ(Search(site), "Imported: 2 files") << "after Delete list only the new results count";
}

// A long search leaves the window free: it shows how far it got and stops when asked, and
// what it listed up to then is the beginning of the whole search's result.
TEST_F(ImportTool, SearchShowsItsProgressAndStopsWhenAsked) {
  // 300 folders with two pages each make 600 pages, so the search is still running when Escape
  // comes.
  for (int i = 0; i < 300; ++i) {
    const std::string sub = folder.File(std::string("f").append(std::to_string(i)));
    fs::create_directories(sub + "/inner");
    std::ofstream(sub + "/page.htm") << "x";
    std::ofstream(sub + "/inner/page.htm") << "x";
  }
  // The same search, done at once into a UniqueList, gives the whole result in listing order;
  // whatever the stopped search listed must be its beginning.
  UniqueList whole;
  FindFilesRecursive(folder.path(), "*.htm", whole);

  tool->Text1->setText(QString::fromLocal8Bit(folder.path()));
  QTest::mouseClick(tool->cmdFind, Qt::LeftButton);
  // Right after the click the search is under way: cmdFind becomes the stop button, and adding and
  // the folder box are disabled until the search ends.
  ASSERT_TRUE(tool->Searching()) << "the search runs from the event loop";
  EXPECT_EQ(tool->cmdFind->text(), "Stop search");
  EXPECT_FALSE(tool->Command2->isEnabled());
  EXPECT_FALSE(tool->Text1->isEnabled());
  // Waits for at least one listed page, or for the end if the search finishes first; in that case
  // the prefix check still holds with the whole list.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return tool->List1->count() > 0 || !tool->Searching(); }, 20000));
  QTest::keyClick(tool, Qt::Key_Escape);
  EXPECT_FALSE(tool->Searching());
  EXPECT_EQ(tool->cmdFind->text(), "Search for files");
  EXPECT_TRUE(tool->Command2->isEnabled());
  const std::vector<std::string> listed = Listed();
  // Label2 counts only what was listed before the stop.
  ASSERT_LE(listed.size(), whole.items().size());
  EXPECT_TRUE(std::equal(listed.begin(), listed.end(), whole.items().begin()));
  EXPECT_EQ(tool->Label2->text().toStdString(),
            "Imported: " + std::to_string(listed.size()) + " files");
}

// A folder box of blanks is no empty box: the search starts at the root. Stopped before
// its first step, it has walked nothing.
TEST_F(ImportTool, BlanksOnlySearchTheRoot) {
  // CleanedFolder turns blanks into "", the root, so no message is shown and the search starts.
  // The second click on cmdFind, now the stop button, ends it before any step, leaving the count
  // at 0.
  tool->Text1->setText(QStringLiteral("   "));
  QTest::mouseClick(tool->cmdFind, Qt::LeftButton);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(tool->Searching());
  QTest::mouseClick(tool->cmdFind, Qt::LeftButton);
  EXPECT_FALSE(tool->Searching());
  EXPECT_EQ(tool->List1->count(), 0);
  EXPECT_EQ(tool->Label2->text(), "Imported: 0 files");
}

// A folder chosen after the import tool was closed reaches only the shared dialog.
TEST_F(ImportTool, FolderChosenAfterTheToolClosedIsKeptForTheNext) {
  // The folder browser's answer is held back and given later through heldFolderBrowser, after the
  // tool is closed and deleted. The chosen path then lands in cdlg1.SelectedFolder, which outlives
  // the tool.
  dialogs.holdFolderBrowser = true;
  tool->Command1->click();
  ASSERT_TRUE(dialogs.heldFolderBrowser);
  tool->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tool.isNull(); }));
  dialogs.heldFolderBrowser(folder.path());
  EXPECT_EQ(cdlg1.SelectedFolder, folder.path());
}

TEST_F(ImportTool, SelectFolderTakesTheLastFolderChosenInTheProgram) {
  // Select folder fills Text1 from cdlg1's last chosen folder and replaces what was typed. With
  // nothing chosen yet, a cancel empties the box; a choice gives that folder; a later cancel gives
  // the folder chosen before.
  tool->Text1->setText(QStringLiteral("typed by hand"));
  tool->Command1->click();
  EXPECT_EQ(tool->Text1->text(), "") << "a first cancel empties the box";
  dialogs.nextFolder = folder.path();
  tool->Command1->click();
  EXPECT_EQ(tool->Text1->text().toStdString(), folder.path());
  dialogs.nextFolder.reset();
  tool->Text1->setText(QStringLiteral("typed by hand"));
  tool->Command1->click();
  EXPECT_EQ(tool->Text1->text().toStdString(), folder.path()) << "a cancel gives the folder before";
  // Each click opened the browser once, three times in all.
  EXPECT_EQ(dialogs.folderBrowsers, 3);

  // The shared dialog keeps the folder for the next import tool.
  tool->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tool.isNull(); }));
  // The new tool is built on the same cdlg1, so a cancel in its browser still gives the folder
  // chosen in the old one.
  tool = new Form3(entries, cdlg1, dialogs, &owner);
  tool->Command1->click();
  EXPECT_EQ(tool->Text1->text().toStdString(), folder.path());
}

// Label3 follows every way of ticking: a tick set on row 0, Space on the current row 2, Select
// all, and Select none, which also clears each tick.
TEST_F(ImportTool, TicksAreCountedAsTheUserSetsThem) {
  Make({"a.htm", "b.htm", "c.htm"});
  Search(folder.path());
  ASSERT_EQ(tool->List1->count(), 3);
  Tick(0);
  EXPECT_EQ(tool->Label3->text(), "So far selected: 1");
  tool->List1->setCurrentRow(2);
  QTest::keyClick(tool->List1, Qt::Key_Space);
  EXPECT_EQ(tool->Label3->text(), "So far selected: 2") << "Space ticks the current entry";
  tool->Command3->click();
  EXPECT_EQ(tool->Label3->text(), "So far selected: 3");
  tool->Command4->click();
  EXPECT_EQ(tool->Label3->text(), "So far selected: 0");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tool->List1->item(i)->checkState(), Qt::Unchecked);
}

// The entry list already holds a web address, listed[1], and listed[2] with its last letter in
// upper case. With all three ticked, only listed[0] and listed[2] are appended, in list order: the
// exact repeat is skipped and the case change counts as a new entry. The second click adds nothing
// more and shows no message.
TEST_F(ImportTool, AddsTheTickedFilesOnceAndALetterCaseMakesANewEntry) {
  Make({"a.htm", "b.htm", "c.htm"});
  Search(folder.path());
  const std::vector<std::string> listed = Listed();
  ASSERT_EQ(listed.size(), 3u);
  std::string upper = listed[2];
  // Turns the final "m" of "c.htm" into "M", giving "c.htM".
  upper.back() = 'M';
  entries.AddEntry("http://www.example.com/");
  entries.AddEntry(listed[1]);
  entries.AddEntry(upper);
  Tick(0);
  Tick(1);
  Tick(2);
  tool->Command2->click();
  tool->Command2->click();
  EXPECT_EQ(entries.Entries(), (std::vector<std::string>{"http://www.example.com/", listed[1],
                                                         upper, listed[0], listed[2]}));
  EXPECT_EQ(tool->List1->item(0)->checkState(), Qt::Checked) << "the ticks stay";
  EXPECT_TRUE(dialogs.messages.empty());
}

// Bytes that are no UTF-8 reach the entry list as they are.
TEST_F(ImportTool, NamesReachTheEntryListByteForByte) {
  // The name carries a byte that is no UTF-8; the path read from UserRole and added to the entries
  // must keep it unchanged.
  Make({"caf\xE9 menu.htm"});
  Search(folder.path());
  ASSERT_EQ(tool->List1->count(), 1);
  tool->Command3->click();
  tool->Command2->click();
  EXPECT_EQ(entries.Entries(), std::vector<std::string>{folder.File("caf\xE9 menu.htm")});
}

// A full entry list takes nothing more, and says so once.
TEST_F(ImportTool, AFullEntryListIsReportedOnceAndNothingPassesTheLimit) {
  // Twenty pages are found, then the list is filled to five below kPageSlots. Of the twenty ticked
  // pages only the first five in list order fit, and one message reports the full list.
  for (int i = 0; i < 20; ++i)
    Make({std::string("p").append(std::to_string(i)).append(".htm").c_str()});
  Search(folder.path());
  for (int i = 0; i < kPageSlots - 5; ++i) {
    entries.AddEntry(std::string("/pages/").append(std::to_string(i)));
  }
  tool->Command3->click();
  tool->Command2->click();
  EXPECT_EQ(entries.Entries().size(), static_cast<std::size_t>(kPageSlots));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, texts::kListFullMessage);
  const std::vector<std::string> held = entries.Entries();
  const std::vector<std::string> listed = Listed();
  // The last five entries must be the first five rows of List1.
  EXPECT_EQ(std::vector<std::string>(held.end() - 5, held.end()),
            std::vector<std::string>(listed.begin(), listed.begin() + 5));
}

// Names holding a line break are left out: the others are added, and one message tells
// the left-out names in the list's order, their line breaks shown. The search lists them
// as they are.
TEST_F(ImportTool, NamesHoldingALineBreakAreLeftOutAndTold) {
  // A file to write and, for a name with a line break, its path as the message shows it.
  struct File {
    const char* name;
    const char* shown;  // as the message shows it; null for a name that is added
  };
  const struct {
    const char* name;
    std::vector<File> files;
    const char* message;  // then the names left out, one a line
  } rows[] = {
      {"one that would write a section",
       {{"a.htm", nullptr},
        {"zz\r[Display]\rIzlaz=1\rpwn.htm", "zz\\r[Display]\\rIzlaz=1\\rpwn.htm"}},
       "This name is left out: it holds a line break, which the settings file cannot keep (line "
       "breaks are shown as \\r and \\n):\n\n"},
      {"several, LF and CRLF, at the start, inside and at the end",
       {{"\nfirst.htm", "\\nfirst.htm"},
        {"b.htm", nullptr},
        {"in\r\nside.htm", "in\\r\\nside.htm"},
        {"last.htm\n", "last.htm\\n"},
        {"c.htm", nullptr}},
       "These names are left out: they hold line breaks, which the settings file cannot keep "
       "(line breaks are shown as \\r and \\n):\n\n"},
  };
  // Each row gets its own pages folder, entry list and importer, so nothing added or listed in one
  // row reaches the next.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    test::TempFolder pages;
    FilesPage list{settings, cdlg1, dialogs, &owner};
    QPointer<Form3> importer = new Form3(list, cdlg1, dialogs, &owner);
    // Names are written with their line breaks, and the search must list all of them, the left-out
    // ones too.
    for (const File& file : row.files) pages.Write(file.name, "<html></html>");
    dialogs.messages.clear();
    importer->Text1->setText(QString::fromLocal8Bit(pages.path()));
    QTest::mouseClick(importer->cmdFind, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !importer->Searching(); }, 20000));
    ASSERT_EQ(importer->List1->count(), static_cast<int>(row.files.size()));
    // What is added, and what the message names, in the order the search listed them.
    std::vector<std::string> added;
    std::string message = row.message;
    bool first = true;
    for (int i = 0; i < importer->List1->count(); ++i) {
      const std::string path =
          importer->List1->item(i)->data(Qt::UserRole).toByteArray().toStdString();
      for (const File& file : row.files) {
        if (path != pages.File(file.name)) continue;
        if (file.shown == nullptr) {
          added.push_back(path);
        } else {
          // Each left-out name is shown as its full path with breaks written as \r and \n, one
          // name a line, with no break before the first.
          message.append(first ? "" : "\n").append(pages.File(file.shown));
          first = false;
        }
      }
    }
    importer->Command3->click();
    importer->Command2->click();
    EXPECT_EQ(list.Entries(), added);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, message);
    EXPECT_EQ(dialogs.messages[0].title, "Error...");
    // Closing the importer ends the row before the next one builds its own.
    importer->close();
  }
}

// Exit closes the window, which is then deleted, and the found page was never added to the
// entries.
TEST_F(ImportTool, ExitClosesTheWindowAndLosesItsList) {
  Make({"a.htm"});
  Search(folder.path());
  tool->Command6->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return tool.isNull(); }));
  EXPECT_TRUE(entries.Entries().empty()) << "nothing was added";
}

}  // namespace
}  // namespace pgw
