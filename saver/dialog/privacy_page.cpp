/*
 * Builds and runs the privacy page: an "Enable" check box, two password boxes, and an old-password
 * panel that covers them, with Enter and Esc caught by an event filter on the three boxes. A
 * password becomes locked in two ways: by Load, when the settings have protection on, or by
 * Confirm, when Enter finds both boxes equal, not empty and keepable by the settings file. Locking
 * checks the check box and disables it and both boxes. Command24 opens the old-password panel only
 * while the page is locked. Unlock, reached by Enter in that panel, empties and re-enables the
 * boxes when the old password matches Text4.
 */
#include "saver/dialog/privacy_page.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "saver/settings/password.h"
#include "saver/texts.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips_layout.h"

namespace pgw {
namespace {

// Applied below as the maximum length of Text4, Text5 and Text6.
constexpr int kLongestPassword = 50;

// A command button whose caption wraps onto more lines when one line is too narrow for it.
class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  // Draws the button's frame from an option whose text is cleared, then draws the caption itself,
  // word-wrapped and centred in the style's contents rectangle, so a caption too wide for one line
  // takes two instead of being cut off.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(room, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
  }
};

// A text box that shows "*" for each character; its accessible name is its label's caption.
QLineEdit* PasswordBox(const QLabel& label, QWidget* parent) {
  // The label must already hold its caption, since the box's accessible name is copied from it
  // here and does not follow later changes.
  auto* box = new QLineEdit(parent);
  box->setEchoMode(QLineEdit::Password);
  box->setAccessibleName(label.text());
  return box;
}

// A label whose text wraps within its width.
QLabel* WrappingLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

}  // namespace

PrivacyPage::PrivacyPage(UserDialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Privacy protection"), parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Frame14"));
  resize(TwipsToPixels(7575), TwipsToPixels(6015));
  setFont(PageFont());
  BuildControls();
}

void PrivacyPage::BuildControls() {
  Check6 = Place(new QCheckBox(QStringLiteral("Enable"), this), "Check6", {240, 360, 1815, 255});
  Label39 =
      Place(WrappingLabel(QStringLiteral("Choose this option to restrict access to your computer "
                                         "after screen saver start."),
                          this),
            "Label39", {240, 720, 7095, 255});
  Label41[0] =
      Place(WrappingLabel(QStringLiteral("When screen saver activates, password will be needed to "
                                         "unlock this computer. "),
                          this),
            "Label41_0", {240, 1080, 7125, 195});
  Label41[1] =
      Place(WrappingLabel(QStringLiteral("Where the desktop has a screen lock (XScreenSaver, MATE, "
                                         "Xfce, GNOME, KDE), it locks the screen: unlock it with "
                                         "the password you use at login."),
                          this),
            "Label41_1", {240, 1440, 7125, 390});
  Label41[2] = Place(
      WrappingLabel(QStringLiteral("Where none runs, Pagewheel asks for the password below. If "
                                   "you forget it, log in on a text console (Ctrl+Alt+F3) and "
                                   "end Pagewheel there."),
                    this),
      "Label41_2", {240, 2040, 7065, 390});

  Label29 =
      PlaceAutoSized(new QLabel(QStringLiteral("Enter password"), this), "Label29", 600, 3120);
  Text4 = Place(PasswordBox(*Label29, this), "Text4", {600, 3360, 2055, 300});
  Label30 = PlaceAutoSized(new QLabel(QStringLiteral("Retype"), this), "Label30", 600, 3840);
  Text5 = Place(PasswordBox(*Label30, this), "Text5", {600, 4080, 2055, 300});
  Label33 =
      PlaceAutoSized(new QLabel(QStringLiteral("And press Enter..."), this), "Label33", 600, 4560);
  Command24 = Place(new WrappingButton(QStringLiteral("Change/remove password"), this), "Command24",
                    {2880, 3780, 1695, 615});

  // The old-password panel, made last so that it lies above the password boxes it covers.
  Frame15 = Place(new QGroupBox(QStringLiteral("Change password"), this), "Frame15",
                  {240, 2760, 7095, 2055});
  Frame15->setAccessibleName(Frame15->title());  // else it would take the page's title
  // Filled so that the password boxes and labels beneath it do not show through while it is open.
  Frame15->setAutoFillBackground(true);
  Label31 = PlaceAutoSized(new QLabel(QStringLiteral("Type old password and press ENTER"), Frame15),
                           "Label31", 270, 495);
  Text6 = Place(PasswordBox(*Label31, Frame15), "Text6", {300, 960, 2775, 300});
  Label32 = PlaceAutoSized(new QLabel(QStringLiteral("Press Esc to cancel"), Frame15), "Label32",
                           360, 1440);
  // Stays hidden until OpenOldPasswordPanel shows it.
  Frame15->hide();

  // The show's password panel takes at most 50 characters: a longer password could never
  // be typed there.
  for (QLineEdit* box : {Text4, Text5, Text6}) {
    box->setMaxLength(kLongestPassword);
    // Lets eventFilter see each key before the box does, so Enter and Esc can be taken.
    box->installEventFilter(this);
  }
  connect(Command24, &QPushButton::clicked, this, [this] { OpenOldPasswordPanel(); });
}

void PrivacyPage::Load(const SaverSettings& settings) {
  // With protection off, the boxes stay empty and every control stays enabled, as built.
  if (!settings.PasswordProtection) return;
  // Both boxes get the stored password and all three controls are disabled: this is the lock that
  // Command24's panel must open before anything can change.
  const QString password = LocalText(settings.Password);
  Text4->setText(password);
  Text5->setText(password);
  Check6->setChecked(true);
  Text4->setEnabled(false);
  Text5->setEnabled(false);
  Check6->setEnabled(false);
}

void PrivacyPage::Read(SettingsForm& form) const {
  form.passwordProtection = Check6->isChecked();
  // Only Text4 is read; ProtectedWithDifferentPasswords compares it with Text5.
  form.password = LocalBytes(Text4->text());
}

bool PrivacyPage::ProtectedWithDifferentPasswords() const {
  // An unchecked box never counts as a mismatch, whatever the two boxes hold.
  return Check6->isChecked() && Text4->text() != Text5->text();
}

bool PrivacyPage::PasswordKept() {
  if (PasswordKeptByTheFile(LocalBytes(Text4->text()))) return true;
  dialogs_.Message(window(),
                   {std::string(texts::kPasswordNotKeptMessage), std::string(texts::kErrorTitle),
                    MessageButtons::Ok},
                   [](MessageAnswer) {});
  return false;
}

void PrivacyPage::Confirm(std::string_view mismatch) {
  // The mismatch is tested first, so one empty box beside a filled one still gets the mismatch
  // message.
  if (Text4->text() != Text5->text()) {
    dialogs_.Message(window(),
                     {std::string(mismatch), std::string(texts::kProgramTitle), MessageButtons::Ok},
                     [](MessageAnswer) {});
    return;
  }
  // Two empty boxes, or a password the file would not keep, leave the page unlocked; only the
  // second case tells the user, inside PasswordKept.
  if (Text4->text().isEmpty() || !PasswordKept()) return;
  // Confirming a password also turns protection on, even when Enable was unchecked.
  Check6->setChecked(true);
  Check6->setEnabled(false);
  Text4->setEnabled(false);
  Text5->setEnabled(false);
}

void PrivacyPage::OpenOldPasswordPanel() {
  if (Check6->isEnabled()) return;  // nothing is locked
  Frame15->show();
  // Cleared on each opening so that an earlier attempt does not remain.
  Text6->clear();
  Text6->setFocus();
}

// The old password opens the lock: the boxes are empty for a new one, and protection
// stays on until the user turns it off.
void PrivacyPage::Unlock() {
  // A wrong old password leaves the panel open and says nothing; the user may retry or press Esc.
  if (Text6->text() != Text4->text()) return;
  Text4->setEnabled(true);
  Text5->setEnabled(true);
  Text4->clear();
  Text5->clear();
  Frame15->hide();
  Check6->setEnabled(true);
}

// Returning true consumes the key so the box gets nothing further; every other key and event goes
// on to QGroupBox.
bool PrivacyPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && watched == Text4) {
      Confirm(texts::kFirstPasswordDiffersMessage);
      return true;
    }
    if (enter && watched == Text5) {
      Confirm(texts::kSecondPasswordDiffersMessage);
      return true;
    }
    if (enter && watched == Text6) {
      Unlock();
      return true;
    }
    // Esc only closes the panel; the lock stays as it was.
    if (key == Qt::Key_Escape && watched == Text6) {
      Frame15->hide();
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace pgw
