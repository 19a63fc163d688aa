/*
 * Builds the Display options page from controls placed in twips, wires them to one another, and
 * moves values between them and the settings. Load fills the controls from SaverSettings, and Read
 * copies them into a SettingsForm. The withhold time and background colour live as text in
 * withholdSeconds_ and backColor_. The scroll bar and the colour dialog rewrite these, and Read
 * hands them on unchanged. The colour swatch Frame6 acts as a button through eventFilter, and both
 * it and Command7 open the shared colour dialog.
 */
#include "saver/dialog/display_page.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <string>

#include "saver/dialog/set_scroll_bar.h"
#include "saver/settings/number_text.h"
#include "saver/texts.h"
#include "saver/utilities/color_ref.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// Bounds of the withhold scroll bar in seconds; a page step of 5 moves 1 to 6.
constexpr int kWithholdMin = 1;
constexpr int kWithholdMax = 60;
constexpr int kWithholdPageStep = 5;

// The size box's list, in this order; kDefaultWindowSize indexes into it.
const QStringList kWindowSizes = {QStringLiteral("640x480"), QStringLiteral("800x600"),
                                  QStringLiteral("1024x768"), QStringLiteral("1280x1024")};
// The list index that Option4 puts into an empty size box: "800x600".
constexpr int kDefaultWindowSize = 1;

// The monitors' choices, by MonitorMode.
const QStringList kMonitorChoices = {QStringLiteral("A different entry on each"),
                                     QStringLiteral("The same entry on each"),
                                     QStringLiteral("Only the primary monitor")};

// An option button placed at `left`, `top` twips and sized to its caption.
QRadioButton* MakeOption(const QString& name, const QString& caption, int left, int top,
                         QWidget* parent) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  option->move(PixelPoint(left, top));
  // Sized after the move so the width fits the caption; an empty caption leaves room for just the
  // indicator.
  option->adjustSize();
  return option;
}

// Gives a word-wrapping `label` the room between its left edge and `neighbour`, less a
// small gap, and the height its text takes there.
void FitLeftOf(QLabel& label, const QWidget& neighbour) {
  constexpr int kGap = 4;
  // For example, a neighbour at x 174 and a label at x 16 give 174 - 16 - 4 = 154 pixels.
  const int width = neighbour.x() - label.x() - kGap;
  // Label1 turns on word wrap before its first fit, so the height follows the wrapped lines.
  label.resize(width, label.heightForWidth(width));
}

// The picture round the colour swatch: a raised tile with a sunken well for the swatch
// (`well`, in pixels inside the picture) and, under it, three dots of paint.
QPixmap SwatchPicture(const QSize& size, const QRect& well, const QPalette& palette) {
  QPixmap picture(size);
  picture.fill(palette.color(QPalette::Button));
  QPainter painter(&picture);
  // The outer tile is raised with a one-pixel edge.
  qDrawShadePanel(&painter, picture.rect(), palette, false, 1);
  // The well grows by a pixel on each side, so its sunken edge sits just outside the swatch.
  qDrawShadePanel(&painter, well.adjusted(-1, -1, 1, 1), palette, true, 1);
  constexpr int kDot = 4;
  // The dots sit midway between the well's bottom and the picture's. With a 32-pixel picture and a
  // well ending at row 19, top = (19 + 32 - 4) / 2 + 1 = 24, so the dots fill rows 24 to 27.
  const int top = (well.bottom() + size.height() - kDot) / 2 + 1;
  const QColor paints[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    // Each dot starts 7 pixels after the last. For a well at x 2 they start at 4, 11 and 18.
    painter.fillRect(well.left() + 2 + i * (kDot + 3), top, kDot, kDot, paints[i]);
  }
  return picture;
}

}  // namespace

DisplayPage::DisplayPage(CommonDialog& cdlg1, QWidget* parent)
    : QGroupBox(QStringLiteral("Display options"), parent), cdlg1_(cdlg1) {
  setObjectName(QStringLiteral("Frame2"));
  setFont(PageFont());

  Frame3 = MakeFrame(QStringLiteral("Frame3"), QStringLiteral(" File/address selecting "),
                     {240, 360, 2175, 1095}, this);
  Option1 = MakeOption(QStringLiteral("Option1"), QStringLiteral("As listed"), 240, 360, Frame3);
  // Option1, Option5 and Option3 start checked, so each pair has a choice before Load.
  Option1->setChecked(true);
  Option2 = MakeOption(QStringLiteral("Option2"), QStringLiteral("Random"), 240, 720, Frame3);

  Frame7 = MakeFrame(QStringLiteral("Frame7"), QStringLiteral(" Screen saver termination "),
                     {2520, 360, 4935, 1095}, this);
  Option5 =
      MakeOption(QStringLiteral("Option5"), QStringLiteral("On mouse move"), 240, 285, Frame7);
  Option5->setChecked(true);
  Option6 = new QRadioButton(
      QStringLiteral("Go to the left side of the screen and click on exit bar"), Frame7);
  Option6->setObjectName(QStringLiteral("Option6"));
  // A fixed geometry rather than a fitted one keeps the long caption inside Frame7's width.
  Option6->setGeometry(PixelRect({240, 600, 4455, 375}));

  Check2 = new QCheckBox(QStringLiteral("Hide mouse pointer"), this);
  Check2->setObjectName(QStringLiteral("Check2"));
  Check2->setGeometry(PixelRect({240, 1680, 3615, 255}));
  Check3 = new QCheckBox(QStringLiteral("Hide scroll bars"), this);
  Check3->setObjectName(QStringLiteral("Check3"));
  Check3->setGeometry(PixelRect({2640, 1680, 1815, 255}));

  Label1 = new QLabel(QStringLiteral("Adjust pages withhold time (sec): "), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(PixelPoint(240, 2190));
  Label1->setWordWrap(true);
  slider11 = new QScrollBar(Qt::Horizontal, this);
  slider11->setObjectName(QStringLiteral("slider11"));
  slider11->setGeometry(PixelRect({2610, 2145, 4575, 255}));
  slider11->setRange(kWithholdMin, kWithholdMax);
  slider11->setSingleStep(1);
  slider11->setPageStep(kWithholdPageStep);
  // The valueChanged connection is made further down, so this start value rewrites neither Label1
  // nor withholdSeconds_.
  slider11->setValue(kWithholdMin);
  slider11->setFocusPolicy(Qt::StrongFocus);
  // The arrow keys move the time the way they point (a scroll bar's own keys run the
  // other way).
  slider11->setInvertedControls(false);
  slider11->setAccessibleName(QStringLiteral("Page withhold time"));
  Label1->setBuddy(slider11);
  // This needs slider11's geometry, set above, because the label's width ends at the scroll bar's
  // left edge.
  FitLeftOf(*Label1, *slider11);
  // The range, centred under the scroll bar whatever the width of its text.
  Label25 = new QLabel(QStringLiteral("0 - 60 seconds"), this);
  Label25->setObjectName(QStringLiteral("Label25"));
  Label25->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // This follows slider11's x and width, so it must come after the scroll bar is placed.
  Label25->setGeometry(slider11->x(), TwipsToPixels(2460), slider11->width(),
                       Label25->sizeHint().height());
  connect(slider11, &QScrollBar::valueChanged, this, [this](int value) {
    // The text grows with the number, so the label is refitted on each change.
    Label1->setText(QStringLiteral("Page withhold time(sec): %1").arg(value));
    FitLeftOf(*Label1, *slider11);
    // The time is kept as decimal text; for example, 15 becomes "15".
    withholdSeconds_ = std::to_string(value);
  });

  Frame5 = MakeFrame(QStringLiteral("Frame5"), QStringLiteral(" Window size "),
                     {240, 2760, 2535, 1215}, this);
  Option3 = MakeOption(QStringLiteral("Option3"), QStringLiteral("Full screen(recomended)"), 240,
                       360, Frame5);
  Option3->setChecked(true);
  // The empty caption leaves the size box beside the button as its label, so the accessible name
  // stands in for it.
  Option4 = MakeOption(QStringLiteral("Option4"), QString(), 240, 720, Frame5);
  Option4->setAccessibleName(QStringLiteral("Window size"));
  Combo1 = new QComboBox(Frame5);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setGeometry(PixelRect({600, 675, 1215, 315}));
  Combo1->setEditable(true);
  // A typed size stays in the edit field and is not added to the list; Read takes it from
  // currentText.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->addItems(kWindowSizes);
  // No item is chosen, so the box starts empty while full screen is checked.
  Combo1->setCurrentIndex(-1);
  Combo1->setAccessibleName(QStringLiteral("Window size"));
  connect(Option3, &QRadioButton::clicked, this, [this] {
    // Full screen clears any typed size, so a later switch back to Option4 refills the default.
    if (!Combo1->currentText().isEmpty()) Combo1->setEditText(QString());
  });
  connect(Option4, &QRadioButton::clicked, this, [this] {
    // Choosing a size with an empty box puts "800x600" in it, so WindowSizeMissing stays false.
    if (Combo1->currentText().isEmpty()) Combo1->setCurrentIndex(kDefaultWindowSize);
  });
  // Picking from the list also selects Option4. Only a user's pick emits activated, so setEditText
  // in Load does not.
  connect(Combo1, &QComboBox::activated, this, [this] { Option4->setChecked(true); });

  // Made after the window size and before the background colour, for the order of the Tab
  // key.
  Frame10 = MakeFrame(QStringLiteral("Frame10"), QStringLiteral(" Monitors "),
                      {3000, 2760, 4455, 1215}, this);
  Combo2 = new QComboBox(Frame10);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->setGeometry(PixelRect({240, 480, 3975, 315}));
  // The item order matches MonitorMode, because Load and Read cast the index both ways.
  Combo2->addItems(kMonitorChoices);
  Combo2->setAccessibleName(QStringLiteral("Monitors"));

  Command7 = MakeButton(QStringLiteral("Back color"), this, {240, 4440, 1575, 495});
  Command7->setObjectName(QStringLiteral("Command7"));
  Command7->setToolTip(QStringLiteral("Select background color"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(PixelRect({2280, 4440, 480, 480}));
  // Created after Image1, so the swatch is stacked above the picture drawn round it.
  Frame6 = new QFrame(this);
  Frame6->setObjectName(QStringLiteral("Frame6"));
  Frame6->setGeometry(PixelRect({2310, 4470, 375, 270}));
  // Strong focus lets the swatch take the Space and Enter keys that eventFilter handles.
  Frame6->setFocusPolicy(Qt::StrongFocus);
  Frame6->setAccessibleName(QStringLiteral("Background colour"));
  // The swatch stays white until Load finds a readable colour or the user picks one.
  SetBackground(*Frame6, Qt::white);
  Image1->setPixmap(
      SwatchPicture(Image1->size(), Frame6->geometry().translated(-Image1->pos()), palette()));
  Frame6->setCursor(Qt::PointingHandCursor);
  // Routes the swatch's mouse and key events through eventFilter.
  Frame6->installEventFilter(this);
  connect(Command7, &QPushButton::clicked, this, [this] { ChooseBackColour(); });
}

void DisplayPage::Load(const SaverSettings& settings) {
  // The label tells the stored time also where the scroll bar cannot show it.
  withholdSeconds_ = settings.WithholdSeconds;
  SetScrollBar(*slider11, TextToNumber(settings.WithholdSeconds));
  Label1->setText(QStringLiteral("Page withhold time(sec): ") + LocalText(withholdSeconds_));
  (settings.RandomOrder ? Option2 : Option1)->setChecked(true);
  backColor_ = settings.BackColor;
  // The text is kept even when it yields no colour; the swatch then keeps its present colour.
  if (std::optional<QColor> color = ColorFromSetting(backColor_)) SetBackground(*Frame6, *color);
  if (settings.DisplaySize == texts::kFullDisplay) {
    Option3->setChecked(true);
  } else if (!settings.DisplaySize.empty()) {
    // click(), unlike setChecked, runs the Option4 connection, which may fill in the default size.
    // The setEditText after it then puts the stored size in its place.
    Option4->click();
    Combo1->setEditText(LocalText(settings.DisplaySize));
  }
  Combo2->setCurrentIndex(static_cast<int>(settings.Monitors));
  Check2->setChecked(settings.HideMouse);
  (settings.Exit == ExitMode::ByBar ? Option6 : Option5)->setChecked(true);
  Check3->setChecked(settings.HideScrollBars);
}

void DisplayPage::Read(SettingsForm& form) const {
  form.withholdSeconds = withholdSeconds_;
  // randomOrder, displaySize and exitMode are written only while one of their buttons is checked;
  // otherwise the form keeps what it had.
  if (Option1->isChecked() || Option2->isChecked()) form.randomOrder = Option2->isChecked();
  if (Option3->isChecked()) {
    form.displaySize = std::string(texts::kFullDisplay);
  } else if (Option4->isChecked()) {
    // The typed size goes back to bytes through LocalBytes, the inverse of the LocalText that Load
    // used.
    form.displaySize = LocalBytes(Combo1->currentText());
  }
  form.monitors = static_cast<MonitorMode>(Combo2->currentIndex());
  form.backColor = backColor_;
  form.hideMouse = Check2->isChecked();
  if (Option5->isChecked()) form.exitMode = std::string(texts::kExitOnMove);
  if (Option6->isChecked()) form.exitMode = std::string(texts::kExitByBar);
  form.hideScrollBars = Check3->isChecked();
}

bool DisplayPage::WindowSizeMissing() const {
  // Form2::FinishSettings calls this before either way out and reopens this page when it is true.
  return Option4->isChecked() && Combo1->currentText().isEmpty();
}

void DisplayPage::FocusWindowSize() {
  Combo1->setFocus();
}

void DisplayPage::ChooseBackColour() {
  cdlg1_.DialogTitle = "Choose background color...";
  // A cancel leaves the dialog's colour as it was (black the first time), and the swatch
  // takes that too.
  cdlg1_.ShowColor([this](bool) {
    SetBackground(*Frame6, FromColorRef(cdlg1_.Color));
    // The setting takes the dialog's colour value as decimal text.
    backColor_ = std::to_string(cdlg1_.Color);
  });
}

// The swatch is a button too: a click, or Space or Enter while it has the focus.
bool DisplayPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Frame6) {
    // A click counts on the release of the left button, as with a push button.
    const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool pressed = event->type() == QEvent::KeyPress &&
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (clicked || pressed) {
      ChooseBackColour();
      // Returning true stops the event, so the swatch gets no further handling of it.
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace pgw
