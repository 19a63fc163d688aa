/*
 * Builds the Clock page and moves the clock's settings between the stored settings, the controls
 * and the form that is saved. Load fills the controls from SaverSettings, Read copies them into a
 * SettingsForm, and ShowSaved puts back the values a save settled on. Both colour buttons share
 * one CommonDialog and paint its colour onto the sample label. Read then takes the sample's
 * palette as the clock's colours. The four format buttons are reached through Formats, whose order
 * maps to ClockType 1 to 4.
 */
#include "saver/dialog/clock_page.h"

#include <QApplication>

#include "saver/utilities/color_ref.h"
#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// The stored position is the index in this list: 0 is top left, up to 4 for the center of the
// screen.
const QStringList kPositions = {QStringLiteral("Top left"), QStringLiteral("Top right"),
                                QStringLiteral("Bottom left"), QStringLiteral("Bottom right"),
                                QStringLiteral("Center of the screen")};
// The stored size is the index, not the caption: index 0 shows as "1" and index 4 as "5".
const QStringList kSizes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5")};

// The sample's colours until the load or the user sets others.
const QColor kSampleBackground(22, 108, 150);
const QColor kSampleText(Qt::white);
// Point size of the bold sample text, which is applied before adjustSize so the label fits it.
constexpr double kSamplePoints = 12;

// A label placed at `left`, `top` twips and sized to its caption.
QLabel* MakeLabel(const QString& name, const QString& caption, int left, int top, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->move(PixelPoint(left, top));
  label->adjustSize();
  return label;
}

// A drop-down list of `items` with none of them selected.
QComboBox* MakeList(const QString& name, const QStringList& items, TwipsRect place,
                    QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setGeometry(PixelRect(place));
  list->addItems(items);
  // Adding items to an empty combo box selects the first one, so the index is reset to -1 to show
  // no selection.
  list->setCurrentIndex(-1);
  return list;
}

// Selects the item `index`, when there is one.
void SetListIndex(QComboBox& list, std::optional<std::int32_t> index) {
  // An unset or out-of-range index leaves the selection as it was; for example, 5 on the five-item
  // list changes nothing.
  if (index && *index >= 0 && *index < list.count()) list.setCurrentIndex(*index);
}

// The selected item's index; nothing when none is selected.
std::optional<int> ListIndex(const QComboBox& list) {
  // Qt reports -1 when nothing is selected; that becomes an empty optional, so the form can hold
  // no value.
  return list.currentIndex() < 0 ? std::nullopt : std::optional<int>(list.currentIndex());
}

}  // namespace

ClockPage::ClockPage(CommonDialog& cdlg1, QWidget* parent)
    : QGroupBox(QStringLiteral("Clock"), parent), cdlg1_(cdlg1) {
  setObjectName(QStringLiteral("Frame12"));
  setFont(PageFont());

  Check5 = new QCheckBox(QStringLiteral("Enable"), this);
  Check5->setObjectName(QStringLiteral("Check5"));
  Check5->setGeometry(PixelRect({360, 405, 2535, 255}));

  Frame17 = MakeFrame(QStringLiteral("Frame17"), QStringLiteral(" Options "),
                      {360, 765, 6975, 3495}, this);
  Label13 = MakeLabel(QStringLiteral("Label13"), QStringLiteral("Position"), 360, 360, Frame17);
  Combo2 = MakeList(QStringLiteral("Combo2"), kPositions, {360, 600, 2175, 315}, Frame17);
  // The accessible name and the buddy tie each list to its caption label, so assistive tools
  // announce the caption with the list.
  Combo2->setAccessibleName(Label13->text());
  Label13->setBuddy(Combo2);
  Label38 = MakeLabel(QStringLiteral("Label38"), QStringLiteral("Size"), 360, 1080, Frame17);
  Combo3 = MakeList(QStringLiteral("Combo3"), kSizes, {360, 1320, 735, 315}, Frame17);
  Combo3->setAccessibleName(Label38->text());
  Label38->setBuddy(Combo3);

  Frame18 = MakeFrame(QStringLiteral("Frame18"), QStringLiteral("Type"), {3240, 240, 3495, 1815},
                      Frame17);
  // The formats one under the other, each sized to its caption.
  const auto format = [this](int number, const QString& caption) {
    auto* option = new QRadioButton(caption, Frame18);
    option->setObjectName(QStringLiteral("Option%1").arg(number));
    // Rows are 360 twips apart, starting at 360: Option23 sits at 360, Option24 at 720 and
    // Option26 at 1440.
    option->move(PixelPoint(120, 360 * (number - 22)));
    option->adjustSize();
    return option;
  };
  Option23 = format(23, QStringLiteral("hh:mm AM/PM (11:20 PM)"));
  Option24 = format(24, QStringLiteral("hh:mm (23:20)"));
  Option25 = format(25, QStringLiteral("hh:mm:ss AM/PM (11:20:32 PM)"));
  Option26 = format(26, QStringLiteral("hh:mm (23:20:32)"));

  Frame16 = MakeFrame(QStringLiteral("Frame16"), QStringLiteral("Color"), {360, 2160, 6375, 975},
                      Frame17);
  Command22 = MakeButton(QStringLiteral("Back color"), Frame16, {120, 360, 1215, 375});
  Command22->setObjectName(QStringLiteral("Command22"));
  Command23 = MakeButton(QStringLiteral("Fore color"), Frame16, {1680, 360, 1215, 375});
  Command23->setObjectName(QStringLiteral("Command23"));
  Label27 = new QLabel(QStringLiteral("12:35:52"), Frame16);
  Label27->setObjectName(QStringLiteral("Label27"));
  QFont sampleFont = QApplication::font();
  sampleFont.setPointSizeF(kSamplePoints);
  sampleFont.setBold(true);
  Label27->setFont(sampleFont);
  Label27->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  SetBackground(*Label27, kSampleBackground);
  SetTextColour(*Label27, kSampleText);
  Label27->move(PixelPoint(4680, 360));
  Label27->adjustSize();
  // The colour dialog opens with no title of its own; whatever its outcome, the sample
  // takes its colour (black when the first one is cancelled).
  connect(Command22, &QPushButton::clicked, this, [this] {
    cdlg1_.ShowColor([this](bool) { SetBackground(*Label27, FromColorRef(cdlg1_.Color)); });
  });
  connect(Command23, &QPushButton::clicked, this, [this] {
    cdlg1_.ShowColor([this](bool) { SetTextColour(*Label27, FromColorRef(cdlg1_.Color)); });
  });
}

std::array<QRadioButton*, 4> ClockPage::Formats() const {
  return {Option23, Option24, Option25, Option26};
}

void ClockPage::Load(const SaverSettings& settings) {
  // A disabled clock leaves every control as built: unchecked, no list item selected, the default
  // sample colours and no format.
  if (!settings.ClockEnabled) return;
  Check5->setChecked(true);
  SetListIndex(*Combo2, settings.ClockPosition);
  SetListIndex(*Combo3, settings.ClockSizeIndex);
  if (std::optional<QColor> back = FromColorRef(settings.ClockBackColor)) {
    SetBackground(*Label27, *back);
  }
  if (std::optional<QColor> fore = FromColorRef(settings.ClockForeColor)) {
    SetTextColour(*Label27, *fore);
  }
  const bool known = settings.ClockType >= 1 && settings.ClockType <= 4;
  // ClockType 1 to 4 selects button index 0 to 3; any other value, such as 0 or 7, selects index
  // 1, the hh:mm button.
  Formats()[known ? static_cast<std::size_t>(settings.ClockType - 1) : 1]->setChecked(true);
}

void ClockPage::Read(SettingsForm& form) const {
  form.clockEnabled = Check5->isChecked();
  form.clockSizeIndex = ListIndex(*Combo3);
  form.clockPositionIndex = ListIndex(*Combo2);
  // The saved colours are the ones the sample shows, set either by Load or by the colour buttons.
  form.clockBackColor = ToColorRef(Label27->palette().color(QPalette::Window));
  form.clockForeColor = ToColorRef(Label27->palette().color(QPalette::WindowText));
  const std::array<QRadioButton*, 4> formats = Formats();
  // With no button checked, clockType keeps whatever the form held; with Option25 checked, it
  // becomes 3.
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (formats[i]->isChecked()) form.clockType = static_cast<std::int16_t>(i + 1);
  }
}

void ClockPage::ShowSaved(const SettingsForm& form) {
  // Expects the form to hold a position, a size and a type from 1 to 4, as for an enabled clock;
  // the optionals are dereferenced without a check.
  Combo2->setCurrentIndex(*form.clockPositionIndex);
  Combo3->setCurrentIndex(*form.clockSizeIndex);
  Formats()[static_cast<std::size_t>(*form.clockType - 1)]->setChecked(true);
}

}  // namespace pgw
