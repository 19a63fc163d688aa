#include "saver/show/form1.h"
#include "saver/utilities/color_ref.h"

#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTime>
#include <QWindow>
#include <utility>

#include "saver/effects/capture_screen.h"
#include "saver/effects/effect_drawing.h"
#include "saver/effects/run_transition.h"
#include "saver/settings/app_files.h"
#include "saver/settings/background_page.h"
#include "saver/show/clock_panel.h"
#include "saver/show/silent_page.h"
#include "saver/show/start_music.h"
#include "saver/texts.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

constexpr int kTwips = kTwipsPerPixel;
constexpr std::int16_t kGridSize = 60;
constexpr int kLongestEntryWaitMs = 1000;
constexpr int kFirstPaintMs = 100;
constexpr int kHostWatchMs = 500;
// How often the protected show checks its grabs and its place above other windows.
constexpr int kGuardMs = 250;
// How often the show looks at the renderer of its page.
constexpr int kRendererWatchMs = 1000;

QRect PxRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The word CLOSE in black capitals stacked from top to bottom, 15 x 62 pixels.
QPixmap ClosePicture() {
  QPixmap picture(15, 62);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString word = QStringLiteral("CLOSE");
  for (int i = 0; i < word.size(); ++i) {
    painter.drawText(QRect(0, i * 12 + 1, 15, 12), Qt::AlignCenter, word.mid(i, 1));
  }
  return picture;
}

// Makes `widget` a window that lies above the show window, as part of it: no frame, never
// active, and clicks go through it to the show below.
void MakeOverlayWindow(QWidget* widget) {
  widget->setWindowTitle(Text(texts::kShowCaption));
  widget->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                         Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
}

// The address of an entry. A file or folder that the entry's bytes name (a relative name
// in the program's folder) goes by those bytes, percent-encoded, so that a name in another
// encoding than the locale's still opens; anything else is read as a user would type it.
QUrl EntryAddress(const std::string& entry, const std::string& appFolder) {
  const std::string path = !entry.empty() && entry[0] != '/' ? AppFile(appFolder, entry) : entry;
  struct stat found {};
  if (!entry.empty() && ::stat(path.c_str(), &found) == 0) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
  }
  const QString text = LocalText(entry);
  return QUrl::fromUserInput(text, LocalText(appFolder), QUrl::AssumeLocalFile);
}

}  // namespace

Form1::Form1(SaverSettings& settings, std::string appFolder, ShowPlatform platform)
    : settings_(settings),
      appFolder_(std::move(appFolder)),
      platform_(platform),
      mouse_(platform.pointer),
      exitSettings_{settings.Exit, settings.PasswordProtection} {
  setWindowTitle(Text(texts::kShowCaption));
  if (Hosted()) {
    setWindowFlags(Qt::FramelessWindowHint);
  } else {
    // A normal window, as window managers let only those go full screen (main shows it
    // so), and full screen is what puts it above the desktop's panels and docks.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  }
  setFocusPolicy(Qt::StrongFocus);
  BuildControls();
  if (Hosted()) {
    EmbedInHost();
  } else {
    qApp->installEventFilter(this);
  }
  LoadSetUp();
}

Form1::~Form1() {
  Unload();
}

QRect Form1::ShowArea() const {
  if (Hosted()) return QRect(QPoint(), hostSize_);
  return QGuiApplication::primaryScreen()->geometry();
}

void Form1::EmbedInHost() {
  hostSize_ = platform_.host->windows.GeometryOf(platform_.host->window).value_or(QRect()).size();
  // The show's own window goes inside the host's on the X server alone: made a child of a
  // foreign window in Qt, Qt would move the host's window to the screen's corner.
  platform_.host->windows.Reparent(winId(), platform_.host->window);
  connect(&hostWatch_, &QTimer::timeout, this, &Form1::HostWatchTick);
  hostWatch_.start(kHostWatchMs);
}

void Form1::HostWatchTick() {
  const std::optional<QRect> place = platform_.host->windows.GeometryOf(platform_.host->window);
  // With the host's window gone, the show has nothing left to draw into.
  if (!place) {
    EndShow();
    return;
  }
  if (place->size() == hostSize_) return;
  hostSize_ = place->size();
  FitToShowArea();
}

void Form1::BuildControls() {
  resize(TwipsToPixels(11055), TwipsToPixels(10095));

  // Page area, with the browser and, above it, the clock and the password panel.
  Picture1 = new QWidget(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(PxRect(0, 0, 10935, 9975));
  Picture1->setFocusPolicy(Qt::StrongFocus);
  Picture1->installEventFilter(this);

  WebBrowser1 = new QWebEngineView(Picture1);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  // The profile belongs to the window, so it outlives the page.
  WebBrowser1->setPage(new SilentPage(MakeShowProfile(this, settings_.WorkOffline), WebBrowser1));
  WebBrowser1->setGeometry(PxRect(0, 0, 9615, 9495));
  WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
  WebBrowser1->hide();
  connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this] {
    // The page paints shortly after it has loaded.
    if (awaitingEntry_) captureHold_.start(kFirstPaintMs);
  });
  connect(WebBrowser1->page(), &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status != QWebEnginePage::NormalTerminationStatus && !showEnding_) {
              RendererEnded(std::exchange(endedByTheWatch_, false));
            }
          });
  // A page that loaded, or a new renderer, answers for itself.
  connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this](bool ok) {
    rendererWatch_.Answered();
    if (!ok) return;
    restartPause_.PageLoaded();
    if (entryLoading_) loadedEntry_ = navigatedEntry_;
  });
  connect(WebBrowser1->page(), &QWebEnginePage::renderProcessPidChanged, this,
          [this] { rendererWatch_.Answered(); });
  restart_.setSingleShot(true);
  connect(&restart_, &QTimer::timeout, this, [this] {
    if (showEnding_) return;
    // An entry that the ended page kept from loading gets its turn; after a page that
    // ended in its own time, the next entry comes.
    if (navigatedEntry_ >= 0 && navigatedEntry_ != loadedEntry_) {
      NavigateToEntry(navigatedEntry_);
    } else {
      ChangeEntry();
    }
    // The browser comes back as at the start, and the entry's time counts from then.
    GiveEntryItsFullTime();
    Timer6.start();
  });
  clock_.start();
  connect(&rendererWatchTimer_, &QTimer::timeout, this, &Form1::RendererWatchTick);
  rendererWatchTimer_.start(kRendererWatchMs);

  // Clock panel: a window of its own above the page area, so that a tick redraws only
  // the clock and never the browser's window.
  Frame2 = new QFrame(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  // Inside a host's window the overlays are parts of the show: windows of their own would
  // lie on the screen, outside the host's.
  if (!Hosted()) MakeOverlayWindow(Frame2);
  Frame2->setGeometry(PxRect(720, 0, 1455, 255));
  SetBackground(*Frame2, Qt::black);
  Label1 = new QLabel(QStringLiteral("XX"), Frame2);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont clockFont(QStringLiteral("Arial"));
  clockFont.setPointSizeF(8.25);
  clockFont.setBold(true);
  Label1->setFont(clockFont);
  SetTextColour(*Label1, Qt::white);
  Label1->adjustSize();
  Frame2->hide();

  Frame3 = new QFrame(Picture1);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  Frame3->resize(TwipsToPixels(4815), TwipsToPixels(2175));
  SetBackground(*Frame3, palette().color(QPalette::Window));
  Frame3->setMouseTracking(true);
  Frame3->installEventFilter(this);
  auto* shape1 = new QFrame(Frame3);
  shape1->setFrameShape(QFrame::Box);
  shape1->setGeometry(PxRect(240, 240, 4335, 1695));
  auto* label3 = new QLabel(QStringLiteral("Please enter password..."), Frame3);
  label3->move(TwipsToPixels(480), TwipsToPixels(480));
  label3->adjustSize();
  Text1 = new QLineEdit(Frame3);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(PxRect(480, 840, 3495, 375));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setMaxLength(50);
  Text1->setAccessibleName(label3->text());
  Text1->installEventFilter(this);
  connect(Text1, &QLineEdit::textChanged, this, &Form1::PasswordChanged);
  auto* label4 = new QLabel(QStringLiteral("or press Esc to close this window"), Frame3);
  label4->setGeometry(PxRect(480, 1440, 3495, 255));
  Frame3->hide();

  // Key catcher: holds the focus in exit mode 1, below the visible screen. A plain
  // widget: a text box's blinking cursor would repaint the whole window twice a second.
  Text3 = new QWidget(this);
  Text3->setObjectName(QStringLiteral("Text3"));
  Text3->setFocusPolicy(Qt::StrongFocus);
  Text3->setGeometry(PxRect(3120, 9600, 75, 195));
  Text3->setAccessibleName(QStringLiteral("Key catcher"));
  Text3->installEventFilter(this);

  // Capture box: a window of its own above the show, so that an effect's steps redraw
  // only the capture and never the browser's window. Clicks go through it to the show,
  // which counts them as clicks on the box.
  Picture2 = new PictureBox(this);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  if (!Hosted()) MakeOverlayWindow(Picture2);
  Picture2->setGeometry(PxRect(0, 0, 10560, 8400));
  Picture2->hide();

  // Exit bar, above everything.
  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(PxRect(0, 0, 495, 5295));
  SetBackground(*Frame1, FromColorRef(0xFFE8DF));  // pale blue
  Frame1->setCursor(Qt::PointingHandCursor);
  Frame1->setAccessibleName(QStringLiteral("Close"));
  Frame1->installEventFilter(this);
  Image1 = new QLabel(Frame1);
  Image1->setPixmap(ClosePicture());
  Image1->setGeometry(PxRect(120, 2160, 225, 930));
  Image1->setAccessibleName(QStringLiteral("Close"));
  Image1->installEventFilter(this);
  Picture2->KeepInSight(Frame1);

  Timer1.setInterval(5000);
  Timer2.setInterval(300);
  Timer3.setInterval(1000);
  Timer4.setInterval(1000);
  Timer5.setInterval(800);
  Timer6.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, &Form1::RotationTick);
  connect(&Timer2, &QTimer::timeout, this, &Form1::PointerWatchTick);
  connect(&Timer3, &QTimer::timeout, this, &Form1::ExitBarTick);
  connect(&Timer4, &QTimer::timeout, this, &Form1::ClockTick);
  connect(&Timer5, &QTimer::timeout, this, &Form1::FocusKeeperTick);
  connect(&Timer6, &QTimer::timeout, this, &Form1::RevealTick);
  captureHold_.setSingleShot(true);
  connect(&captureHold_, &QTimer::timeout, this, &Form1::RevealEntry);
  connect(&guard_, &QTimer::timeout, this, &Form1::GuardTick);
  // A hosted show has no way out of its own: the host ends it.
  if (Hosted()) {
    Frame1->hide();
    return;
  }
  Timer2.start();
  Timer3.start();
  Timer5.start();
}

void Form1::LoadSetUp() {
  const QSize screen = ShowArea().size();
  NavigateToBackgroundPage();
  setGeometry(ShowArea());
  Picture1->resize(screen);
  ScreenWidthAtLoad = static_cast<float>(screen.width() * kTwips);
  Text3->move(Text3->x(), TwipsToPixels(screen.height() * kTwips + 10));
  if (settings_.HideMouse && !Hosted()) HideRequest();
  const int first = ChooseFirstEntry(settings_, platform_.random);
  NavigateToEntry(EntryToShow(settings_, first));
  Picture1->resize(screen);
  SetBrowserGeometry(LoadGeometry(
      {static_cast<float>(WebBrowser1->x() * kTwips), static_cast<float>(WebBrowser1->y() * kTwips),
       static_cast<float>(WebBrowser1->width() * kTwips),
       static_cast<float>(WebBrowser1->height() * kTwips)},
      ScreenWidthAtLoad, static_cast<float>(screen.width() * kTwips),
      static_cast<float>(screen.height() * kTwips), settings_.HideScrollBars));
  if (settings_.ClockEnabled) ClockSetUp();
  exit_.CursorX = exit_.PrevCursorX = static_cast<int>(mouse_.x());
  exit_.CursorY = exit_.PrevCursorY = static_cast<int>(mouse_.Y());
  rotation_.SequenceIndex = 0;
  rotation_.LastIndex = first;
  Frame3->move((screen.width() - Frame3->width()) / 2, (screen.height() - Frame3->height()) / 2);
}

bool Form1::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (!Hosted()) Activation();
      break;
    case QEvent::Show:
      // The clock comes with the show, once the show's own window is up below it.
      QTimer::singleShot(0, this, &Form1::ShowClockWhereFree);
      // Inside a host's window the show is never activated: it starts as it shows.
      if (Hosted()) QTimer::singleShot(0, this, &Form1::Activation);
      break;
    case QEvent::Hide:
      // A window that is not on the screen loses its grabs.
      inputHeld_ = false;
      ShowClockWhereFree();
      break;
    case QEvent::WinIdChange:
      // The window is made anew when the browser first needs an OpenGL surface: the new
      // one goes into the host's window too.
      if (Hosted()) platform_.host->windows.Reparent(winId(), platform_.host->window);
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void Form1::Activation() {
  if (showEnding_) return;
  if (!Hosted()) {
    mouse_.x(400);
    mouse_.Y(300);
    ActivateExitRules(exit_);
    Timer2.start();
  }
  FitToShowArea();
  SetBackground(*Picture1, ColorFromSetting(settings_.BackColor).value_or(Qt::white));
  const std::int64_t interval = RotationIntervalMs(settings_.WithholdSeconds);
  Timer1.setInterval(static_cast<int>(interval));
  if (!settings_.Pages.At(1).empty() && interval > 0) Timer1.start();
  if (settings_.MusicEnabled && platform_.player != nullptr)
    StartMusic(*platform_.player, settings_);
  if (settings_.HideMouse && !Hosted()) HideRequest();
  if (settings_.PasswordProtection && !Hosted()) {
    // While a password guards the show, keyboard and pointer belong to it alone, and no
    // other window lies over it.
    inputHeld_ = false;
    GuardTick();
    guard_.start(kGuardMs);
  }
  Timer6.start();
}

void Form1::FitToShowArea() {
  const QSize screen = ShowArea().size();
  setGeometry(ShowArea());
  Frame1->setGeometry(TwipsToPixels(exit_.ExitBarLeft), 0, Frame1->width(), screen.height());
  Image1->move(Image1->x(), (screen.height() - Image1->height()) / 2);
  Picture1->resize(screen);
  SetBrowserGeometry(
      ActivationGeometry(ScreenWidthAtLoad, static_cast<float>(screen.width() * kTwips),
                         static_cast<float>(screen.height() * kTwips), settings_.HideScrollBars));
  if (std::optional<BrowserRect> fixed =
          FixedSizeGeometry(settings_.DisplaySize, static_cast<float>(width() * kTwips),
                            static_cast<float>(height() * kTwips))) {
    SetBrowserGeometry(*fixed);
  }
}

void Form1::ClockSetUp() {
  Timer4.start();
  clockSeparator_ = TimeSeparator();
  const QPoint onPage(TwipsToPixels(720), 0);
  Frame2->move(Frame2->isWindow() ? Picture1->mapToGlobal(onPage) : Picture1->mapTo(this, onPage));
  SetUpClockPanel(*Frame2, *Label1, *Picture1, settings_);
  ShowClockWhereFree();
}

void Form1::ClockTick() {
  const QTime now = QTime::currentTime();
  ShowTimeOnClock(*Frame2, *Label1, *Picture1, settings_, {now.hour(), now.minute(), now.second()},
                  clockSeparator_);
  ShowClockWhereFree();
}

void Form1::ShowClockWhereFree() {
  // The clock lies above the page area with the show, but gives way to the open
  // password panel where they overlap.
  const bool overPanel =
      Frame3->isVisible() &&
      QRect(Frame3->mapToGlobal(QPoint()), Frame3->size()).intersects(Frame2->geometry());
  Frame2->setVisible(settings_.ClockEnabled && isVisible() && !overPanel);
}

void Form1::RevealTick() {
  WebBrowser1->show();
  Timer6.stop();
  GiveEntryItsFullTime();
}

// The withhold time counts from the moment an entry can be seen, not from the tick that
// asked for it: otherwise the time the reveal delay, an effect and the loading behind the
// capture box take would be cut from the entry's own time, down to nothing on a slow
// machine, where an entry could go unseen.
void Form1::GiveEntryItsFullTime() {
  if (Timer1.isActive()) Timer1.start();
}

void Form1::RotationTick() {
  // A tick that comes while a transition still plays is skipped, as is one that comes
  // while the entry asked for last waits on a renderer that does not answer: the watch
  // ends that renderer, and the entry then gets its turn.
  if (transitionPlaying_ || showEnding_) return;
  if (entryLoading_ && navigatedEntry_ != loadedEntry_ &&
      rendererWatch_.Unanswered(clock_.elapsed())) {
    return;
  }
  if (settings_.Pages.Count() == 1) {
    Picture2->hide();
    return;
  }
  const std::int16_t code = TransitionForTick(settings_.EffectCode, platform_.random);
  if (code < 0) {
    ChangeEntry();
    return;
  }
  CaptureScreen();
  Picture2->show();
  Picture2->raise();
  if (code != kNoEffect) NavigateToBackgroundPage();
  if (Frame3->isVisible()) Frame3->raise();
  transitionPlaying_ = true;
  std::int16_t q = kGridSize;
  RunTransition(
      *Picture2, code, q, settings_.BackColor, platform_.random, [this] { return showEnding_; },
      [this] {
        if (showEnding_) return;
        ChangeEntry();
        // The transition lasts until the next entry shows: the capture box stays up
        // while it loads, so the browser's blank page between two entries never shows,
        // and an entry slow to load shows as it comes after a while.
        awaitingEntry_ = true;
        captureHold_.start(kLongestEntryWaitMs);
      });
}

void Form1::ChangeEntry() {
  NavigateToEntry(ChooseNextEntry(rotation_, settings_, platform_.random));
}

void Form1::RevealEntry() {
  awaitingEntry_ = false;
  transitionPlaying_ = false;
  Picture2->hide();
  GiveEntryItsFullTime();
  // A change of entry has the web view copy and upload screen-sized frames, each freed
  // soon after; the heap keeps what they freed for later and would grow from one change
  // to the next. Once the entry shows, that memory goes back to the system.
  malloc_trim(0);
}

void Form1::CaptureScreen() {
  pgw::CaptureScreen(*Picture2);
}

void Form1::NavigateToBackgroundPage() {
  entryLoading_ = false;
  const std::string page = AppFile(appFolder_, texts::kBackgroundPageFile);
  const QString path = LocalText(page);
  if (QFile::exists(path)) {
    WebBrowser1->load(QUrl::fromLocalFile(path));
    return;
  }
  // Without the page the settings window writes, the same page is made here.
  std::optional<std::string> line = BackgroundPageLine(settings_.BackColor);
  WebBrowser1->setHtml(QString::fromLatin1(line.value_or("<html></html>").c_str()));
}

void Form1::NavigateToEntry(int index) {
  navigatedEntry_ = index;
  entryLoading_ = true;
  WebBrowser1->load(EntryAddress(settings_.Pages.At(index), appFolder_));
}

void Form1::SetBrowserGeometry(const BrowserRect& twips) {
  WebBrowser1->setGeometry(TwipsToPixels(twips.left), TwipsToPixels(twips.top),
                           TwipsToPixels(twips.width), TwipsToPixels(twips.height));
}

void Form1::PointerWatchTick() {
  Act(pgw::PointerWatchTick(exit_, exitSettings_,
                            {static_cast<int>(mouse_.x()), static_cast<int>(mouse_.Y())}));
  Frame1->move(TwipsToPixels(exit_.ExitBarLeft), 0);
}

void Form1::ExitBarTick() {
  pgw::ExitBarTick(exit_);
  Frame1->move(TwipsToPixels(exit_.ExitBarLeft), 0);
}

void Form1::FocusKeeperTick() {
  if (settings_.HideMouse) HideRequest();
  if (!Frame3->isVisible() && settings_.Exit == ExitMode::ByBar) {
    WebBrowser1->setFocus();
  } else {
    Text3->setFocus();
  }
  if (Frame3->isVisible()) {
    Text1->setFocus();
    ShowRequest();
  }
}

void Form1::GuardTick() {
  if (showEnding_ || windowHandle() == nullptr) return;
  // A program that holds the keyboard or the pointer as the show starts would get every
  // key typed into the password panel: the show takes both the moment it lets go, and
  // until then keeps asking. Held once, they stay the show's while it is on the screen.
  if (!inputHeld_) {
    inputHeld_ =
        windowHandle()->setKeyboardGrabEnabled(true) && windowHandle()->setMouseGrabEnabled(true);
  }
  if (platform_.stack.Covered(winId(), OwnWindows())) {
    raise();
    for (QWidget* overlay : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Frame2)}) {
      if (overlay->isWindow() && overlay->isVisible()) overlay->raise();
    }
  }
}

void Form1::RendererWatchTick() {
  if (showEnding_) return;
  QWebEnginePage* page = WebBrowser1->page();
  const qint64 pid = page->renderProcessPid();
  if (pid <= 0) return;
  const std::int64_t now = clock_.elapsed();
  switch (rendererWatch_.Look(now, ResidentBytes(static_cast<pid_t>(pid)))) {
    case RendererWatch::Verdict::Healthy:
      break;
    case RendererWatch::Verdict::Ask: {
      // A trivial script: a renderer whose page never yields cannot answer it.
      rendererWatch_.Asked(now);
      const int question = ++question_;
      page->runJavaScript(QStringLiteral("0"), [this, question](const QVariant&) {
        if (question == question_) rendererWatch_.Answered();
      });
      break;
    }
    case RendererWatch::Verdict::End:
      // The engine notices the end and reports it; the show then goes on.
      endedByTheWatch_ = true;
      rendererWatch_.Answered();
      ::kill(static_cast<pid_t>(pid), SIGKILL);
      break;
  }
}

void Form1::RendererEnded(bool byTheWatch) {
  rendererWatch_.Answered();
  // The browser would go on showing the ended page's last picture: the page area shows
  // until the next entry is there.
  WebBrowser1->hide();
  // A page the watch ended gives way to the next entry at once; a renderer that keeps
  // dying by itself (the engine's processes gone) is tried again after ever longer
  // pauses, so that the show never spins and the password panel keeps every key.
  restart_.start(static_cast<int>(byTheWatch ? 0 : restartPause_.AfterDeathMs()));
}

std::vector<unsigned long> Form1::OwnWindows() const {
  std::vector<unsigned long> own;
  for (const QWidget* overlay : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Frame2)}) {
    if (overlay->isWindow() && overlay->isVisible()) own.push_back(overlay->winId());
  }
  return own;
}

bool Form1::PageInput(QObject* watched, QEvent::Type type) const {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop:
      return watched->isWidgetType() &&
             WebBrowser1->isAncestorOf(static_cast<const QWidget*>(watched));
    default:
      return false;
  }
}

void Form1::HandleExitInput() {
  exit_.PasswordPanelVisible = Frame3->isVisible();
  Act(pgw::HandleExitInput(exit_, exitSettings_));
}

void Form1::Act(ExitAction action) {
  switch (action) {
    case ExitAction::None:
      break;
    case ExitAction::EndShow:
      EndShow();
      break;
    case ExitAction::LockOrAskPassword:
      LockOrAskPassword();
      break;
    case ExitAction::FocusPasswordBox:
      Text1->setFocus();
      break;
  }
}

void Form1::LockOrAskPassword() {
  if (lockPending_) return;
  lockPending_ = true;
  platform_.sessionLock.Lock([this](bool locked) {
    lockPending_ = false;
    // Without a session lock the show's own password panel is the way out.
    if (locked) {
      EndShow();
    } else {
      OpenPasswordPanel();
    }
  });
}

void Form1::OpenPasswordPanel() {
  Frame3->show();
  Frame3->raise();
  exit_.PasswordPanelVisible = true;
  Text1->clear();
  Text1->setFocus();
  ShowClockWhereFree();
}

void Form1::ClosePasswordPanel() {
  Frame3->hide();
  exit_.PasswordPanelVisible = false;
  Picture1->setFocus();
  if (settings_.HideMouse) HideRequest();
  ShowClockWhereFree();
}

void Form1::PasswordChanged(const QString& text) {
  if (LocalBytes(text) == settings_.Password) {
    EndShow();
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // Inside a host's window, input belongs to the host.
  if (Hosted()) return QWidget::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  // When moves and keys end the show, a key counts wherever the focus is (the key
  // catcher, the page, the page area), except in the open password panel.
  if (type == QEvent::KeyPress && watched->isWidgetType() && settings_.Exit != ExitMode::ByBar &&
      !Frame3->isVisible()) {
    HandleExitInput();
    return true;
  }
  if ((watched == Text3 || watched == Picture1) && type == QEvent::KeyPress) {
    HandleExitInput();
    return true;
  }
  if ((watched == Frame1 || watched == Image1) && type == QEvent::MouseButtonRelease) {
    Act(ExitBarClick(exitSettings_));
    return true;
  }
  // While the capture box is up, a click anywhere on the show but the exit bar lands on
  // the box.
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
      Picture2->isVisible() && watched != Frame1 && watched != Image1 && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    HandleExitInput();
    return true;
  }
  if (watched == Text1 && type == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    ClosePasswordPanel();
    return true;
  }
  if (watched == Frame3 && type == QEvent::MouseMove) Text1->setFocus();
  // A guarded show is no way into the machine: its page takes no clicks and no keys, so
  // a link, a form or a listed folder cannot be followed.
  if (settings_.PasswordProtection && PageInput(watched, type)) return true;
  return QWidget::eventFilter(watched, event);
}

void Form1::HideRequest() {
  pointerCount_.Hide();
  if (!pointerCount_.PointerVisible() && !pointerBlanked_) {
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    pointerBlanked_ = true;
  }
}

void Form1::ShowRequest() {
  pointerCount_.Show();
  if (pointerCount_.PointerVisible() && pointerBlanked_) {
    QGuiApplication::restoreOverrideCursor();
    pointerBlanked_ = false;
  }
}

void Form1::EndShow() {
  if (showEnding_) return;
  showEnding_ = true;
  Timer1.stop();
  Timer2.stop();
  Timer4.stop();
  Timer3.stop();
  Picture2->hide();
  hide();
  Unload();
  QCoreApplication::exit(0);
}

void Form1::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  guard_.stop();
  rendererWatchTimer_.stop();
  restart_.stop();
  qApp->removeEventFilter(this);
  ShowRequest();
  if (windowHandle() != nullptr) {
    windowHandle()->setKeyboardGrabEnabled(false);
    windowHandle()->setMouseGrabEnabled(false);
  }
}

}  // namespace pgw
