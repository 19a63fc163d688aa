// The launcher panel in this process, without a display: its layout and texts, the hover
// colours, and what each link starts, opens or installs, by mouse, keyboard and screen
// reader. Program starts, the shell and the installer are stand-ins that record, but for
// the tests of the real program start.
#include "launcher/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "launcher/texts.h"
#include "saver/texts.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace pgw {
namespace {

struct Start {
  std::string program;
  std::vector<std::string> arguments;
  bool operator==(const Start&) const = default;
};

// Prints a Start in gtest failure messages, with the program and each argument quoted so that
// blanks and empty arguments can be seen.
void PrintTo(const Start& start, std::ostream* os) {
  *os << '"' << start.program << '"';
  for (const std::string& argument : start.arguments) *os << " \"" << argument << '"';
}

// Runs nothing and records each start in call order; tests compare started with the expected list
// and clear it between links.
class RecordingStarter : public ProgramStarter {
 public:
  void Start(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
  }
  // Qualified because inside this class the name Start finds the member function, which hides the
  // struct.
  std::vector<pgw::Start> started;
};

// Records each target handed to the shell, in order, in place of opening it.
class RecordingShell : public ShellOpen {
 public:
  void Open(const std::string& target) override { opened.push_back(target); }
  std::vector<std::string> opened;
};

// Records each saver path it is asked to install, duplicates included, in place of installing.
class RecordingInstaller : public SaverInstaller {
 public:
  void Install(const std::string& saverPath) override { installed.push_back(saverPath); }
  std::vector<std::string> installed;
};

// kNavy is a link's resting colour and kSilver its colour under the pointer; both are compared
// exactly.
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);

// A folder with blanks and letters beyond ASCII, as UTF-8 bytes.
const std::string kFolder = "/home/ana/My Programs/Pagewheel \xc3\xa4\xd0\xb6";

// The pointer to member lets one static table name a label of whichever TForm1 the fixture has
// built.
struct LinkRow {
  LinkLabel* TForm1::*label;
  const char* name;
  const char* caption;
  // The top-left corner is checked exactly, the height as 16, and the width only as a lower bound
  // that the caption must fit.
  QRect place;  // Arial's size
};

// From the top of the window down, which is also the order of the keyboard focus.
const LinkRow kLinks[] = {
    {&TForm1::Label1, "Label1", "Change screen saver settings", {50, 169, 171, 16}},
    {&TForm1::Label7, "Label7", "Set as default screen saver", {50, 193, 157, 16}},
    {&TForm1::Label2, "Label2", "Preview screen saver", {50, 217, 121, 16}},
    {&TForm1::Label8, "Label8", "Check for update", {50, 241, 98, 16}},
    {&TForm1::Label4, "Label4", "Visit program home page", {50, 265, 145, 16}},
    {&TForm1::Label6, "Label6", "E-mail", {50, 289, 37, 16}},
    {&TForm1::Label3, "Label3", "Help", {50, 313, 26, 16}},
    {&TForm1::Label5, "Label5", "Exit", {50, 345, 23, 16}},
};

class Launcher : public testing::Test {
 protected:
  Launcher() { test::App(); }

  // emplace destroys any earlier form before building the new one. The wait for exposure lets
  // mouse and key events reach a mapped window.
  TForm1& Open(const std::string& folder = kFolder) {
    form.emplace(LauncherDesktop{starter, shell, installer}, folder);
    form->show();
    // EXPECT rather than ASSERT, because gtest's ASSERT can only return from a function that
    // returns void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&*form));
    return *form;
  }

  std::vector<LinkLabel*> Labels() {
    std::vector<LinkLabel*> labels;
    // Applies each row's member pointer to the form in the optional, so the labels come back in
    // kLinks order.
    for (const LinkRow& row : kLinks) labels.push_back((*form).*row.label);
    return labels;
  }

  // The labels, by name, that show silver; every other one must be navy.
  std::vector<std::string> SilverLabels() {
    std::vector<std::string> silver;
    for (const LinkRow& row : kLinks) {
      const QColor colour = ((*form).*row.label)->palette().color(QPalette::WindowText);
      // Only exact silver is collected; any colour that is neither silver nor navy fails the
      // EXPECT below and is not listed.
      if (colour == kSilver) {
        silver.push_back(row.name);
      } else {
        EXPECT_EQ(colour, kNavy) << row.name;
      }
    }
    return silver;
  }

  RecordingStarter starter;
  RecordingShell shell;
  RecordingInstaller installer;
  // An optional, so that each test or loop pass can build and destroy its own window. Declared
  // last, it is destroyed before the recorders it was given.
  std::optional<TForm1> form;
};

TEST_F(Launcher, WindowIsFixedWhiteCentredWithCaptionAndIcon) {
  TForm1& w = Open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Pagewheel"));
  EXPECT_EQ(w.size(), QSize(582, 403));
  EXPECT_EQ(w.minimumSize(), QSize(582, 403));
  EXPECT_EQ(w.maximumSize(), QSize(582, 403));
  const Qt::WindowFlags flags = w.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(w.autoFillBackground());
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(w.windowIcon().isNull());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Allows one pixel because halving an odd difference between the screen's and the window's sizes
  // rounds.
  EXPECT_LE((w.geometry().center() - screen.center()).manhattanLength(), 1);
}

TEST_F(Launcher, PictureCoversAllButTheBottomStrip) {
  TForm1& w = Open();
  // Offset up and to the left, the 620-pixel-wide picture overhangs the 582-pixel window on both
  // sides.
  EXPECT_EQ(w.Image1->geometry(), QRect(-16, -8, 620, 400));
  // bottom() is y + height - 1 = -8 + 400 - 1 = 391, so the strip is 403 - 391 - 1 = 11 pixels
  // high.
  EXPECT_EQ(w.height() - w.Image1->geometry().bottom() - 1, 11);
  const QImage picture = w.Image1->pixmap().toImage();
  ASSERT_EQ(picture.size(), QSize(620, 400));
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
  // The product's name stands in dark blue at the top left.
  int namePixels = 0;
  for (int x = 40; x < 300; ++x) {
    // Scans 260 × 60 = 15600 pixels and counts, as 0 or 1, each one whose blue is below 160.
    for (int y = 40; y < 100; ++y) namePixels += picture.pixelColor(x, y).blue() < 160;
  }
  EXPECT_GT(namePixels, 500);
  // The badge beside the name holds the major number of the version the package carries.
  QFile drawing(QStringLiteral(":/launcher/picture.svg"));
  ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
  const std::string version = PGW_PACKAGE_VERSION;
  // For a version "3.2" the badge text is ">3</text>". Without a dot, find gives npos and substr
  // keeps the whole version.
  const std::string badge = ">" + version.substr(0, version.find('.')) + "</text>";
  EXPECT_NE(drawing.readAll().toStdString().find(badge), std::string::npos) << badge;
}

TEST_F(Launcher, LinksStandAtTheirPlacesInNavyArialWithTheHand) {
  TForm1& w = Open();
  for (const LinkRow& row : kLinks) {
    SCOPED_TRACE(row.name);
    LinkLabel* label = w.*row.label;
    EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
    EXPECT_EQ(label->pos(), row.place.topLeft());
    EXPECT_EQ(label->height(), 16);
    // Sized to the caption: at least Arial's size, and large enough for the font used.
    EXPECT_GE(label->width(), row.place.width());
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    const QString used = QFontInfo(label->font()).family();
    // The upper bound is checked only where the resolved font has Arial's metrics; other fonts may
    // be wider.
    if (used == QStringLiteral("Arial") || used == QStringLiteral("Liberation Sans")) {
      // Arial's widths, but for the rounding of glyph widths that differs by a few per
      // cent between renderers.
      EXPECT_LE(label->width(), row.place.width() * 21 / 20 + 1) << used.toStdString();
    }
    // font() gives the family that was asked for, whereas QFontInfo above gives the one actually
    // used.
    EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(label->font().pointSize(), 10);
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(label->font().italic());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), kNavy);
    EXPECT_FALSE(label->autoFillBackground()) << "the picture should show through";
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    // Above the picture: the label is what a click at its middle reaches.
    EXPECT_EQ(w.childAt(label->geometry().center()), label);
  }
}

TEST_F(Launcher, TitlesAreNotTheCaptionsTheSaverLooksFor) {
  // Each title is compared, lowercased, with each of the saver's single-instance captions, so a
  // match that differs only in case also fails.
  EXPECT_EQ(launcher_texts::kApplicationTitle, "Pagewheel settings");
  for (std::string_view title : {launcher_texts::kApplicationTitle, launcher_texts::kCaption}) {
    for (std::string_view caption : texts::kSingleInstanceCaptions) {
      EXPECT_NE(QString::fromUtf8(title.data(), title.size()).toLower(),
                QString::fromUtf8(caption.data(), caption.size()).toLower());
    }
  }
}

TEST_F(Launcher, LabelTurnsSilverUnderThePointerUntilItMovesOverPictureOrBackground) {
  TForm1& w = Open();
  QTest::mouseMove(w.Label3, QPoint(5, 8));
  EXPECT_EQ(SilverLabels(), (std::vector<std::string>{"Label3"}));
  // No leave event: moving straight onto another label leaves both silver.
  QTest::mouseMove(w.Label5, QPoint(5, 8));
  EXPECT_EQ(SilverLabels(), (std::vector<std::string>{"Label3", "Label5"}));
  // A move over the picture resets every label at once, not just the one that was left.
  QTest::mouseMove(&w, QPoint(400, 50));  // the picture
  EXPECT_EQ(SilverLabels(), std::vector<std::string>{});

  QTest::mouseMove(w.Label1, QPoint(5, 8));
  QTest::mouseMove(w.Label8, QPoint(5, 8));
  EXPECT_EQ(SilverLabels(), (std::vector<std::string>{"Label1", "Label8"}));
  // The strip of background below the picture. (Sent straight to the window: Qt's test
  // pointer left over the window's bare background crashes the test program at its end.)
  const QPoint strip(300, 398);
  // y = 398 lies below the picture's last row, 391, so no child is there and the window itself
  // receives the move.
  EXPECT_EQ(w.childAt(strip), nullptr);
  QMouseEvent move(QEvent::MouseMove, strip, w.mapToGlobal(strip), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
  EXPECT_EQ(SilverLabels(), std::vector<std::string>{});
}

// Each label is enlarged first, so the move over the picture must restore the point size as well
// as the colour.
TEST_F(Launcher, MoveOverThePictureSetsEveryLabelBackToTenPoints) {
  TForm1& w = Open();
  for (LinkLabel* label : Labels()) {
    QFont font = label->font();
    font.setPointSize(14);
    label->setFont(font);
  }
  QTest::mouseMove(&w, QPoint(400, 50));
  for (LinkLabel* label : Labels()) EXPECT_EQ(label->font().pointSize(), 10);
}

// What one link does, with the launcher in kFolder.
struct ClickRow {
  LinkLabel* TForm1::*label;
  const char* caption;
  std::vector<Start> starts;
  std::vector<std::string> opens;
  std::vector<std::string> installs;
  // Whether the window must be hidden after the press.
  bool closes;
};

const std::string kSaver = kFolder + "/Pagewheel.scr";

// Empty braces mean the recorder must stay untouched. The update link's address is expected
// exactly as written.
const ClickRow kClicks[] = {
    {&TForm1::Label1, "Change screen saver settings", {{kSaver, {"/C"}}}, {}, {}, true},
    {&TForm1::Label7, "Set as default screen saver", {}, {}, {kSaver}, false},
    {&TForm1::Label2, "Preview screen saver", {{kSaver, {"/Y"}}}, {}, {}, true},
    {&TForm1::Label8, "Check for update", {}, {"https://pagewheel.net/update?ver=60"}, {}, false},
    {&TForm1::Label4, "Visit program home page", {}, {"https://pagewheel.net/saver/"}, {}, false},
    {&TForm1::Label6, "E-mail", {}, {"mailto:support@pagewheel.net?subject=Pagewheel"}, {}, false},
    {&TForm1::Label3, "Help", {}, {kFolder + "/help.html"}, {}, false},
    {&TForm1::Label5, "Exit", {}, {}, {}, true},
};

// The ways a user presses a link.
enum class Press { Click, ReturnKey, EnterKey, SpaceKey, ScreenReader };

// Gives the suffix of each parameterised test's name; the return after the switch covers values
// outside the enumerators.
std::string PressName(Press press) {
  switch (press) {
    case Press::Click:
      return "Click";
    case Press::ReturnKey:
      return "Return";
    case Press::EnterKey:
      return "Enter";
    case Press::SpaceKey:
      return "Space";
    case Press::ScreenReader:
      return "ScreenReader";
  }
  return "";
}

class LinkPress : public Launcher, public testing::WithParamInterface<Press> {
 protected:
  void PressLink(LinkLabel* label) {
    switch (GetParam()) {
      case Press::Click:
        // (5, 8) lies inside every 16-pixel-high label.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 8));
        return;
      case Press::ReturnKey:
      case Press::EnterKey:
      case Press::SpaceKey: {
        // A key reaches the label only while the window is active and the label has focus; both
        // are checked before the key is sent.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
        label->setFocus();
        ASSERT_TRUE(label->hasFocus());
        // Qt::Key_Enter is the keypad's key, and Qt::Key_Return the main one.
        const Qt::Key key = GetParam() == Press::ReturnKey  ? Qt::Key_Return
                            : GetParam() == Press::EnterKey ? Qt::Key_Enter
                                                            : Qt::Key_Space;
        QTest::keyClick(label, key);
        return;
      }
      case Press::ScreenReader: {
        // Presses the link through its accessibility action rather than by any input event.
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(link, nullptr);
        ASSERT_NE(link->actionInterface(), nullptr);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return;
      }
    }
  }
};

TEST_P(LinkPress, StartsOpensOrInstallsAndClosesOnlyWhereItShould) {
  // The recorders are cleared and a new form is opened for each row, so one row's records and
  // closing cannot carry into the next.
  for (const ClickRow& row : kClicks) {
    SCOPED_TRACE(row.caption);
    starter.started.clear();
    shell.opened.clear();
    installer.installed.clear();
    TForm1& w = Open();
    PressLink(w.*row.label);
    EXPECT_EQ(starter.started, row.starts);
    EXPECT_EQ(shell.opened, row.opens);
    EXPECT_EQ(installer.installed, row.installs);
    // A row that closes must hide the window; every other row must leave it shown.
    EXPECT_EQ(w.isVisible(), !row.closes);
    form.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Launcher, LinkPress,
                         testing::Values(Press::Click, Press::ReturnKey, Press::EnterKey,
                                         Press::SpaceKey, Press::ScreenReader),
                         [](const testing::TestParamInfo<Press>& info) {
                           return PressName(info.param);
                         });

// Only starts are checked here: right, middle and letter-key presses must start nothing and leave
// the window open.
TEST_F(Launcher, OtherButtonsAndOtherKeysDoNothing) {
  TForm1& w = Open();
  QTest::mouseClick(w.Label1, Qt::RightButton, {}, QPoint(5, 8));
  QTest::mouseClick(w.Label5, Qt::MiddleButton, {}, QPoint(5, 8));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Label2->setFocus();
  QTest::keyClick(w.Label2, Qt::Key_A);
  EXPECT_EQ(starter.started, std::vector<Start>{});
  EXPECT_TRUE(w.isVisible());
}

TEST_F(Launcher, PressOnOneLinkAndReleaseElsewhereIsNoClick) {
  TForm1& w = Open();
  QTest::mousePress(w.Label1, Qt::LeftButton, {}, QPoint(5, 8));
  // The release at y = 40 lies outside the 16-pixel-high label, so the press is not a click.
  QTest::mouseRelease(w.Label1, Qt::LeftButton, {}, QPoint(5, 40));
  EXPECT_EQ(starter.started, std::vector<Start>{});
  EXPECT_TRUE(w.isVisible());
}

TEST_F(Launcher, InstallingTwiceInstallsTwiceAndStaysOpen) {
  TForm1& w = Open();
  QTest::mouseClick(w.Label7, Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseClick(w.Label7, Qt::LeftButton, {}, QPoint(5, 8));
  // No duplicates are dropped: each click installs again.
  EXPECT_EQ(installer.installed, (std::vector<std::string>{kSaver, kSaver}));
  EXPECT_TRUE(w.isVisible());
}

TEST_F(Launcher, TabGoesThroughTheLinksFromTopToBottom) {
  TForm1& w = Open();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Label1->setFocus();
  // Focus is checked before each Tab, so the Tab sent from the last row, Label5, is not checked.
  for (const LinkRow& row : kLinks) {
    EXPECT_EQ(QApplication::focusWidget(), w.*row.label) << row.name;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(Launcher, ScreenReadersFindPressableLinksNamedByTheirCaptions) {
  TForm1& w = Open();
  for (const LinkRow& row : kLinks) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(w.*row.label);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(QAccessible::Name), QString::fromUtf8(row.caption));
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_TRUE(link->state().focusable);
    ASSERT_NE(link->actionInterface(), nullptr);
    EXPECT_TRUE(
        link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
}

// Where the launcher sits decides where the saver and help are looked for; paths go as
// they are, blanks and all, with one "/" between folder and name.
struct FolderRow {
  std::string folder;
  std::string saver;
  std::string help;
};

class LauncherFolder : public Launcher, public testing::WithParamInterface<FolderRow> {};

// Preview is clicked last because it closes the window; installing and help leave it open.
TEST_P(LauncherFolder, SaverAndHelpAreFoundBesideTheLauncher) {
  TForm1& w = Open(GetParam().folder);
  QTest::mouseClick(w.Label7, Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseClick(w.Label3, Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseClick(w.Label2, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_EQ(installer.installed, std::vector<std::string>{GetParam().saver});
  EXPECT_EQ(shell.opened, std::vector<std::string>{GetParam().help});
  EXPECT_EQ(starter.started, (std::vector<Start>{{GetParam().saver, {"/Y"}}}));
}

// "/" must give "/Pagewheel.scr" with no doubled slash. Trailing blanks, quotes, "$HOME" and ";"
// must reach the paths literally.
INSTANTIATE_TEST_SUITE_P(Launcher, LauncherFolder,
                         testing::Values(FolderRow{"/", "/Pagewheel.scr", "/help.html"},
                                         FolderRow{"/opt/a b/  c ", "/opt/a b/  c /Pagewheel.scr",
                                                   "/opt/a b/  c /help.html"},
                                         FolderRow{"/srv/\"quoted\" 'and' $HOME;x",
                                                   "/srv/\"quoted\" 'and' $HOME;x/Pagewheel.scr",
                                                   "/srv/\"quoted\" 'and' $HOME;x/help.html"},
                                         FolderRow{kFolder, kSaver, kFolder + "/help.html"}),
                         [](const testing::TestParamInfo<FolderRow>& info) {
                           // The test's name is made from the row's index and its folder.
                           return test::CaseName(info.index, info.param.folder);
                         });

// The real program start, with QProcess.
class LauncherStartingPrograms : public Launcher {
 protected:
  // Unlike Open, it does not wait for the window to be exposed before returning.
  TForm1& OpenWithRealStarter(const std::string& folder) {
    form.emplace(LauncherDesktop{realStarter, shell, installer}, folder);
    form->show();
    return *form;
  }
  DetachedProgramStarter realStarter;
  // A new temporary folder, empty unless a test writes to it, so here no saver exists beside the
  // launcher.
  test::TempFolder folder;
};

TEST_F(LauncherStartingPrograms, MissingSaverStartsNothingAndTheLauncherClosesAllTheSame) {
  // Both links that start the saver must still close the window when the start fails.
  for (LinkLabel* TForm1::*link : {&TForm1::Label1, &TForm1::Label2}) {
    TForm1& w = OpenWithRealStarter(folder.path());
    QTest::mouseClick(w.*link, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(w.isVisible());
    form.reset();
  }
}

TEST_F(LauncherStartingPrograms, SaverInAFolderWithBlanksGetsItsArgumentWhole) {
  // A folder name holding blanks, non-ASCII bytes and both quote characters, each of which a split
  // or a misquoted argument would break.
  const std::string inner = folder.File("My Programs \xc3\xa4 'x' \"y\"");
  ASSERT_EQ(::mkdir(inner.c_str(), 0755), 0);
  // A saver that writes its own path and its arguments, one a line, beside itself.
  const std::string saver = inner + "/Pagewheel.scr";
  {
    test::TempFolder scratch;
    // The script is written in a scratch folder and copied in as Pagewheel.scr. It writes to a
    // ".part" file and renames it, so the arguments file only appears once complete.
    std::filesystem::copy_file(scratch.Write("s",
                                             "#!/bin/sh\n"
                                             "out=\"$(dirname \"$0\")/arguments\"\n"
                                             "printf '%s\\n' \"$0\" \"$@\" > \"$out.part\"\n"
                                             "mv \"$out.part\" \"$out\"\n"),
                               saver);
  }
  // Sets the copied script executable so that it can run.
  ASSERT_EQ(::chmod(saver.c_str(), 0755), 0);
  TForm1& w = OpenWithRealStarter(inner);
  QTest::mouseClick(w.Label1, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_FALSE(w.isVisible());
  const std::string written = inner + "/arguments";
  // Waits because the program is started detached and may not have run yet when the click returns.
  ASSERT_TRUE(test::WaitFor([&] { return std::filesystem::exists(written); }));
  std::ifstream in(written, std::ios::binary);
  const std::string arguments((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  // Exactly two lines, the saver's path and "/C", show that the path reached the program as one
  // whole argument.
  EXPECT_EQ(arguments, saver + "\n/C\n");
}

}  // namespace
}  // namespace pgw
