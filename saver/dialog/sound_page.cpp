#include "saver/dialog/sound_page.h"

#include <string>

#include "saver/dialog/set_scroll_bar.h"
#include "saver/settings/app_files.h"
#include "saver/settings/line_break.h"
#include "saver/settings/number_text.h"
#include "saver/texts.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips_layout.h"

namespace pgw {
namespace {

// The loudness at which the player plays at full volume, its volume 0; lower settings
// play quieter.
constexpr int kLoudestSetting = 3500;

// A horizontal scroll bar at its lowest value, reachable by the keyboard, whose arrow keys
// move the thumb their way: Right and Up raise the value, Left and Down lower it.
QScrollBar* ScrollBar(int minimum, int maximum, int singleStep, int pageStep,
                      const QString& accessibleName, QWidget* parent) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(singleStep);
  bar->setPageStep(pageStep);
  bar->setValue(minimum);
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setInvertedControls(false);
  bar->setAccessibleName(accessibleName);
  return bar;
}

}  // namespace

SoundPage::SoundPage(SettingsWindowState& state, MediaPlayerControl& testPlayer,
                     CommonDialog& cdlg1, UserDialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Sound settings"), parent),
      state_(state),
      testPlayer_(testPlayer),
      cdlg1_(cdlg1),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("Frame4"));
  resize(TwipsToPixels(7575), TwipsToPixels(6015));
  setFont(PageFont());
  BuildControls();
}

void SoundPage::BuildControls() {
  Check1 = Place(new QCheckBox(QStringLiteral("Enable background music"), this), "Check1",
                 {240, 360, 7215, 495});
  Command4 =
      Place(new QPushButton(QStringLiteral("Find file"), this), "Command4", {240, 960, 1335, 375});
  Command21 = Place(new QPushButton(QStringLiteral("Clear/Disable"), this), "Command21",
                    {1800, 960, 1335, 375});

  // The chosen file's full path, shown as it stands: the settings file stores this text.
  Label2 = Place(new QLabel(QStringLiteral("Choose one sound file (MP3 recommended)"), this),
                 "Label2", {240, 1560, 6735, 615});
  Label2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Label2->setTextFormat(Qt::PlainText);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setWordWrap(true);
  Label2->setAccessibleName(QStringLiteral("Sound file"));

  Command5 =
      Place(new QPushButton(QStringLiteral("Test"), this), "Command5", {240, 2400, 1335, 375});
  Command6 =
      Place(new QPushButton(QStringLiteral("Stop"), this), "Command6", {1800, 2400, 1335, 375});

  Label3 = PlaceAutoSized(new QLabel(QStringLiteral("Repeat:"), this), "Label3", 240, 3000);
  slider22 = Place(ScrollBar(1, 100, 1, 5, QStringLiteral("Repeat"), this), "slider22",
                   {240, 3360, 3015, 255});
  connect(slider22, &QScrollBar::valueChanged, this, [this](int value) { RepeatChanged(value); });

  // Its text centred on 1215 twips from the page's left.
  Label37 = PlaceAutoSized(new QLabel(QStringLiteral("1 - 100 repeats"), this), "Label37", 0, 3690);
  Label37->move(TwipsToPixels(1215) - Label37->width() / 2, Label37->y());

  Label20 = PlaceAutoSized(new QLabel(QStringLiteral("Volume"), this), "Label20", 3960, 3000);
  slider33 = Place(ScrollBar(600, kLoudestSetting, 50, 300, QStringLiteral("Volume"), this),
                   "slider33", {3960, 3360, 3015, 255});
  connect(slider33, &QScrollBar::valueChanged, this,
          [this](int value) { testPlayer_.Volume(value - kLoudestSetting); });

  connect(Command4, &QPushButton::clicked, this, [this] { FindFile(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Test(); });
  connect(Command6, &QPushButton::clicked, this, [this] { testPlayer_.Stop(); });
  connect(Command21, &QPushButton::clicked, this, [this] { ClearDisable(); });
}

void SoundPage::Load(const SaverSettings& settings) {
  if (settings.MusicEnabled) Check1->setChecked(true);
  Label2->setText(LocalText(settings.MusicFile));
  state_.TestSoundFile = settings.MusicFile;
  SetScrollBar(*slider22, settings.MusicRepeat);
  SetScrollBar(*slider33, settings.MusicVolume);
}

void SoundPage::Read(SettingsForm& form) const {
  form.musicEnabled = Check1->isChecked();
  form.musicFile = LocalBytes(Label2->text());
  form.musicRepeat = state_.DialogRepeat;
  form.musicVolume = slider33->value();
}

void SoundPage::FindFile() {
  cdlg1_.FileName.clear();
  cdlg1_.Filter = "MP3(*.mp3)|*.mp3|WAV(*.wav)|*.wav|MIDI(*.mid)|*.mid|All file types(*.*)|*.*";
  cdlg1_.DialogTitle = "Choose sound files...";
  cdlg1_.MultiSelect = false;
  // A cancel, also one reported as a failure, leaves the file name empty. A name holding a
  // line break, which the settings file cannot keep, leaves everything as it was.
  cdlg1_.ShowOpen([this](bool) {
    if (HoldsLineBreak(cdlg1_.FileName)) {
      dialogs_.Message(window(),
                       {LeftOutForLineBreaksMessage(std::span(&cdlg1_.FileName, 1)),
                        std::string(texts::kErrorTitle), MessageButtons::Ok},
                       [](MessageAnswer) {});
      return;
    }
    if (!cdlg1_.FileName.empty()) {
      Label2->setText(LocalText(cdlg1_.FileName));
      Check1->setChecked(true);
      testPlayer_.Stop();
    }
    state_.TestSoundFile = cdlg1_.FileName;
    testPlayer_.Volume(slider33->value() - kLoudestSetting);
  });
}

void SoundPage::Test() {
  const std::string shown = LocalBytes(Label2->text());
  if (!FileExists(shown)) {
    dialogs_.Message(window(),
                     {std::string(texts::kNoSuchFileMessage) + shown,
                      std::string(texts::kErrorTitle), MessageButtons::Ok, true},
                     [](MessageAnswer) {});
    return;
  }
  testPlayer_.FileName(state_.TestSoundFile);
  // A repeat count never chosen leaves the player's own.
  if (std::optional<std::int32_t> count = TextToInt32(state_.DialogRepeat)) {
    testPlayer_.PlayCount(*count);
  }
  testPlayer_.Play();
}

// Back to no music: the repeat count to 1 and no file; the loudness, the file Test plays
// and a test that plays are left as they are.
void SoundPage::ClearDisable() {
  slider22->setValue(1);
  Label2->setText(QStringLiteral("Select one sound file..."));
  Check1->setChecked(false);
}

void SoundPage::RepeatChanged(int value) {
  const std::string count = std::to_string(value);
  Label3->setText(QStringLiteral("Repeat: ") + QString::fromStdString(count));
  Label3->adjustSize();  // room for the count
  state_.DialogRepeat = count;
}

}  // namespace pgw
