#include "saver/dialog/form2.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "saver/settings/app_files.h"
#include "saver/texts.h"
#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

MessageRequest ErrorMessage(std::string_view text, MessageButtons buttons = MessageButtons::Ok) {
  return {std::string(text), std::string(texts::kErrorTitle), buttons};
}

}  // namespace

Form2::Form2(SaverSettings& settings, RunMode mode, std::string appFolder,
             SettingsWindowPlatform platform)
    : cdlg1(platform.dialogs, this),
      settings_(settings),
      mode_(mode),
      appFolder_(std::move(appFolder)),
      platform_(std::move(platform)) {
  setWindowTitle(Text(texts::kSettingsCaption));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowIcon(QIcon(QStringLiteral(":/dialog/icon.svg")));
  setFixedSize(TwipsToPixels(9660), TwipsToPixels(7260));
  move(QGuiApplication::primaryScreen()->availableGeometry().center() - rect().center());
  BuildControls();
  LoadControls();
}

void Form2::BuildControls() {
  VerticalMenu1 = new VerticalMenu(this);
  VerticalMenu1->setGeometry(PixelRect({45, 120, 1935, 6975}));
  VerticalMenu1->setAccessibleName(QStringLiteral("Settings"));
  struct Item {
    const char* caption;
    const char* icon;
  };
  const struct {
    const char* caption;
    std::vector<Item> items;
  } groups[] = {
      {"Options",
       {{"Files/Web locations", "files"},
        {"Sound settings", "sound"},
        {"Display options", "display"},
        {"Clock", "clock"},
        {"Privacy protection", "privacy"},
        {"Transition effects", "effects"}}},
      {"Program", {{"Help", "help"}, {"About", "about"}}},
      {"Finish settings", {{"Save changes", "save"}, {"Discard changes", "discard"}}},
  };
  for (const auto& group : groups) {
    VerticalMenu1->AddGroup(QString::fromLatin1(group.caption));
    for (const Item& item : group.items) {
      VerticalMenu1->AddItem(QString::fromLatin1(item.caption),
                             QIcon(QStringLiteral(":/dialog/menu_%1.svg").arg(item.icon)));
    }
  }
  VerticalMenu1->ItemClick = [this](int group, int item) { MenuItemClick(group, item); };

  Frame13 = new QFrame(this);
  Frame13->setGeometry(PixelRect({2040, -120, 7575, 1095}));
  SetBackground(*Frame13, QColor(114, 114, 114));
  Image2 = new QLabel(Frame13);
  Image2->setGeometry(PixelRect({0, 120, 8640, 975}));
  Image2->setPixmap(QIcon(QStringLiteral(":/dialog/banner.svg")).pixmap(Image2->size()));
  Command17 = new QToolButton(Frame13);
  Command17->setGeometry(PixelRect({6600, 240, 855, 730}));
  Command17->setIcon(QIcon(QStringLiteral(":/dialog/preview.svg")));
  Command17->setIconSize(Command17->size() - QSize(6, 6));
  Command17->setAutoRaise(true);
  Command17->setFocusPolicy(Qt::StrongFocus);
  Command17->setToolTip(QStringLiteral("Preview"));
  Command17->setAccessibleName(QStringLiteral("Preview"));
  connect(Command17, &QToolButton::clicked, this, [this] { WriteSettingsFile(); });

  // The pages lie on one another in one place, the display options on top.
  Frame1 = new FilesPage(settings_, cdlg1, platform_.dialogs, this);
  Frame1->ImportToolClick = [this] { OpenImportTool(); };
  Frame4 = new SoundPage(state, platform_.testPlayer, cdlg1, platform_.dialogs, this);
  Frame12 = new ClockPage(cdlg1, this);
  Frame14 = new PrivacyPage(platform_.dialogs, this);
  Frame8 = new EffectsPage(this);
  Frame9 = new AboutPage(platform_.shell, platform_.dialogs, this);
  Frame2 = new DisplayPage(cdlg1, this);
  for (QWidget* page :
       std::initializer_list<QWidget*>{Frame1, Frame4, Frame2, Frame12, Frame14, Frame8, Frame9}) {
    page->setGeometry(PixelRect({2040, 1080, 7575, 6015}));
  }
  // Only the page on top can be seen: the others are hidden too, so that the keyboard
  // never reaches a control the user cannot see.
  ShowPage(Frame2);
}

void Form2::OpenImportTool() {
  if (ImportTool == nullptr) ImportTool = new Form3(*Frame1, cdlg1, platform_.dialogs, this);
  ImportTool->show();
  ImportTool->raise();
  ImportTool->activateWindow();
}

void Form2::closeEvent(QCloseEvent* event) {
  if (ImportTool != nullptr) ImportTool->close();
  // The Sound page's test plays only while the window is open: a preview, which starts
  // the show before the window closes, plays its own music from its activation or none.
  platform_.testPlayer.Stop();
  QWidget::closeEvent(event);
}

void Form2::HideAllPages() {
  for (QWidget* page :
       std::initializer_list<QWidget*>{Frame1, Frame4, Frame2, Frame12, Frame14, Frame8, Frame9}) {
    page->hide();
  }
}

void Form2::ShowPage(QWidget* page) {
  HideAllPages();
  page->show();
}

void Form2::MenuItemClick(int group, int item) {
  if (group == 1) {
    QWidget* pages[] = {Frame1, Frame4, Frame2, Frame12, Frame14, Frame8};
    if (item >= 1 && item <= 6) ShowPage(pages[item - 1]);
  } else if (group == 2 && item == 1) {
    platform_.shell.Open(AppFile(appFolder_, texts::kHelpFile));
  } else if (group == 2 && item == 2) {
    ShowPage(Frame9);
  } else if (group == 3 && (item == 1 || item == 2)) {
    FinishSettings(item);
  }
}

// The checks that both ways out of the window make first; a check that fails leaves the
// window open on the page to put right.
void Form2::FinishSettings(int item) {
  if (!Frame1->HasEntries()) {
    platform_.dialogs.Message(this, ErrorMessage(texts::kEmptyListMessage, MessageButtons::YesNo),
                              [this, item](MessageAnswer answer) {
                                if (answer == MessageAnswer::Yes) {
                                  ShowPage(Frame1);
                                } else {
                                  Finish(item);
                                }
                              });
    return;
  }
  if (Frame14->ProtectedWithDifferentPasswords()) {
    platform_.dialogs.Message(this, ErrorMessage(texts::kPasswordsDifferMessage),
                              [this](MessageAnswer) { ShowPage(Frame14); });
    return;
  }
  if (Frame2->WindowSizeMissing()) {
    platform_.dialogs.Message(this, ErrorMessage(texts::kNoWindowSizeMessage),
                              [this](MessageAnswer) {
                                ShowPage(Frame2);
                                Frame2->FocusWindowSize();
                              });
    return;
  }
  Finish(item);
}

void Form2::Finish(int item) {
  if (item == 1) {
    state.SaveOnly = true;
    hide();
    // A file that cannot be written leaves the window open with everything as it was.
    if (!WriteSettingsFile()) return;
    // A new password is not the one that unlocks a desktop's screen saver's lock: the user
    // hears so before the program ends.
    if (state.NewPassword) {
      platform_.askWhetherADesktopSaverRunsPagewheel([this](bool runs) {
        if (!runs) {
          End();
          return;
        }
        platform_.dialogs.Message(this,
                                  {std::string(texts::kLoginPasswordUnlocksMessage),
                                   std::string(texts::kProgramTitle), MessageButtons::Ok},
                                  [this](MessageAnswer) { End(); });
      });
      return;
    }
  }
  End();
}

void Form2::End() {
  close();
  // A window that "Save changes" hid first no longer counts as the last one to close.
  platform_.endProgram();
}

}  // namespace pgw
