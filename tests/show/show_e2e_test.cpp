// The show itself: Pagewheel.scr /S with a settings file of local pages in distinct
// colours, on a real X display, driven by a real pointer and keyboard (xdotool) and read
// back from the screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "saver/utilities/x11_windows.h"
#include "tests/show/show_on_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/http_server.h"
#include "tests/support/private_display.h"
#include "tests/support/processes.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_title_at.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;
using test::ColoursSeen;
using test::kBlue;
using test::kGreen;
using test::kGrey;
using test::kPaleBlue;
using test::kRed;
using test::Rgb;
using test::Show;
using test::Xdotool;

// The show opens in its background colour and reveals its first entry a moment later: the
// page, though the browser loads it meanwhile, is not seen before.
TEST_F(Show, OpensInTheBackgroundColourBeforeTheFirstEntry) {
  Launch("Withold=60\r\nBackcolor=8421504\r\n");
  Rgb first{};
  ASSERT_TRUE(test::WaitFor([&] {
    first = pixels.Centre();
    return first == kGrey || first == kRed;
  })) << "the centre is "
      << test::Describe(pixels.Centre());
  EXPECT_EQ(first, kGrey) << "the entry showed before the show revealed it";
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
}

TEST_F(Show, GoesThroughTheListInOrder) {
  Start("Withold=2\r\nEfekat=0\r\nHidemouse=False\r\n");
  std::vector<Rgb> seen = ColoursSeen(pixels, 5);
  EXPECT_EQ(seen, (std::vector<Rgb>{kRed, kGreen, kBlue, kRed, kGreen}));
  show->Terminate();
}

// With "No effects" every change freezes the screen as a picture while the next entry
// loads; the entries still come in order.
TEST_F(Show, ChangesEntryBehindTheFrozenScreen) {
  Start("Withold=2\r\nEfekat=22\r\nBackcolor=8421504\r\n");
  EXPECT_EQ(ColoursSeen(pixels, 4), (std::vector<Rgb>{kRed, kGreen, kBlue, kRed}));
  show->Terminate();
}

// Random effects between the entries: each one plays on the capture box and ends in the
// background colour; the entries still come in order.
TEST_F(Show, ChangesEntryBehindRandomEffects) {
  Start("Withold=2\r\nEfekat=7\r\nBackcolor=8421504\r\n");
  std::vector<Rgb> seen;
  bool greyBetween = false;
  test::WaitFor(
      [&] {
        const Rgb now = pixels.Centre();
        if (now == kGrey && !seen.empty()) greyBetween = true;
        if ((now == kRed || now == kGreen || now == kBlue) &&
            (seen.empty() || seen.back() != now)) {
          seen.push_back(now);
        }
        return seen.size() >= 4;
      },
      std::chrono::seconds(60));
  EXPECT_EQ(seen, (std::vector<Rgb>{kRed, kGreen, kBlue, kRed}));
  EXPECT_TRUE(greyBetween) << "no effect was seen ending in the background colour";
  show->Terminate();
}

// While a capture box covers it, the page area beneath repaints nothing; once the box has
// gone, the page that came behind it shows its changes again: it turns from green to blue
// a second after it loaded. Red, the entry before and after it, has no blue.
TEST_F(Show, PageDrawsOnOnceTheEffectHasGone) {
  const std::string turning =
      folder.Write("turning.htm",
                   "<html><body style='margin:0;background:#00ff00'><script>"
                   "setTimeout(() => { document.body.style.background = '#0000ff'; }, 1000);"
                   "</script></body></html>");
  std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
      << test::SettingsText({red, turning}, "Withold=3\r\nEfekat=9\r\nHidemouse=False\r\n");
  show.emplace(std::vector<std::string>{saver, "/S"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kBlue; }))
      << "the page never turned blue; the centre is " << test::Describe(pixels.Centre());
  show->Terminate();
}

// The clock at the bottom right in the largest size: its background colour (green)
// reaches into the screen's corner and stands some 50 pixels high above it, with its
// digits (blue) in it; on its own and in a host's window (as XScreenSaver, MATE's saver and
// xsecurelock run it).
TEST_F(Show, ClockInTheBottomRightCorner) {
  test::X11WindowsMaker hosts;
  ASSERT_TRUE(hosts.ok());
  const Window host = hosts.Make(hosts.root(), 0, 0, pixels.width(), pixels.height());
  hosts.Show(host);
  hosts.Sync();
  const std::vector<std::string> standalone = {"/S"};
  for (const std::vector<std::string>& run :
       {standalone, std::vector<std::string>{"-window-id", std::to_string(host)}}) {
    SCOPED_TRACE(run.front());
    switches = run;
    Start(
        "Withold=60\r\nSat=1\r\nVelicina sata=4\r\nPozicija sata=3\r\n"
        "Pozadina sata=65280\r\nBrojevi sata=16711680\r\nVrsta sata=4\r\n");
    const int right = pixels.width() - 1;
    const int bottom = pixels.height() - 1;
    EXPECT_TRUE(test::WaitFor([&] { return pixels.At(right, bottom) == kGreen; }))
        << "the clock's corner is " << test::Describe(pixels.At(right, bottom));
    EXPECT_EQ(pixels.At(right, bottom - 50), kGreen);
    EXPECT_EQ(pixels.At(right, bottom - 200), kRed);  // the page above the clock
    EXPECT_EQ(pixels.At(0, bottom), kRed);
    // The digits: somewhere along the clock's middle line, between green ground.
    EXPECT_TRUE(test::WaitFor([&] {
      for (int x = right - 300; x < right; ++x) {
        if (pixels.At(x, bottom - 25) == kBlue) return true;
      }
      return false;
    })) << "no digit in the clock";
    show->Terminate();
  }
}

// Hidden scroll bars cut nothing off the page: a box floated right on a page taller than
// the screen shows whole at the right edge, the page's top-left corner at the screen's,
// at 1920 and at 3840 pixels wide. Shown, the scroll bar takes the right edge.
TEST(ScrollBars, HiddenOnesLeaveTheWholeWidthOfThePageInView) {
  const std::string tall =
      "<html><body style='margin:0;background:#ff0000'>"
      "<div style='float:right;width:60px;height:60px;background:#00ff00'></div>"
      "<div style='width:60px;height:60px;background:#0000ff'></div>"
      "<div style='height:5000px'></div></body></html>";
  for (const char* size : {"1920x1080x24", "3840x2160x24"}) {
    for (const bool hide : {true, false}) {
      SCOPED_TRACE(std::string(size) + (hide ? ", hidden" : ", shown"));
      test::PrivateDisplay xvfb(size);
      ASSERT_FALSE(xvfb.name().empty()) << "Xvfb did not start";
      test::ScreenPixels pixels(xvfb.name());
      test::TempFolder folder;
      const std::string saver = test::CopySaverInto(folder.path());
      const std::string page = folder.Write("tall.htm", tall);
      std::ofstream(folder.File("pgwh.ini"), std::ios::binary) << test::SettingsText(
          {page}, std::string("Withold=60\r\nEfekat=0\r\nHidemouse=False\r\nSakrijScrollBar=") +
                      (hide ? "da" : "ne") + "\r\n");
      test::ChildProcess show({"env", "DISPLAY=" + xvfb.name(), saver, "/S"});
      ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }))
          << "the page never showed; the centre is " << test::Describe(pixels.Centre());
      // A large screen is drawn a part at a time: what is looked at is waited for.
      const int right = pixels.width() - 1;
      EXPECT_TRUE(test::WaitFor([&] {
        return pixels.At(0, 0) == kBlue && pixels.At(59, 59) == kBlue;
      })) << "the page's top-left corner is cut off";
      if (hide) {
        EXPECT_TRUE(test::WaitFor([&] {
          return pixels.At(right - 59, 30) == kGreen && pixels.At(right, 30) == kGreen;
        })) << "the box's left edge is out of view";
        EXPECT_EQ(pixels.At(right - 60, 30), kRed);
        EXPECT_EQ(pixels.At(right, pixels.height() / 2), kRed) << "a scroll bar shows";
      } else {
        EXPECT_TRUE(test::WaitFor([&] { return pixels.At(right, pixels.height() / 2) != kRed; }))
            << "no scroll bar shows";
      }
      show.Terminate();
    }
  }
}

// At a fixed window size the page keeps its scroll bars, "Hide scroll bars" or not: the
// choice is for the full screen, where the page fills it edge to edge.
TEST_F(Show, FixedWindowSizesKeepTheScrollBars) {
  red = folder.Write("red.htm",
                     "<html><body style='margin:0;background:#ff0000'>"
                     "<div style='height:5000px'></div></body></html>");
  Start(
      "Withold=60\r\nEfekat=0\r\nHidemouse=False\r\nSakrijScrollBar=da\r\n"
      "Displaysize=800x600\r\n");
  // The browser's 800 x 600 pixels lie in the middle of the screen; its right edge holds
  // the scroll bar.
  const int right = (pixels.width() + 800) / 2 - 1;
  EXPECT_TRUE(test::WaitFor([&] { return pixels.At(right - 2, pixels.height() / 2) != kRed; }))
      << "no scroll bar shows";
  show->Terminate();
}

TEST_F(Show, HideMouseBlanksThePointer) {
  for (const char* hide : {"True", "False"}) {
    Start(std::string("Withold=60\r\nHidemouse=") + hide + "\r\n");
    const bool hidden = std::string(hide) == "True";
    EXPECT_TRUE(test::WaitFor([&] { return pixels.PointerDrawn() != hidden; })) << hide;
    EXPECT_EQ(pixels.PointerDrawn(), !hidden) << hide;
    show->Terminate();
  }
}

TEST_F(Show, ExitBarEndsItWhenMovesDoNot) {
  Start("Izlaz=2\r\nWithold=60\r\n");
  Xdotool({"mousemove", "700", "600", "key", "space", "a", "click", "1"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(1500)));
  Xdotool({"mousemove", "20", "500"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.At(5, 100) == kPaleBlue; }));
  Xdotool({"mousemove", "90", "500"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(1200)));
  EXPECT_EQ(pixels.At(5, 100), kPaleBlue);  // between 41 and 100 the bar stays
  Xdotool({"mousemove", "200", "500"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.At(5, 100) == kRed; }));
  Xdotool({"mousemove", "10", "500"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.At(5, 100) == kPaleBlue; }));
  Xdotool({"click", "1"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

TEST_F(Show, KeyEndsItInTheMiddleOfATransition) {
  Start("Withold=2\r\nEfekat=14\r\nBackcolor=8421504\r\n");
  ASSERT_TRUE(
      test::WaitFor([&] { return pixels.At(10, 10) == kGrey || pixels.Centre() == kGrey; }));
  Xdotool({"key", "space"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

// The exit bar stays above an effect that plays, and a click on it still ends the show;
// a click elsewhere on the capture box does nothing in this exit mode.
TEST_F(Show, ExitBarWorksInTheMiddleOfATransition) {
  // "Two circles" is the slowest effect: it plays for over 3 seconds at this size, its
  // circles growing from the edges inwards: from the middles of the left and right edges,
  // of the top and bottom edges, of all four, or from the corners, as it picks each time.
  // Each way the top edge's middle or the right edge's middle is grey while the centre
  // still shows the page.
  Start("Izlaz=2\r\nWithold=2\r\nEfekat=15\r\nBackcolor=8421504\r\n");
  Xdotool({"mousemove", "20", "500"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.At(5, 100) == kPaleBlue; }));
  ASSERT_TRUE(test::WaitFor([&] {
    const bool edgeGrey = pixels.At(pixels.width() / 2, 0) == kGrey ||
                          pixels.At(pixels.width() - 1, pixels.height() / 2) == kGrey;
    return edgeGrey && pixels.Centre() == kRed;
  })) << "no effect was seen playing";
  EXPECT_EQ(pixels.At(5, 100), kPaleBlue);
  Xdotool({"mousemove", "80", "500", "click", "1"});
  EXPECT_TRUE(show->StillRunsAfter(std::chrono::milliseconds(300)));
  Xdotool({"mousemove", "20", "500", "click", "1"});
  EXPECT_EQ(show->WaitForExit(), 0);
}

// Entries that fail, and a page that tries every way to get at the user: the show goes
// on to the next entry on time, with no window of anybody else's.
TEST_F(Show, BadEntriesNeitherStopNorStallTheRotation) {
  const std::string hostile = folder.Write(
      "hostile.htm",
      "<html><body style='margin:0;background:#0000ff'><a id=d href='data:text/plain,x' "
      "download='x.txt'>x</a><script>"
      "alert('hello'); confirm('sure?'); prompt('name?');"
      "window.open('https://example.org/'); document.getElementById('d').click();"
      "document.body.requestFullscreen().catch(()=>{}); document.body.requestPointerLock();"
      "navigator.geolocation.getCurrentPosition(()=>{}, ()=>{});"
      "onbeforeunload = () => 'stay';"
      "</script></body></html>");
  std::ofstream(folder.File("pgwh.ini"), std::ios::binary) << test::SettingsText(
      {red, folder.File("missing.htm"), "http://127.0.0.1:9/", hostile, green}, "Withold=2\r\n");
  show.emplace(std::vector<std::string>{saver, "/S"});
  std::vector<Rgb> seen = ColoursSeen(pixels, 5);
  EXPECT_EQ(seen, (std::vector<Rgb>{kRed, kBlue, kGreen, kRed, kBlue}));
  // No dialog, pop-up or download window came up over the show.
  EXPECT_EQ(test::WindowTitleAt(pixels.width() / 2, pixels.height() / 2), "PagewheelHost");
  EXPECT_TRUE(show->Running());
  show->Terminate();
}

// Entries that fail to load (a missing file, errors from the server, a redirect to one,
// an address that never answers, pictures that are none or not there) are passed over as
// they fail and never seen, with an effect or without: after the first entry's time, the
// screen shows the background colour until the next entry that loads, which comes long
// before a withhold time of the failed entries would have ended.
TEST_F(Show, BrokenEntriesAreNeverSeenAndPassedOverAsTheyFail) {
  const Rgb kMagenta{255, 0, 255};  // what the server's error answers show
  const std::string magenta = test::ColourPage(kMagenta);
  test::HttpServer server;
  server.Set("/404", {"404 Not Found", "", magenta});
  server.Set("/500", {"500 Internal Server Error", "", magenta});
  server.Set("/moved", {"302 Found", "Location: /gone\r\n", ""});
  server.Set("/gone", {"410 Gone", "", magenta});
  server.Set("/404.png", {"404 Not Found", "", magenta});
  const std::vector<std::string> broken = {folder.File("missing.htm"),
                                           "file:///no/such",
                                           server.Address("/404"),
                                           server.Address("/500"),
                                           server.Address("/moved"),
                                           server.Address("/hang"),
                                           folder.Write("broken.png", "not a picture"),
                                           server.Address("/404.png")};
  for (const char* effect : {"9", "0"}) {
    SCOPED_TRACE(std::string("Efekat=") + effect);
    std::vector<std::string> entries = {red};
    entries.insert(entries.end(), broken.begin(), broken.end());
    entries.push_back(green);
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary) << test::SettingsText(
        entries, "Withold=3\r\nEfekat=" + std::string(effect) + "\r\nBackcolor=8421504\r\n");
    show.emplace(std::vector<std::string>{saver, "/S"});
    ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }))
        << "the first entry never showed";
    // Green comes after red's three seconds, ten seconds of the address that never answers
    // and the other failures: a second or so each would have held them for minutes.
    std::vector<Rgb> seen;
    EXPECT_TRUE(test::WaitFor(
        [&] {
          const Rgb now = pixels.Centre();
          if (seen.empty() || seen.back() != now) seen.push_back(now);
          return now == kGreen;
        },
        std::chrono::seconds(40)))
        << "the good entry never came";
    std::string all;
    for (const Rgb& colour : seen) all += test::Describe(colour) + " ";
    for (const Rgb& colour : seen) {
      EXPECT_TRUE(colour == kRed || colour == kGrey || colour == kGreen) << "seen: " << all;
    }
    // Each had its turn.
    for (const char* path : {"/404", "/500", "/moved", "/gone", "/hang", "/404.png"}) {
      EXPECT_GE(server.Requests(path), 1) << path;
    }
    ASSERT_TRUE(show->Running());
    ::kill(show->pid(), SIGTERM);
    EXPECT_EQ(show->WaitForExit(), 0);
  }
}

// A list of which every entry fails shows the background colour, and each rotation tick
// tries again without spinning.
TEST_F(Show, AListThatAllFailsShowsTheBackgroundAndTriesAgainAtEachTick) {
  test::HttpServer server;
  std::ofstream(folder.File("pgwh.ini"), std::ios::binary) << test::SettingsText(
      {server.Address("/404"), folder.File("missing.htm")}, "Withold=2\r\nBackcolor=8421504\r\n");
  show.emplace(std::vector<std::string>{saver, "/S"});
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kGrey; }));
  // Some ticks later, the address has been asked for again, but at most about once a tick.
  EXPECT_TRUE(
      test::WaitFor([&] { return server.Requests("/404") >= 3; }, std::chrono::seconds(30)));
  const int asked = server.Requests("/404");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_LE(server.Requests("/404") - asked, 4) << "the show keeps asking: it spins";
  EXPECT_EQ(pixels.Centre(), kGrey);
  EXPECT_TRUE(show->Running());
  show->Terminate();
}

// The web engine's renderer processes among the descendants of `pid`: its zygote
// processes are children of the saver, and the renderers are forked from them.
std::vector<pid_t> RendererProcesses(pid_t pid) {
  std::vector<pid_t> found;
  for (pid_t process : test::Descendants(pid)) {
    if (test::ParentOf(process) != pid &&
        test::CommandLineOf(process).find("QtWebEngineProcess") != std::string::npos) {
      found.push_back(process);
    }
  }
  return found;
}

TEST_F(Show, RendererThatDiesIsReplacedByTheNextEntry) {
  Start("Withold=60\r\n");
  const std::vector<pid_t> renderers = RendererProcesses(show->pid());
  ASSERT_FALSE(renderers.empty());
  for (pid_t renderer : renderers) ::kill(renderer, SIGKILL);
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kGreen; }, std::chrono::seconds(20)));
  EXPECT_TRUE(show->Running());
  show->Terminate();
}

// Working offline, an address is never asked for; online it is (which shows the check
// can see a request at all).
TEST_F(Show, OfflineNoRequestLeavesTheSaver) {
  for (const char* offline : {"da", "ne"}) {
    test::HttpServer server;
    const std::string address = server.Address("/");
    Start("Withold=2\r\nEfekat=0\r\n", "Page3=" + address + "\r\nWorkOffline=" + offline + "\r\n");
    // Red, green, blue, the address, and red again: the address has had its turn.
    EXPECT_EQ(ColoursSeen(pixels, 4), (std::vector<Rgb>{kRed, kGreen, kBlue, kRed})) << offline;
    test::WaitFor([&] { return server.Requests("/") > 0; }, std::chrono::milliseconds(300));
    EXPECT_EQ(server.Requests("/") > 0, std::string(offline) == "ne") << offline;
    show->Terminate();
  }
}

// A web address that loads online leaves a whole copy of its page, for its owner alone, in
// the user's cache folder (made as needed); working offline, the show shows the address
// from that copy without asking the server, and passes over an address whose copy was
// cut short.
TEST_F(Show, WebAddressesShowOfflineFromTheCopiesSavedOnline) {
  test::HttpServer server;
  server.Set("/page", {"200 OK", "", test::ColourPage(kGreen)});
  const std::string address = server.Address("/page");
  const fs::path copies = fs::path(folder.File("cache")) / "pagewheel";
  auto run = [&](const char* offline) {
    std::ofstream(folder.File("pgwh.ini"), std::ios::binary)
        << test::SettingsText({red, address}, "Withold=2\r\nEfekat=0\r\n",
                              std::string("WorkOffline=") + offline + "\r\n");
    show.emplace(
        std::vector<std::string>{"env", "XDG_CACHE_HOME=" + folder.File("cache"), saver, "/S"});
  };
  auto copiesThere = [&] {
    std::vector<fs::path> found;
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(copies, code)) {
      if (entry.path().extension() == ".mhtml") found.push_back(entry.path());
    }
    return found;
  };

  run("ne");
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kGreen; }, std::chrono::seconds(20)))
      << "the address never showed online";
  ASSERT_TRUE(test::WaitFor([&] { return copiesThere().size() == 1; }))
      << "no copy of the address was saved in " << copies;
  show->Terminate();
  const fs::path copy = copiesThere().front();
  EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  const int asked = server.Requests("/page");
  run("da");
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kGreen; }, std::chrono::seconds(20)))
      << "the address never showed from its copy; the centre is "
      << test::Describe(pixels.Centre());
  EXPECT_EQ(server.Requests("/page"), asked) << "offline, the server was asked";
  show->Terminate();

  // A copy cut short is no copy: the address is passed over, and red stays.
  fs::resize_file(copy, fs::file_size(copy) / 2);
  run("da");
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }));
  EXPECT_FALSE(test::WaitFor([&] { return pixels.Centre() == kGreen; }, std::chrono::seconds(6)))
      << "a copy cut short showed";
  EXPECT_TRUE(show->Running());
  show->Terminate();
}

// A page that never yields, one that grows without end, and one that never lets go when
// it is left, each between a red and a blue entry: the show ends it and goes on, and the
// blue entry comes.
TEST_F(Show, NoPageHoldsTheRotation) {
  struct Row {
    const char* name;
    const char* script;
  };
  const Row rows[] = {
      {"spins", "setTimeout(() => { for (;;) {} }, 300);"},
      {"grows",
       "const hoard = []; setInterval(() => { for (let i = 0; i < 8; ++i)"
       " hoard.push(new Float64Array(1 << 20).fill(i)); }, 20);"},
      {"holds on when left", "addEventListener('unload', () => { for (;;) {} });"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    folder.Write("green.htm",
                 std::string("<html><body style='margin:0;background:#00ff00'><script>") +
                     row.script + "</script></body></html>");
    Start("Withold=3\r\nEfekat=0\r\n");
    EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kBlue; }, std::chrono::seconds(25)))
        << "the entry after the page never came; the centre is " << test::Describe(pixels.Centre());
    show->Terminate();
  }
}

TEST_F(Show, FullListOf1501Entries) {
  std::string pages;
  for (int i = 3; i < 1501; ++i) {
    pages += "Page" + std::to_string(i) + "=" +
             (i % 3 == 0   ? red
              : i % 3 == 1 ? green
                           : blue) +
             "\r\n";
  }
  Start("Withold=2\r\n", pages);
  EXPECT_EQ(ColoursSeen(pixels, 6), (std::vector<Rgb>{kRed, kGreen, kBlue, kRed, kGreen, kBlue}));
  show->Terminate();
}

// What the show prints, on its standard output and error, from its start to its end by
// SIGTERM, in a desktop session's environment (which always names its runtime folder)
// plus `variables`.
class ShowOutput : public Show {
 protected:
  std::string PrintedInARun(const std::vector<std::string>& variables) {
    const std::string runtime = folder.File("runtime");
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    launch = {"env"};
    launch.insert(launch.end(), variables.begin(), variables.end());
    launch.push_back("XDG_RUNTIME_DIR=" + runtime);
    const int printed =
        ::open(folder.File("printed.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    outputs = {printed, printed};
    Start("Withold=2\r\nEfekat=0\r\n");
    EXPECT_EQ(ColoursSeen(pixels, 2), (std::vector<Rgb>{kRed, kGreen}));
    show->Terminate();
    ::close(printed);
    return folder.Read("printed.txt");
  }
};

// Run by a screen saver at every activation, the show writes nothing to its log.
TEST_F(ShowOutput, NormalRunPrintsNothing) {
  EXPECT_EQ(PrintedInARun({}), "");
}

// Without a session bus to name, the show starts none of its own: nothing it started
// outlives it (what it leaves behind becomes this test's child, as the test takes in
// orphans).
TEST_F(ShowOutput, LeavesNoSessionBusBehind) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  PrintedInARun({"-u", "DBUS_SESSION_BUS_ADDRESS"});
  std::vector<pid_t> left;
  EXPECT_TRUE(test::WaitFor([&] {
    // The engine's helpers end with the show; once they are orphans, the test reaps them.
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    left = test::OwnChildren();
    return left.empty();
  })) << left.size()
      << " processes outlive the show, the first " << test::CommandLineOf(left.front());
  test::EndOwnChildren();
}

// A user who asks Qt for the web engine's start-up report still gets it.
TEST_F(ShowOutput, LoggingRulesOfTheUserStillApply) {
  EXPECT_NE(
      PrintedInARun({"QT_LOGGING_RULES=qt.webenginecontext.info=true"}).find("Init Parameters"),
      std::string::npos);
}

// An entry naming a file in another encoding than the locale's (a Latin-1 "é" under
// UTF-8) shows that file: its bytes name it.
TEST_F(Show, FileNamedInAnotherEncodingShows) {
  red = folder.Write("caf\xe9.htm", test::ColourPage(kRed));
  launch = {"env", "LC_ALL=C.UTF-8"};
  Start("Withold=60\r\n");
  show->Terminate();
}

}  // namespace
}  // namespace pgw
