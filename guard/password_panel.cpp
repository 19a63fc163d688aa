/*
 * Runs the guard's password panel: a boxed prompt, a password box and a line below it, sized in
 * twips. Each change of the box's text goes, with the text judged before it and the clock, to
 * PasswordGuesses, whose verdict unlocks, lets typing go on, or empties the box and starts a
 * pause. Enter, Close and reopening hand the whole text over as given up. During a pause the box
 * is read-only and grey, and a tick rewrites the line below until the guesses allow keys again.
 */
#include "guard/password_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "saver/texts.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

// The countdown is rewritten four times a second, so the seconds shown follow the pause's end
// within 250 ms; a key pressed sooner ends it at once through Paused.
constexpr int kPauseTickMs = 250;

// Keys and clicks that would paste into the box.
bool PastesText(QObject* watched, QEvent* event, const QLineEdit& box) {
  if (watched != &box) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      // On X11 the middle button pastes the selection; press, release and double click are all
      // swallowed so none reaches the box.
      return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
      return false;
  }
}

}  // namespace

PasswordPanel::PasswordPanel(std::string password, std::function<std::int64_t()> now, Events events,
                             GuessPauses pauses)
    : guesses_(std::move(password), pauses), now_(std::move(now)), events_(std::move(events)) {
  setObjectName(QStringLiteral("Frame3"));
  resize(TwipsToPixels(4815), TwipsToPixels(2175));
  SetBackground(*this, palette().color(QPalette::Window));
  setMouseTracking(true);
  // The panel filters its own events so that a pointer moving over it puts the focus back in the
  // box.
  installEventFilter(this);
  auto* shape1 = new QFrame(this);
  shape1->setFrameShape(QFrame::Box);
  shape1->setGeometry(PixelRect({240, 240, 4335, 1695}));
  auto* label3 = new QLabel(QStringLiteral("Please enter password..."), this);
  label3->move(TwipsToPixels(480), TwipsToPixels(480));
  label3->adjustSize();
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(PixelRect({480, 840, 3495, 375}));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setMaxLength(50);
  Text1->setAccessibleName(label3->text());
  Text1->setContextMenuPolicy(Qt::NoContextMenu);
  Text1->setAcceptDrops(false);
  Text1->installEventFilter(this);
  // Fires at every character, which is how the right password unlocks at its last one; Empty
  // blocks it so that clearing is never judged.
  connect(Text1, &QLineEdit::textChanged, this, &PasswordPanel::TextChanged);
  escapeLine_ = QStringLiteral("or press Esc to close this window");
  Label4 = new QLabel(escapeLine_, this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(PixelRect({480, 1440, 3495, 255}));
  pauseTick_.setInterval(kPauseTickMs);
  connect(&pauseTick_, &QTimer::timeout, this, &PasswordPanel::PauseTick);
  hide();
}

void PasswordPanel::OpenIn(QWidget& window, QRect area) {
  if (isVisible()) GiveUp();
  if (parentWidget() != &window) setParent(&window);
  // Centred in `area`: a panel 320 wide in an area at x 1920 and 1920 wide lands at x 1920 + 800 =
  // 2720.
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  Empty();
  show();
  raise();
  Text1->setFocus();
}

void PasswordPanel::Close() {
  if (!isVisible()) return;
  GiveUp();
  hide();
}

bool PasswordPanel::eventFilter(QObject* watched, QEvent* event) {
  // Checked before Esc and the pause, so a paste is swallowed even while the box is paused.
  if (PastesText(watched, event, *Text1)) return true;
  if (watched == this && event->type() == QEvent::MouseMove) Text1->setFocus();
  if (watched != Text1 || event->type() != QEvent::KeyPress)
    return QFrame::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Esc comes before the pause check, so the panel can be closed during a pause.
  if (key == Qt::Key_Escape) {
    events_.escaped();
    return true;
  }
  // While the pause lasts, the box takes no key.
  if (Paused()) return true;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    GiveUp();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void PasswordPanel::TextChanged(const QString& text) {
  const std::string typed = LocalBytes(text);
  // std::exchange hands over the text judged last as the old one and keeps the new one for next
  // time.
  Judge(guesses_.Changed(std::exchange(typed_, typed), typed, now_()));
}

void PasswordPanel::GiveUp() {
  Judge(guesses_.GivenUp(typed_, now_()));
  Empty();
}

void PasswordPanel::Judge(PasswordGuesses::Verdict verdict) {
  switch (verdict) {
    case PasswordGuesses::Verdict::Right:
      events_.unlocked();
      break;
    case PasswordGuesses::Verdict::Typing:
      break;
    case PasswordGuesses::Verdict::Wrong:
      Empty();
      Text1->setReadOnly(true);
      {
        // A grey box, as a box that takes nothing looks.
        QPalette grey = Text1->palette();
        grey.setColor(QPalette::Base, palette().color(QPalette::Window));
        Text1->setPalette(grey);
      }
      // Called at once so the countdown shows now, not after the first tick.
      PauseTick();
      pauseTick_.start();
      break;
  }
}

void PasswordPanel::Empty() {
  const QSignalBlocker quiet(Text1);
  Text1->clear();
  typed_.clear();
}

void PasswordPanel::PauseTick() {
  const std::int64_t left = guesses_.PauseLeftMs(now_());
  if (left == 0) {
    EndPause();
    return;
  }
  // Rounds up: 1001 ms left shows 2 seconds, 1000 ms shows 1.
  const std::int64_t seconds = (left + 999) / 1000;
  Label4->setText(LocalText(texts::kWrongPasswordWait) + QString::number(seconds) +
                  LocalText(seconds == 1 ? texts::kOneSecond : texts::kSeconds));
}

void PasswordPanel::EndPause() {
  pauseTick_.stop();
  Text1->setReadOnly(false);
  // A default QPalette puts back the application's colours, undoing the grey.
  Text1->setPalette(QPalette());
  Label4->setText(escapeLine_);
}

bool PasswordPanel::Paused() {
  if (guesses_.Paused(now_())) return true;
  // The pause may have run out between two ticks: the box takes keys again at once.
  if (Text1->isReadOnly()) EndPause();
  return false;
}

}  // namespace pgw
