// Filling the settings window's controls from the settings record when it opens. Each
// step that finds a value it cannot use leaves its control as laid out and the next one
// runs.
#include <QScrollBar>

#include "saver/dialog/form2.h"
#include "saver/settings/background_page.h"
#include "saver/settings/number_text.h"
#include "saver/texts.h"
#include "saver/utilities/color_ref.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// Sets the scroll bar to `number` rounded, when that lies in its range; a change of value
// runs the scroll bar's own handler.
void SetScrollBar(QScrollBar& bar, std::optional<double> number) {
  const std::optional<std::int32_t> value = number ? RoundedToInt32(*number) : std::nullopt;
  if (value && *value >= bar.minimum() && *value <= bar.maximum()) bar.setValue(*value);
}

// Selects the item `index`, when there is one.
void SetListIndex(QComboBox& list, std::optional<std::int32_t> index) {
  if (index && *index >= 0 && *index < list.count()) list.setCurrentIndex(*index);
}

}  // namespace

void Form2::LoadControls() {
  // 1. The entries, unless the list is to start empty. Entries of the file that the list
  // cannot keep are told before a save can leave them out.
  if (mode_ != RunMode::First) {
    for (const std::string& page : settings_.Pages) {
      if (!page.empty()) Frame1->AddEntry(page);
    }
    if (settings_.EntriesNotKept > 0) {
      platform_.dialogs.Message(this,
                                {std::string(texts::kEntriesNotKeptMessageStart) +
                                     std::to_string(settings_.EntriesNotKept) +
                                     std::string(texts::kEntriesNotKeptMessageEnd),
                                 std::string(texts::kProgramTitle), MessageButtons::Ok},
                                [](MessageAnswer) {});
    }
  }
  // 2 to 6. Working offline and the music.
  Frame1->Check4->setChecked(settings_.WorkOffline);
  if (settings_.MusicEnabled) Frame4->Check1->setChecked(true);
  Frame4->Label2->setText(LocalText(settings_.MusicFile));
  state.TestSoundFile = settings_.MusicFile;
  SetScrollBar(*Frame4->slider22, settings_.MusicRepeat);
  SetScrollBar(*Frame4->slider33, settings_.MusicVolume);
  // 7. The withhold time: the label tells the stored time also where the scroll bar
  // cannot show it.
  SetScrollBar(*Frame2->slider11, TextToNumber(settings_.WithholdSeconds));
  Frame2->Label1->setText(QStringLiteral("Page withhold time(sec): ") +
                          LocalText(settings_.WithholdSeconds));
  // 8 to 13. Order, background colour, window size, pointer, termination, scroll bars.
  (settings_.RandomOrder ? Frame2->Option2 : Frame2->Option1)->setChecked(true);
  if (std::optional<QColor> color = ColorFromSetting(settings_.BackColor)) {
    SetBackground(*Frame2->Frame6, *color);
  }
  if (settings_.DisplaySize == texts::kFullDisplay) {
    Frame2->Option3->setChecked(true);
  } else if (!settings_.DisplaySize.empty()) {
    Frame2->Option4->click();
    Frame2->Combo1->setEditText(LocalText(settings_.DisplaySize));
  }
  Frame2->Check2->setChecked(settings_.HideMouse);
  (settings_.Exit == ExitMode::ByBar ? Frame2->Option6 : Frame2->Option5)->setChecked(true);
  Frame2->Check3->setChecked(settings_.HideScrollBars);
  // 14. The clock, only when it is on.
  if (settings_.ClockEnabled) {
    Frame12->Check5->setChecked(true);
    SetListIndex(*Frame12->Combo2, settings_.ClockPosition);
    SetListIndex(*Frame12->Combo3, settings_.ClockSizeIndex);
    if (std::optional<QColor> back = FromColorRef(settings_.ClockBackColor)) {
      SetBackground(*Frame12->Label27, *back);
    }
    if (std::optional<QColor> fore = FromColorRef(settings_.ClockForeColor)) {
      SetTextColour(*Frame12->Label27, *fore);
    }
    const bool known = settings_.ClockType >= 1 && settings_.ClockType <= 4;
    ClockFormats()[known ? static_cast<std::size_t>(settings_.ClockType - 1) : 1]->setChecked(true);
  }
  // 15. A stored password is locked until the user unlocks it with the old one.
  if (settings_.PasswordProtection) {
    const QString password = LocalText(settings_.Password);
    Frame14->Text4->setText(password);
    Frame14->Text5->setText(password);
    Frame14->Check6->setChecked(true);
    Frame14->Text4->setEnabled(false);
    Frame14->Text5->setEnabled(false);
    Frame14->Check6->setEnabled(false);
  }
  // 16. The effect.
  if (QRadioButton* effect = Frame8->Option(settings_.EffectCode)) effect->setChecked(true);
  // 17. The background page in the background colour.
  std::string error;
  RenewBackgroundPage(appFolder_, settings_.BackColor, error);
}

}  // namespace pgw
