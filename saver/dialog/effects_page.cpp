#include "saver/dialog/effects_page.h"

#include <QApplication>
#include <QFrame>

#include "saver/effects/effect_plan.h"
#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// The random choice's caption: dark blue.
const QColor kRandomColour(0, 0, 192);

struct EffectButton {
  int code;
  int left;
  int top;
};

// The two choices that are no effect of their own, then the effects' captions from the
// effects table.
QString Caption(int code) {
  if (code == kNoEffect) return QStringLiteral("No effects");
  if (code == kRandomEffect) return QStringLiteral("All (random)");
  const std::string_view caption = FindEffect(static_cast<std::int16_t>(code))->caption;
  return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// In the order of the page, column by column; places in twips inside "Choose effect".
constexpr EffectButton kButtons[] = {
    {kNoEffect, 720, 480}, {kRandomEffect, 2640, 480}, {8, 2640, 960},
    {16, 2640, 1320},      {17, 2640, 1680},           {18, 2640, 2040},
    {13, 2640, 2400},      {14, 2640, 2760},           {15, 2640, 3120},
    {19, 4800, 960},       {20, 4800, 1320},           {21, 4800, 1680},
    {9, 4800, 2040},       {10, 4800, 2400},           {11, 4800, 2760},
    {12, 4800, 3120},
};

}  // namespace

EffectsPage::EffectsPage(QWidget* parent)
    : QGroupBox(QStringLiteral("Transition effects"), parent) {
  setObjectName(QStringLiteral("Frame8"));
  setFont(PageFont());

  auto* frame20 = new QGroupBox(QStringLiteral("Choose effect"), this);
  frame20->setObjectName(QStringLiteral("Frame20"));
  frame20->setGeometry(PixelRect({120, 360, 7215, 5415}));
  // Left unset, the frame would be read out with the page's caption.
  frame20->setAccessibleName(frame20->title());

  for (const EffectButton& button : kButtons) {
    auto* option = new QRadioButton(Caption(button.code), frame20);
    option->setObjectName(QStringLiteral("Option%1").arg(button.code));
    option->move(PixelPoint(button.left, button.top));
    byCode_[button.code - kFirstCode] = option;
  }
  // The two choices above the line are bold.
  QFont bold = font();
  bold.setBold(true);
  Option(kNoEffect)->setFont(bold);
  Option(kRandomEffect)->setFont(bold);
  SetTextColour(*Option(kRandomEffect), kRandomColour);
  for (QRadioButton* option : byCode_) option->adjustSize();

  // The line under the two bold choices, from 720 to 6720 twips at a height of 840.
  auto* line2 = new QFrame(frame20);
  line2->setObjectName(QStringLiteral("Line2"));
  line2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  line2->setGeometry(PixelRect({720, 840, 6000, 0}).adjusted(0, -1, 0, 1));
}

QRadioButton* EffectsPage::Option(int code) const {
  if (code < kFirstCode || code > kLastCode) return nullptr;
  return byCode_[code - kFirstCode];
}

void EffectsPage::Load(const SaverSettings& settings) {
  if (QRadioButton* effect = Option(settings.EffectCode)) effect->setChecked(true);
}

void EffectsPage::Read(SettingsForm& form) const {
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (Option(code)->isChecked()) {
      form.effectCode = static_cast<std::int16_t>(code);
      return;
    }
  }
}

}  // namespace pgw
