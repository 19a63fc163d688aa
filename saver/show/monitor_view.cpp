#include "saver/show/monitor_view.h"

#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWindow>
#include <utility>

#include "saver/effects/capture_screen.h"
#include "saver/effects/run_transition.h"
#include "saver/settings/app_files.h"
#include "saver/settings/background_page.h"
#include "saver/show/clock_panel.h"
#include "saver/show/entry_address.h"
#include "saver/show/monitor_plan.h"
#include "saver/show/picture_page.h"
#include "saver/show/silent_page.h"
#include "saver/texts.h"
#include "saver/utilities/color_ref.h"
#include "saver/utilities/local_text.h"
#include "saver/utilities/twips_layout.h"
#include "saver/utilities/widget_colours.h"

namespace pgw {
namespace {

constexpr int kTwips = kTwipsPerPixel;
constexpr std::int16_t kGridSize = 60;
constexpr int kLongestEntryWaitMs = 1000;
constexpr int kFirstPaintMs = 100;
// How long an entry's address may leave the browser without any answer before the entry
// counts as failed: a server that takes the connection and never replies.
constexpr int kEntryAnswerMs = 10000;
// The engine's code for a load that another load took the place of.
constexpr int kLoadAborted = -3;
// How often the cover that a failed entry left asks whether the next entry has drawn.
constexpr int kPaintWatchMs = 20;
// How often the view looks at the renderer of its page.
constexpr int kRendererWatchMs = 1000;
// How often the size of a page's copy is looked at while the engine writes it.
constexpr int kCopyGrowthWatchMs = 250;

// Makes `widget` a window that lies above the view's window, as part of it: no frame,
// never active, and clicks go through it to the view below. The window manager neither
// places nor sizes it: one keeps the windows it manages out of a desktop's panels, but the
// window must lie exactly over the view, which covers the panels too.
void MakeOverlayWindow(QWidget* widget) {
  widget->setWindowTitle(LocalText(texts::kShowCaption));
  widget->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                         Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput);
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
}

// Addresses whose pages come over the network, and of which copies are kept.
bool IsWebAddress(const QUrl& address) {
  return address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https");
}

}  // namespace

MonitorView::MonitorView(const SaverSettings& settings, const std::string& appFolder,
                         QWebEngineProfile* profile, SavedCopies& copies, QScreen* screen,
                         bool hosted, ViewEvents events)
    : settings_(settings),
      appFolder_(appFolder),
      copies_(copies),
      screen_(screen),
      hosted_(hosted),
      events_(std::move(events)) {
  setWindowTitle(LocalText(texts::kShowCaption));
  if (Hosted()) {
    // The host takes every key and click: they pass through to its window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
  } else {
    // A normal window, as window managers let only those go full screen (the show shows
    // it so), and full screen is what puts it above the desktop's panels and docks.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setScreen(screen);
  }
  setFocusPolicy(Qt::StrongFocus);
  BuildControls(profile);
}

void MonitorView::BuildControls(QWebEngineProfile* profile) {
  resize(TwipsToPixels(11055), TwipsToPixels(10095));

  // Page area, with the browser and, above it, the clock and the password panel.
  Picture1 = new QWidget(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(PixelRect({0, 0, 10935, 9975}));
  Picture1->setFocusPolicy(Qt::StrongFocus);

  WebBrowser1 = new QWebEngineView(Picture1);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  WebBrowser1->setPage(new SilentPage(profile, WebBrowser1));
  WebBrowser1->setGeometry(PixelRect({0, 0, 9615, 9495}));
  WebBrowser1->setContextMenuPolicy(Qt::NoContextMenu);
  WebBrowser1->settings()->setAttribute(
      QWebEngineSettings::ShowScrollBars,
      !settings_.HideScrollBars || FixedWindowSize(settings_.DisplaySize));
  // Until the show reveals the browser, the page area's colour covers it. The browser is
  // shown beneath from the start, so that it sets up its drawing and paints its first
  // page meanwhile: at the reveal its picture is there, on every monitor at once.
  cover_ = new QWidget(Picture1);
  cover_->setObjectName(QStringLiteral("BrowserCover"));
  cover_->setAutoFillBackground(true);
  connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this](bool ok) {
    // The page paints shortly after it has loaded. One that failed never shows: the next
    // entry takes its place.
    if (ok && awaitingEntry_) captureHold_.start(kFirstPaintMs);
  });
  connect(WebBrowser1->page(), &QWebEnginePage::loadingChanged, this,
          [this](const QWebEngineLoadingInfo& info) { EntryLoadingChanged(info); });
  connect(WebBrowser1, &QWebEngineView::loadProgress, this, [this](int progress) {
    if (progress > 0) answerWait_.stop();
  });
  answerWait_.setSingleShot(true);
  connect(&answerWait_, &QTimer::timeout, this, [this] {
    if (!entryLoading_ || stopped_) return;
    entryLoading_ = false;
    WebBrowser1->stop();
    EntryFailed();
  });
  connect(profile, &QWebEngineProfile::downloadRequested, this, &MonitorView::CopySaveRequested);
  paintWatch_.setInterval(kPaintWatchMs);
  connect(&paintWatch_, &QTimer::timeout, this, &MonitorView::PaintWatchTick);
  uncover_.setSingleShot(true);
  connect(&uncover_, &QTimer::timeout, cover_, &QWidget::hide);
  connect(WebBrowser1->page(), &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            if (status != QWebEnginePage::NormalTerminationStatus && !stopped_) {
              RendererEnded(std::exchange(endedByTheWatch_, false));
            }
          });
  // A page that loaded, or a new renderer, answers for itself.
  connect(WebBrowser1, &QWebEngineView::loadFinished, this, [this](bool ok) {
    rendererWatch_.Answered();
    if (!ok) return;
    restartPause_.RanWell();
    if (entryLoading_) loadedEntry_ = navigatedEntry_;
  });
  connect(WebBrowser1->page(), &QWebEnginePage::renderProcessPidChanged, this,
          [this] { rendererWatch_.Answered(); });
  restart_.setSingleShot(true);
  connect(&restart_, &QTimer::timeout, this, [this] {
    if (stopped_) return;
    // An entry that the ended page kept from loading gets its turn; after a page that
    // ended in its own time, the next entry comes.
    if (navigatedEntry_ >= 0 && navigatedEntry_ != loadedEntry_) {
      NavigateToEntry(navigatedEntry_);
    } else {
      events_.nextEntryWanted();
    }
    events_.restarted();
  });
  clock_.start();
  connect(&rendererWatchTimer_, &QTimer::timeout, this, &MonitorView::RendererWatchTick);
  // On whole seconds, with the program's other timers of a second: one wake-up for all.
  rendererWatchTimer_.setTimerType(Qt::VeryCoarseTimer);
  rendererWatchTimer_.start(kRendererWatchMs);

  // Clock panel: a window of its own above the page area, so that a tick redraws only
  // the clock and never the browser's window (inside a host's window too, where the
  // host's embedding puts it).
  Frame2 = new QFrame(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  MakeOverlayWindow(Frame2);
  Frame2->setGeometry(PixelRect({720, 0, 1455, 255}));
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

  // Key catcher: holds the focus in exit mode 1, below the visible screen. A plain
  // widget: a text box's blinking cursor would repaint the whole window twice a second.
  Text3 = new QWidget(this);
  Text3->setObjectName(QStringLiteral("Text3"));
  Text3->setFocusPolicy(Qt::StrongFocus);
  Text3->setGeometry(PixelRect({3120, 9600, 75, 195}));
  Text3->setAccessibleName(QStringLiteral("Key catcher"));

  // Capture box: a window of its own above the view, so that an effect's steps redraw
  // only the capture and never the browser's window, which Qt composes through OpenGL as
  // a whole. Clicks go through it to the view, which counts them as clicks on the box.
  // Inside a host's window the box lies there too, above the view (HostEmbedding).
  Picture2 = new PictureBox(this);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  MakeOverlayWindow(Picture2);
  Picture2->setGeometry(PixelRect({0, 0, 10560, 8400}));
  Picture2->hide();

  captureHold_.setSingleShot(true);
  connect(&captureHold_, &QTimer::timeout, this, &MonitorView::RevealEntry);
}

void MonitorView::Load(QRect area, int entry) {
  const QSize screen = area.size();
  NavigateToBackgroundPage();
  area_ = area;
  setGeometry(area);
  Picture1->resize(screen);
  cover_->resize(screen);
  Text3->move(Text3->x(), TwipsToPixels(screen.height() * kTwips + 10));
  ShowEntry(entry);
  WebBrowser1->setGeometry(QRect(QPoint(), screen));
}

void MonitorView::Fit(QRect area) {
  const QSize screen = area.size();
  area_ = area;
  setGeometry(area);
  Picture1->resize(screen);
  cover_->resize(screen);
  Text3->move(Text3->x(), TwipsToPixels(screen.height() * kTwips + 10));
  const QColor background = ColorFromSetting(settings_.BackColor).value_or(Qt::white);
  SetBackground(*Picture1, background);
  SetBackground(*cover_, background);
  WebBrowser1->setGeometry(QRect(QPoint(), screen));
  if (std::optional<BrowserRect> fixed =
          FixedSizeGeometry(settings_.DisplaySize, static_cast<float>(width() * kTwips),
                            static_cast<float>(height() * kTwips))) {
    SetBrowserGeometry(*fixed);
  }
}

void MonitorView::ShowEntry(int entry) {
  entry_ = entry;
  // Behind the capture box, each entry asked for gets its own while to load.
  if (awaitingEntry_) captureHold_.start(kLongestEntryWaitMs);
  if (entry == kNoEntry) {
    NavigateToBackgroundPage();
  } else {
    NavigateToEntry(entry);
  }
}

bool MonitorView::WaitsOnSilentRenderer() const {
  return entryLoading_ && navigatedEntry_ != loadedEntry_ &&
         rendererWatch_.Unanswered(clock_.elapsed());
}

void MonitorView::Capture() {
  if (screen_ != nullptr) {
    CaptureScreen(*Picture2, *screen_);
  } else {
    CaptureWindow(*Picture2, *this);
  }
  Picture2->show();
  Picture2->raise();
  // Nothing of the page area shows while the box covers it, so it repaints nothing until
  // the box goes: each new frame of its browser would otherwise have the whole window
  // composed anew through OpenGL, unseen. The browser still draws its page, and the
  // window shows the last frame once the box goes.
  Picture1->setUpdatesEnabled(false);
}

void MonitorView::PlayTransition(std::int16_t code, RandomSource& random,
                                 std::function<bool()> showEnding, std::function<void()> ended) {
  std::int16_t q = kGridSize;
  transitionPlaying_ = true;
  RunTransition(*Picture2, code, q, settings_.BackColor, random, std::move(showEnding),
                [this, ended = std::move(ended)] {
                  transitionPlaying_ = false;
                  ended();
                });
}

void MonitorView::AwaitEntry() {
  // The transition lasts until the next entry shows: the capture box stays up while it
  // loads, so the browser's blank page between two entries never shows, and an entry
  // slow to load shows as it comes after a while.
  awaitingEntry_ = true;
  captureHold_.start(kLongestEntryWaitMs);
}

void MonitorView::RevealEntry() {
  awaitingEntry_ = false;
  HideCapture();
  events_.revealed();
}

void MonitorView::HideCapture() {
  Picture1->setUpdatesEnabled(true);
  Picture2->hide();
}

void MonitorView::RevealBrowser() {
  browserRevealed_ = true;
  if (!failedCover_) cover_->hide();
}

void MonitorView::EntryLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (stopped_ || !entryLoading_) return;
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      answerWait_.stop();
      if (!pictureShown_) {
        EntryLoaded();
        break;
      }
      // The picture's page loads whether the picture came or not: the page tells which.
      WebBrowser1->page()->runJavaScript(QString::fromLatin1(kPictureShownScript),
                                         QWebEngineScript::ApplicationWorld,
                                         [this, load = navigations_](const QVariant& shown) {
                                           if (load != navigations_ || !entryLoading_ || stopped_)
                                             return;
                                           if (shown.toBool()) {
                                             EntryLoaded();
                                           } else {
                                             entryLoading_ = false;
                                             EntryFailed();
                                           }
                                         });
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      // A load that the next one replaced has not failed: the next one goes on. Nor has
      // one that its renderer's end cut off (no error): the entry is tried again
      // (RendererEnded).
      if (info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain ||
          (info.errorDomain() == QWebEngineLoadingInfo::InternalErrorDomain &&
           info.errorCode() == kLoadAborted)) {
        break;
      }
      answerWait_.stop();
      entryLoading_ = false;
      EntryFailed();
      break;
    default:
      break;
  }
}

void MonitorView::EntryLoaded() {
  failedInARow_ = 0;
  SaveCopy();
  if (failedCover_) {
    failedCover_ = false;
    if (browserRevealed_) {
      paintWatchStarted_ = clock_.elapsed();
      paintWatch_.start();
    }
  }
}

void MonitorView::EntryFailed() {
  // Whatever the engine shows for the failure (its error page, the server's) stays under
  // the page area's colour until an entry has loaded and painted.
  paintWatch_.stop();
  uncover_.stop();
  failedCover_ = true;
  cover_->show();
  ++failedInARow_;
  // Told once the engine's signal is over, as the show then loads another entry.
  QTimer::singleShot(0, this, [this, entry = navigatedEntry_] {
    if (!stopped_) events_.entryFailed(*this, entry);
  });
}

// A web address that loads online is saved as a whole page in one file, which the show
// reads when it works offline. The engine saves it meanwhile; the show goes on. An address
// whose copy could not be saved before is not saved again while the show runs.
void MonitorView::SaveCopy() {
  if (settings_.WorkOffline || !IsWebAddress(QUrl(LocalText(entryAddress_)))) return;
  // A save the engine never took up leaves its empty file.
  if (!copy_.file.empty()) copies_.Discard(copy_.file);
  std::string error;
  copy_ = {copies_.NewCopyFile(entryAddress_, error), entryAddress_};
  if (copy_.file.empty()) return;  // no copy where the cache is not to be written
  WebBrowser1->page()->save(LocalText(copy_.file), QWebEngineDownloadRequest::MimeHtmlSaveFormat);
}

void MonitorView::CopySaveRequested(QWebEngineDownloadRequest* download) {
  if (download->page() != WebBrowser1->page() || !download->isSavePageDownload() ||
      copy_.file.empty()) {
    return;
  }
  const std::string written =
      LocalBytes(download->downloadDirectory() + QLatin1Char('/') + download->downloadFileName());
  const std::string address = copy_.address;
  const std::string file = std::exchange(copy_.file, {});
  // The copy counts towards the copies' limit while the engine writes it; one that grows
  // beyond the limit alone is given up.
  auto* growthWatch = new QTimer(download);
  connect(growthWatch, &QTimer::timeout, this, [this, download, written, address] {
    std::string error;
    if (!copies_.MakeRoomFor(written, address, error)) download->cancel();
  });
  connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this,
          [this, download, growthWatch, written, address, file] {
            growthWatch->stop();
            std::string error;
            if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) {
              // A copy that is not whole, or too large, is removed and given up.
              copies_.Keep(written, address, error);
            } else {
              // What a save that ended midway left is no copy.
              copies_.Discard(written);
              copies_.GiveUp(address);
            }
            if (written != file) copies_.Discard(file);
          });
  growthWatch->start(kCopyGrowthWatchMs);
  if (download->state() == QWebEngineDownloadRequest::DownloadRequested) download->accept();
}

void MonitorView::PaintWatchTick() {
  // The page has drawn once two of its animation frames have run (the first may come
  // before its content), and the screen shows it a moment later. The question runs in a
  // world of the show's own, which the page's scripts never see; a page that never
  // answers is shown after a while all the same.
  static const QString kDrawn = QStringLiteral(
      "if (window.pagewheelDrawn === undefined) {"
      "  window.pagewheelDrawn = false;"
      "  requestAnimationFrame(() => requestAnimationFrame(() => { window.pagewheelDrawn = true; "
      "}));"
      "}"
      "window.pagewheelDrawn");
  if (clock_.elapsed() - paintWatchStarted_ >= kLongestEntryWaitMs) {
    paintWatch_.stop();
    cover_->hide();
    return;
  }
  WebBrowser1->page()->runJavaScript(kDrawn, QWebEngineScript::ApplicationWorld,
                                     [this](const QVariant& drawn) {
                                       if (drawn.toBool() && paintWatch_.isActive()) {
                                         paintWatch_.stop();
                                         uncover_.start(kFirstPaintMs);
                                       }
                                     });
}

void MonitorView::SetUpClock() {
  Frame2->move(area_.topLeft() + Picture1->mapTo(this, QPoint(TwipsToPixels(720), 0)));
  SetUpClockPanel(*Frame2, *Label1, *Picture1, area_.topLeft(), settings_);
}

void MonitorView::TickClock(ClockTime now, std::string_view separator) {
  ShowTimeOnClock(*Frame2, *Label1, *Picture1, area_.topLeft(), settings_, now, separator);
}

void MonitorView::ShowClock(bool clockOn) {
  Frame2->setVisible(clockOn && isVisible());
}

void MonitorView::Stop() {
  stopped_ = true;
  transitionPlaying_ = false;
  awaitingEntry_ = false;
  captureHold_.stop();
  rendererWatchTimer_.stop();
  restart_.stop();
  answerWait_.stop();
  paintWatch_.stop();
  uncover_.stop();
  HideCapture();
}

bool MonitorView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WinIdChange:
      events_.windowEvent(*this, event->type());
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void MonitorView::NavigateToBackgroundPage() {
  entryLoading_ = false;
  const std::string page = AppFile(FolderOf(settings_.SettingsPath), texts::kBackgroundPageFile);
  const QString path = LocalText(page);
  if (QFile::exists(path)) {
    WebBrowser1->load(QUrl::fromLocalFile(path));
    return;
  }
  // Without the page the settings window writes, the same page is made here.
  std::optional<std::string> line = BackgroundPageLine(settings_.BackColor);
  WebBrowser1->setHtml(QString::fromLatin1(line.value_or("<html></html>").c_str()));
}

void MonitorView::NavigateToEntry(int index) {
  navigatedEntry_ = index;
  entryLoading_ = true;
  QUrl address = EntryAddress(settings_.Pages.At(index), appFolder_);
  entryAddress_ = address.toString(QUrl::FullyEncoded).toStdString();
  if (IsWebAddress(address) && settings_.WorkOffline) {
    // Offline, a web address shows from its copy; one never saved is passed over.
    const std::optional<std::string> copy = copies_.CopyOf(entryAddress_);
    address = copy ? QUrl::fromLocalFile(LocalText(*copy)) : QUrl();
  }
  if (!address.isValid()) {
    // An empty entry, or an address without a copy, names nothing to show.
    entryLoading_ = false;
    EntryFailed();
    return;
  }
  answerWait_.start(kEntryAnswerMs);
  ++navigations_;
  // A picture shows whole on a page of its own, which stands where the picture is: what
  // the page reads is judged as the picture's own reading.
  pictureShown_ = IsPicturePath(LocalBytes(address.path()));
  if (pictureShown_) {
    const QColor background = ColorFromSetting(settings_.BackColor).value_or(Qt::white);
    WebBrowser1->setHtml(LocalText(PicturePage(address.toString(QUrl::FullyEncoded).toStdString(),
                                               LocalBytes(background.name()))),
                         address);
    return;
  }
  WebBrowser1->load(address);
}

void MonitorView::SetBrowserGeometry(const BrowserRect& twips) {
  WebBrowser1->setGeometry(TwipsToPixels(twips.left), TwipsToPixels(twips.top),
                           TwipsToPixels(twips.width), TwipsToPixels(twips.height));
}

void MonitorView::RendererWatchTick() {
  if (stopped_) return;
  QWebEnginePage* page = WebBrowser1->page();
  const qint64 pid = page->renderProcessPid();
  if (pid <= 0) return;
  const std::int64_t now = clock_.elapsed();
  // While an entry loads, its renderer answers whatever it does; once the page shows, it is
  // asked only while it works hard, and a page at rest is left to rest.
  const bool loading = entryLoading_ && navigatedEntry_ != loadedEntry_;
  switch (rendererWatch_.Look(now, ResidentBytes(static_cast<pid_t>(pid)),
                              loading ? std::nullopt : ProcessorTimeMs(static_cast<pid_t>(pid)))) {
    case ProcessWatch::Verdict::Healthy:
      break;
    case ProcessWatch::Verdict::Ask: {
      // A trivial script: a renderer whose page never yields cannot answer it.
      rendererWatch_.Asked(now);
      const int question = ++question_;
      page->runJavaScript(QStringLiteral("0"), [this, question](const QVariant&) {
        if (question == question_) rendererWatch_.Answered();
      });
      break;
    }
    case ProcessWatch::Verdict::End:
      // The engine notices the end and reports it; the show then goes on.
      endedByTheWatch_ = true;
      rendererWatch_.Answered();
      ::kill(static_cast<pid_t>(pid), SIGKILL);
      break;
  }
}

void MonitorView::RendererEnded(bool byTheWatch) {
  rendererWatch_.Answered();
  // The browser would go on showing the ended page's last picture: the page area's colour
  // shows until the next entry is there.
  cover_->show();
  // A page the watch ended gives way to the next entry at once; a renderer that keeps
  // dying by itself (the engine's processes gone) is tried again after ever longer
  // pauses, so that the show never spins and the password panel keeps every key.
  restart_.start(static_cast<int>(byTheWatch ? 0 : restartPause_.AfterDeathMs()));
}

}  // namespace pgw
