/*
 * Builds the launcher's fixed-size window from a picture and eight link labels, and wires each
 * label's hover and click callbacks to the form's handlers. Hovering a label turns it silver, and
 * a move over the bare window or the picture turns every label navy again. Clicks go out through
 * the LauncherDesktop references: the starter runs the saver with one argument and closes the
 * window, the installer registers the saver, and the shell opens pages, mail and help. The saver
 * and help paths are built from the folder that FormCreate stores.
 */
#include "launcher/settings.h"

#include <algorithm>

#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include "launcher/texts.h"
#include "saver/settings/app_files.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

namespace lt = launcher_texts;

const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
constexpr int kLinkPointSize = 10;
constexpr int kLinkLeft = 50;
constexpr int kLinkHeight = 16;

// Builds from the view's pointer and length, so the view need not end in a null character.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the label's own font family, which MakeLink set to Arial, and puts back only the colour
// and the 10-point size.
void SetNavyAtLinkSize(QLabel* label) {
  SetTextColour(*label, kNavy);
  QFont font = label->font();
  font.setPointSize(kLinkPointSize);
  label->setFont(font);
}

// A link label at its place, navy in Arial 10 points, sized to its caption: the size given
// is Arial's, and a caption that a substituted font makes larger still shows whole.
LinkLabel* MakeLink(std::string_view caption, int top, int width, QWidget* parent) {
  auto* label = new LinkLabel(Text(caption), parent);
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(kLinkPointSize);
  label->setFont(font);
  SetTextColour(*label, kNavy);
  const QSize text = label->sizeHint();
  // Width and height are at least what the caller gives: a caption 40 pixels wide in a label given
  // 37 makes it 40 wide, and the height never falls below 16.
  label->setGeometry(kLinkLeft, top, std::max(width, text.width()),
                     std::max(kLinkHeight, text.height()));
  return label;
}

}  // namespace

TForm1::TForm1(LauncherDesktop desktop, const std::string& launcherFolder) : desktop_(desktop) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(Text(lt::kCaption));
  setWindowIcon(QIcon(QStringLiteral(":/launcher/icon.svg")));
  setFixedSize(582, 403);
  SetBackground(*this, Qt::white);
  setMouseTracking(true);

  // From bottom to top: the picture, then the links from the top of the window down, the
  // order the keyboard focus takes through them.
  Image1 = new PictureLabel(this);
  // Made first, so it lies beneath the links; its rectangle starts left of and above the window
  // and runs past its right edge, so those edges are cut off.
  Image1->setPixmap(QPixmap(QStringLiteral(":/launcher/picture.svg")));
  Image1->setGeometry(-16, -8, 620, 400);
  Label1 = MakeLink(lt::kSettingsLink, 169, 171, this);
  Label7 = MakeLink(lt::kInstallLink, 193, 157, this);
  Label2 = MakeLink(lt::kPreviewLink, 217, 121, this);
  Label8 = MakeLink(lt::kUpdateLink, 241, 98, this);
  Label4 = MakeLink(lt::kHomePageLink, 265, 145, this);
  Label6 = MakeLink(lt::kMailLink, 289, 37, this);
  Label3 = MakeLink(lt::kHelpLink, 313, 26, this);
  Label5 = MakeLink(lt::kExitLink, 345, 23, this);

  // Each label's hover handler only recolours it, so a label stays silver until the pointer moves
  // over the window or the picture.
  Image1->MouseMove = [this] { Image1MouseMove(); };
  Label1->MouseMove = [this] { Label1MouseMove(); };
  Label2->MouseMove = [this] { Label2MouseMove(); };
  Label3->MouseMove = [this] { Label3MouseMove(); };
  Label4->MouseMove = [this] { Label4MouseMove(); };
  Label5->MouseMove = [this] { Label5MouseMove(); };
  Label6->MouseMove = [this] { Label6MouseMove(); };
  Label7->MouseMove = [this] { Label7MouseMove(); };
  Label8->MouseMove = [this] { Label8MouseMove(); };
  Label1->Click = [this] { Label1Click(); };
  // The install link runs Label4Click and the home page link runs sajt, so the handler names do
  // not follow the label names.
  Label7->Click = [this] { Label4Click(); };
  Label2->Click = [this] { Label2Click(); };
  Label8->Click = [this] { Label8Click(); };
  Label4->Click = [this] { sajt(); };
  Label6->Click = [this] { Label6Click(); };
  Label3->Click = [this] { Label3Click(); };
  Label5->Click = [this] { Label5Click(); };

  // The window's inside is centred; a window manager's frame goes around it.
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                  QGuiApplication::primaryScreen()->availableGeometry()));
  FormCreate(launcherFolder);
}

// Mouse tracking is on, so this arrives for moves with no button held and returns the labels to
// navy once the pointer reaches the bare window.
void TForm1::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  FormMouseMove();
}

// Runs last in the constructor; until then launcherFolder_ is empty.
void TForm1::FormCreate(const std::string& launcherFolder) {
  launcherFolder_ = launcherFolder;
}

void TForm1::FormMouseMove() {
  ResetLabels();
}
void TForm1::Image1MouseMove() {
  ResetLabels();
}

void TForm1::Label1MouseMove() {
  SetTextColour(*Label1, kSilver);
}
void TForm1::Label2MouseMove() {
  SetTextColour(*Label2, kSilver);
}
void TForm1::Label3MouseMove() {
  SetTextColour(*Label3, kSilver);
}
void TForm1::Label4MouseMove() {
  SetTextColour(*Label4, kSilver);
}
void TForm1::Label5MouseMove() {
  SetTextColour(*Label5, kSilver);
}
void TForm1::Label6MouseMove() {
  SetTextColour(*Label6, kSilver);
}
void TForm1::Label7MouseMove() {
  SetTextColour(*Label7, kSilver);
}
void TForm1::Label8MouseMove() {
  SetTextColour(*Label8, kSilver);
}

void TForm1::ResetLabels() {
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8}) {
    SetNavyAtLinkSize(label);
  }
}

void TForm1::Label1Click() {
  StartSaver(lt::kSettingsArgument);
}
void TForm1::Label2Click() {
  StartSaver(lt::kPreviewArgument);
}

// The launcher stays open; a second click installs once more.
void TForm1::Label4Click() {
  desktop_.installer.Install(SaverPath());
}

void TForm1::Label8Click() {
  desktop_.shell.Open(std::string(lt::kUpdateCheckPage));
}
void TForm1::sajt() {
  desktop_.shell.Open(std::string(lt::kProductPage));
}

void TForm1::Label6Click() {
  // The address and the subject query are joined after the mailto: scheme into one link.
  desktop_.shell.Open(std::string(lt::kMailTo) + std::string(lt::kContactAddress) +
                      std::string(lt::kMailQuery));
}

void TForm1::Label3Click() {
  desktop_.shell.Open(AppFile(launcherFolder_, lt::kHelpFile));
}
void TForm1::Label5Click() {
  close();
}

// Whether the saver started is not looked at: the launcher closes all the same.
void TForm1::StartSaver(std::string_view argument) {
  desktop_.starter.Start(SaverPath(), {std::string(argument)});
  close();
}

std::string TForm1::SaverPath() const {
  return AppFile(launcherFolder_, lt::kSaverFile);
}

}  // namespace pgw
