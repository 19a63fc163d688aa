// The settings window's Transition effects page: one option button per effect code,
// 7 to 22.
#pragma once

#include <QGroupBox>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <optional>

namespace pgw {

// The buttons are laid out in twips, as the settings window's layout gives them, and
// are exclusive. None is selected until the load or the user chooses one.
class EffectsPage : public QGroupBox {
 public:
  explicit EffectsPage(QWidget* parent);

  // The button of effect `code`; nullptr for a code outside 7 to 22.
  QRadioButton* Option(int code) const;
  // The code of the selected button; nothing when none is selected.
  std::optional<std::int16_t> SelectedCode() const;

  QRadioButton* Option7;
  QRadioButton* Option8;
  QRadioButton* Option9;
  QRadioButton* Option10;
  QRadioButton* Option11;
  QRadioButton* Option12;
  QRadioButton* Option13;
  QRadioButton* Option14;
  QRadioButton* Option15;
  QRadioButton* Option16;
  QRadioButton* Option17;
  QRadioButton* Option18;
  QRadioButton* Option19;
  QRadioButton* Option20;
  QRadioButton* Option21;
  QRadioButton* Option22;

 private:
  static constexpr int kFirstCode = 7;
  static constexpr int kLastCode = 22;
  // The buttons by code, from kFirstCode.
  std::array<QRadioButton*, kLastCode - kFirstCode + 1> byCode_{};
};

}  // namespace pgw
