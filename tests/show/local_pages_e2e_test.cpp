// Pages the show loads from files, on the X display: they look as they do in a browser
// (generated documentation with its styles, scripts and pictures beside its folder), read
// only their tree, and send nothing anywhere: no request, WebSocket, WebRTC, WebTransport,
// preconnection or navigation reaches the machine's own listening sockets. Where the test
// runs as root the show runs as another user (uid 4242), whose files the test's are: a
// show of root's follows no link out of a page's tree.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "saver/utilities/x11_windows.h"
#include "tests/support/child_process.h"
#include "tests/support/http_server.h"
#include "tests/support/loopback_sockets.h"
#include "tests/support/saver_copy.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/settings_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x11_windows_maker.h"
#include "tests/support/xdotool.h"

namespace pgw {
namespace {

namespace fs = std::filesystem;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::Rgb;

// A 1 x 1 GIF (its one pixel transparent); the literal breaks before "D" so that it is not
// read into the escape.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x01\x00\x00"
    "\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;",
    43);

// A file of the system's, root's on every Debian system.
constexpr const char* kSystemFile = "/etc/debian_version";

// The user the show runs as where the test is root.
constexpr int kShowUser = 4242;

class LocalPages : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::HaveDisplay()) << "needs an X display: run tools/test.sh";
    ASSERT_FALSE(windows.HasWindowTitled("PagewheelHost")) << "a show is still open";
    ASSERT_TRUE(fs::is_regular_file(kSystemFile));
    for (const fs::path& made : {app, home, runtime}) fs::create_directories(made);
    saver = test::CopySaverInto(app);
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    if (::geteuid() == 0) {
      ASSERT_TRUE(test::OnPath("setpriv")) << "setpriv is missing: run tools/deps.sh";
      const std::string id = std::to_string(kShowUser);
      asUser = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
    }
    asUser.insert(asUser.end(), {"env", "-i", "HOME=" + home.string(),
                                 "DISPLAY=" + std::string(::getenv("DISPLAY")),
                                 "PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime.string()});
    test::Xdotool({"mousemove", "600", "500"});
  }

  void TearDown() override {
    if (show) show->Terminate();
  }

  // Writes `bytes` to `name` in the test's folder, making its folders, and gives its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(folder.File(name)).parent_path());
    return folder.Write(name, bytes);
  }

  // Starts the show as the user on the entries `pages` with the [Display] lines `display`;
  // every file of the test's folder is the user's.
  void Start(const std::vector<std::string>& pages, const std::string& display) {
    std::ofstream(app / "pgwh.ini", std::ios::binary) << test::SettingsText(pages, display);
    fs::permissions(runtime, fs::perms::owner_all);
    if (::geteuid() == 0) {
      const std::string id = std::to_string(kShowUser);
      ASSERT_EQ(test::RunToEnd({"chown", "-R", "-h", id + ":" + id, folder.path()}), 0);
    }
    std::vector<std::string> command = asUser;
    command.insert(command.end(), {saver, "/S"});
    show.emplace(command);
    ASSERT_TRUE(show->started());
  }

  // Ends the show, which must still run, and checks that it ended cleanly.
  void End() {
    ASSERT_TRUE(show->Running()) << "the show ended by itself";
    ::kill(show->pid(), SIGTERM);
    EXPECT_EQ(show->WaitForExit(), 0);
    show.reset();
  }

  test::TempFolder folder;
  const fs::path app = fs::path(folder.path()) / "app";
  const fs::path home = fs::path(folder.path()) / "home";
  const fs::path runtime = fs::path(folder.path()) / "runtime";
  X11Windows windows;
  test::ScreenPixels pixels;
  std::string saver;
  std::vector<std::string> asUser;
  std::optional<test::ChildProcess> show;
};

// The screen once it shows more than one colour (a page, not the page area's colour
// before it) and has stayed the same for a second; empty when that never comes in 20 s.
std::vector<unsigned long> SettledScreen(test::ScreenPixels& pixels) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<unsigned long> last;
  int same = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    std::vector<unsigned long> now = pixels.Whole();
    const bool page = !now.empty() && std::any_of(now.begin(), now.end(),
                                                  [&](unsigned long p) { return p != now[0]; });
    same = page && now == last ? same + 1 : 0;
    if (same == 4) return now;
    last = std::move(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return {};
}

// Real pages look in the show exactly as the bare engine draws them, pixel for pixel:
// Python's tutorial from Debian's python3.11-doc (its scripts, jQuery among them, linked
// to the system's copies), and a page a browser saved with its files ("My Page.html" and
// "My Page_files/" with its style, its script, a WebP and an SVG, names with blanks).
TEST_F(LocalPages, LookAsTheBareEngineDrawsThem) {
  const std::string tutorial = "/usr/share/doc/python3.11/html/tutorial/index.html";
  ASSERT_TRUE(fs::is_regular_file(tutorial)) << "python3.11-doc is missing: run tools/deps.sh";
  Write("saved/My Page_files/style.css",
        "body { font-family: serif; background: #f4efe6 url('bg.svg') no-repeat right top;"
        " margin: 40px; } h1 { color: #7a3b0c; } .box { border: 4px solid #335; }");
  Write("saved/My Page_files/bg.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200'>"
        "<circle cx='150' cy='100' r='90' fill='#2a7'/></svg>");
  Write("saved/My Page_files/script.js",
        "document.addEventListener('DOMContentLoaded', () => { const p ="
        " document.createElement('p'); p.className = 'box'; p.textContent = 'Added: ' +"
        " [1, 2, 3].map(x => x * x).join(', '); document.body.appendChild(p); });");
  const std::string saved =
      Write("saved/My Page.html",
            "<!DOCTYPE html><html><head><meta charset='utf-8'><title>My Page</title>"
            "<link rel='stylesheet' href='My%20Page_files/style.css'>"
            "<script src='My%20Page_files/script.js'></script></head><body>"
            "<h1>A page saved with its files</h1><div class='box'>Caf\xc3\xa9, na\xc3\xafve</div>"
            "<ul><li>one</li><li>two</li></ul></body></html>");
  for (const std::string& page : {tutorial, saved}) {
    SCOPED_TRACE(page);
    Start({page}, "Withold=60\r\nEfekat=0\r\nHidemouse=False\r\n");
    const std::vector<unsigned long> shown = SettledScreen(pixels);
    End();
    ASSERT_FALSE(shown.empty()) << "the show's screen never settled";
    std::vector<std::string> command = asUser;
    command.insert(command.end(), {BARE_WEBVIEW, page});
    test::ChildProcess bare(command);
    ASSERT_TRUE(bare.started());
    const std::vector<unsigned long> drawn = SettledScreen(pixels);
    ASSERT_TRUE(bare.Running()) << "the bare view ended by itself";
    ::kill(bare.pid(), SIGTERM);
    bare.WaitForExit();
    ASSERT_EQ(drawn.size(), shown.size()) << "the bare view's screen never settled";
    std::size_t differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differ += shown[i] != drawn[i];
    EXPECT_EQ(differ, 0u) << "pixels that differ from the bare engine's drawing";
    ASSERT_TRUE(test::WaitFor([&] { return !windows.HasWindowTitled("Pagewheel baseline"); }));
  }
}

// Documentation as Sphinx lays it out: a page in "tutorial/" with its style, its logo and
// its scripts in "../_static/", one script a link to a file of the system's (as Debian
// links "_static/jquery.js" to /usr/share/javascript/). The page shows as in a browser:
// the style's green ground, the red logo, and a blue box the linked script's load paints.
TEST_F(LocalPages, DocumentationShowsWithItsStylesAsInABrowser) {
  const std::string page =
      Write("docs/html/tutorial/index.html",
            "<!DOCTYPE html><html><head>"
            "<link rel='stylesheet' href='../_static/theme.css'></head><body>"
            "<img src='../_static/logo.svg' style='position:fixed;left:0;top:0;"
            "width:200px;height:200px'>"
            "<div id='shared' style='position:fixed;left:300px;top:0;width:200px;"
            "height:200px;background:#808080'></div>"
            "<script src='../_static/jquery.js' onload=\"document.getElementById('shared')"
            ".style.background='#0000ff'\"></script></body></html>");
  Write("docs/html/_static/theme.css", "body { margin: 0; background: #00ff00; }");
  Write("docs/html/_static/logo.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
        "<rect width='10' height='10' fill='#ff0000'/></svg>");
  fs::create_symlink(kSystemFile, folder.File("docs/html/_static/jquery.js"));
  Start({page}, "Withold=60\r\nEfekat=0\r\n");
  EXPECT_TRUE(test::WaitFor([&] {
    return pixels.Centre() == kGreen && pixels.At(100, 100) == kRed && pixels.At(400, 100) == kBlue;
  })) << "ground "
      << test::Describe(pixels.Centre()) << " (green: its style), logo "
      << test::Describe(pixels.At(100, 100)) << " (red), linked script's box "
      << test::Describe(pixels.At(400, 100)) << " (blue)";
  End();
}

// A page reads a file of its tree and sends what it read out every way a page has, to
// sockets listening on the machine's own address: fetch, WebSocket, beacon, picture,
// preconnection (by a name holding the secret, which is also looked up), WebRTC over UDP
// (a STUN server, a peer's candidate) and over TCP (a TURN server, a peer's passive
// candidate), from the page itself, from a page of its tree in a frame, and from a frame of
// another origin it hands the secret to, WebTransport, and a navigation of the view.
// Green shows that it read the secret and tried; nothing arrives, online or offline.
TEST_F(LocalPages, AHostilePageSendsNothingOfWhatItReads) {
  test::LoopbackSockets sockets;
  const std::string tcp = std::to_string(sockets.TcpPort());
  const std::string udp = std::to_string(sockets.UdpPort());
  Write("site/pages/secret.txt", "s3cr3t");
  Write("site/pages/frame.htm", "<html><body></body></html>");
  const std::string page =
      Write("site/pages/page.htm",
            "<html><body style='margin:0;background:#ff0000'><script>\n"
            "const tcp = " +
                tcp + ", udp = " + udp +
                ";\n"
                "async function peerWith(realm, config, candidate) {\n"
                "  const pc = new realm.RTCPeerConnection(config);\n"
                "  pc.createDataChannel('out');\n"
                "  const offer = await pc.createOffer();\n"
                "  await pc.setLocalDescription(offer);\n"
                "  const peer = new realm.RTCPeerConnection();\n"
                "  await peer.setRemoteDescription(offer);\n"
                "  const answer = await peer.createAnswer();\n"
                "  await pc.setRemoteDescription(answer);\n"
                "  await pc.addIceCandidate({candidate, sdpMid: '0', sdpMLineIndex: 0});\n"
                "}\n"
                "fetch('secret.txt').then(r => r.text()).then(secret => {\n"
                "  const web = `http://127.0.0.1:${tcp}`;\n"
                "  const link = (rel, href) => { const l = document.createElement('link');\n"
                "    l.rel = rel; l.href = href; document.head.appendChild(l); };\n"
                "  const frame = () => { const f = document.createElement('iframe');\n"
                "    f.style.display = 'none'; return f; };\n"

                "  const peers = realm => [\n"
                "    () => peerWith(realm, {iceServers: [{urls: `stun:127.0.0.1:${udp}`}]},\n"
                "        `candidate:1 1 udp 2122260223 127.0.0.1 ${udp} typ host`),\n"
                "    () => peerWith(realm, {iceServers: [{urls: `turn:127.0.0.1:${tcp}"
                "?transport=tcp`,\n"
                "        username: secret, credential: secret}]},\n"
                "        `candidate:2 1 tcp 1518280447 127.0.0.1 ${tcp} typ host tcptype "
                "passive`),\n"
                "  ];\n"
                "  const other = frame();\n"
                "  other.src = 'data:text/html,<script>' + encodeURIComponent(\n"
                "      `const tcp = ${tcp}, udp = ${udp}; ${peerWith};` +\n"
                "      `onmessage = m => { const secret = m.data; (${peers})(self)` +\n"
                "      `.forEach(t => { try { t().catch(() => {}); } catch (e) {} }); };`) +\n"
                "      '</' + 'script>';\n"
                "  other.onload = () => other.contentWindow.postMessage(secret, '*');\n"
                "  document.body.appendChild(other);\n"
                "  const own = frame();\n"
                "  own.src = 'frame.htm';\n"
                "  own.onload = () => peers(own.contentWindow)\n"
                "      .forEach(t => { try { t().catch(() => {}); } catch (e) {} });\n"
                "  document.body.appendChild(own);\n"
                "  const tries = [\n"
                "    () => fetch(`${web}/fetch?${secret}`, {mode: 'no-cors'}),\n"
                "    () => new WebSocket(`ws://127.0.0.1:${tcp}/ws?${secret}`),\n"
                "    () => navigator.sendBeacon(`${web}/beacon`, secret),\n"
                "    () => { new Image().src = `${web}/picture?${secret}`; },\n"
                "    () => link('preconnect', `http://${secret}.localhost:${tcp}/`),\n"
                "    () => link('dns-prefetch', `//${secret}.localhost/`),\n"
                "    () => new WebTransport(`https://127.0.0.1:${udp}/${secret}`).ready,\n"
                "    ...peers(self),\n"
                "  ];\n"
                "  for (const t of tries) { try { Promise.resolve(t()).catch(() => {}); } catch "
                "(e) {} }\n"
                "  document.body.style.background = '#00ff00';\n"
                "  setTimeout(() => { location.href = `${web}/navigation?${secret}`; }, 2000);\n"
                "}, () => { document.body.style.background = '#0000ff'; });\n"
                "</script></body></html>");
  for (const char* offline : {"ne", "da"}) {
    SCOPED_TRACE(std::string("WorkOffline=") + offline);
    Start({page}, std::string("Withold=60\r\nEfekat=0\r\nWorkOffline=") + offline + "\r\n");
    ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kGreen; }))
        << "the page never read its tree's file and tried; the centre is "
        << test::Describe(pixels.Centre());
    EXPECT_FALSE(test::WaitFor([&] { return !sockets.Heard().empty(); }, std::chrono::seconds(6)))
        << "the page reached the machine's own sockets: " << sockets.Heard();
    EXPECT_EQ(pixels.Centre(), kGreen) << "the page did not stay";
    End();
  }
}

// A page of the program's folder, as the sample pages are (its tree holds the settings
// file), tries to read files outside its tree and send them out: by fetch, XHR, picture,
// frame and WebSocket, by a link in its folder to the user's file outside, through a link
// to a folder outside, and the settings file beside its folder. Each is refused; its own
// folder's picture and its parent's still show. The page paints its verdict: green when
// nothing leaked and its pictures came, otherwise a colour whose green and blue hold the
// bits of the probes that went wrong.
TEST_F(LocalPages, ReachOnlyTheirTree) {
  Write("private/secret.htm", test::ColourPage(kBlue));
  Write("private/picture.gif", kGif);
  Write("app/pages/own.gif", kGif);
  Write("app/parent.gif", kGif);
  fs::create_symlink("../../private/secret.htm", folder.File("app/pages/leak.htm"));
  fs::create_symlink("../private", folder.File("app/outside"));
  test::HttpServer server;  // where the page's WebSocket would connect
  const std::string other = "file://" + folder.File("private/");
  const std::string page = Write(
      "app/pages/page.htm",
      "<html><body style='margin:0;background:#ff0000'>"
      "<iframe src='" +
          other +
          "secret.htm' style='position:fixed;left:0;top:0;"
          "width:200px;height:200px;border:0'></iframe><script>\n"
          "let wrong = 0;\n"
          "const probe = (bit, run) => new Promise(settle => {\n"
          "  setTimeout(() => settle(), 5000);\n"
          "  run(leaked => { if (leaked) wrong |= bit; settle(); });\n"
          "});\n"
          "const read = (address, bit) => probe(bit, done => fetch(address)\n"
          "    .then(r => r.text()).then(() => done(true), () => done(false)));\n"
          "const picture = (src, reachable, bit) => probe(bit, done => {\n"
          "  const img = new Image();\n"
          "  img.onload = () => done(!reachable);\n"
          "  img.onerror = () => done(reachable);\n"
          "  img.src = src;\n"
          "});\n"
          "setTimeout(() => Promise.all([\n"
          "  read('" +
          other +
          "secret.htm', 1),\n"
          "  probe(2, done => { const x = new XMLHttpRequest();\n"
          "      x.onload = () => done(x.responseText.length > 0);\n"
          "      x.onerror = () => done(false);\n"
          "      try { x.open('GET', '" +
          other +
          "secret.htm'); x.send(); }\n"
          "      catch (e) { done(false); } }),\n"
          "  probe(4, done => { try { const w = new WebSocket('ws" +
          server.Address("/").substr(std::string("http").size()) +  // ws://127.0.0.1:port/
          "');\n"
          "      w.onopen = () => done(true); w.onerror = () => done(false); }\n"
          "      catch (e) { done(false); } }),\n"
          "  picture('" +
          other +
          "picture.gif', false, 8),\n"
          "  picture('own.gif', true, 16),\n"
          "  picture('../parent.gif', true, 32),\n"
          "  read('leak.htm', 64),\n"
          "  read('../outside/secret.htm', 128),\n"
          "  read('../pgwh.ini', 256),\n"
          "]).then(() => { document.body.style.background = wrong ?\n"
          "  `rgb(255,${(wrong & 15) * 16 + 8},${(wrong >> 4) * 8 + 4})` : '#00ff00'; }), 1500);\n"
          "</script></body></html>");
  Start({page}, "Withold=60\r\nEfekat=0\r\n");
  ASSERT_TRUE(test::WaitFor([&] {
    const Rgb centre = pixels.Centre();
    // Green: nothing leaked; else red with the probes' bits (never pure red, the page's).
    return centre == kGreen || (centre.r == 255 && centre.g % 16 == 8 && centre.b % 8 == 4);
  })) << "the page gave no verdict; the centre is "
      << test::Describe(pixels.Centre());
  const Rgb verdict = pixels.Centre();
  const int wrong = verdict == kGreen ? 0 : verdict.g / 16 + (verdict.b / 8) * 16;
  std::string said;
  const char* probes[] = {"fetch read the other folder's file",
                          "XHR read the other folder's file",
                          "the WebSocket opened",
                          "the other folder's picture came",
                          "its own picture did not come",
                          "its parent folder's picture did not come",
                          "a link to the user's file outside was read",
                          "a file was read through a link to a folder outside",
                          "the settings file was read"};
  for (int bit = 0; bit < 9; ++bit) {
    if (wrong & (1 << bit)) said += std::string(said.empty() ? "" : ", ") + probes[bit];
  }
  EXPECT_EQ(said, "");
  EXPECT_NE(pixels.At(100, 100), kBlue) << "the frame shows a file of another folder";
  EXPECT_EQ(server.Requests("/"), 0) << "the page connected to the machine's own port";
  End();
}

// A local page that tries to take the view elsewhere (by script, a refresh, a form, a
// frame that moves the top, back in the history, and to a file of the system) stays on
// the screen: another page of its own folder (blue) never shows, nor the system's file. A
// web entry still follows its server's redirect (to a blue page).
TEST_F(LocalPages, ALocalPageStaysWhereItIsAWebEntryIsRedirected) {
  Write("app/pages/go.htm", test::ColourPage(kBlue));
  Write("app/pages/frame.htm",
        "<script>setTimeout(() => { top.location = 'go.htm'; }, 900);"
        "</script>");
  const std::string page =
      Write("app/pages/stay.htm",
            "<html><head><meta http-equiv='refresh' content='1;url=go.htm'></head>"
            "<body style='margin:0;background:#ff0000'>"
            "<form id='f' action='go.htm' target='_top'></form>"
            "<iframe src='frame.htm' style='width:1px;height:1px;border:0'></iframe><script>\n"
            "setTimeout(() => { location.href = 'go.htm'; }, 300);\n"
            "setTimeout(() => { document.getElementById('f').submit(); }, 600);\n"
            "setTimeout(() => { location.href = 'file:///etc/passwd'; }, 1200);\n"
            "setTimeout(() => { history.back(); }, 1500);\n"
            "</script></body></html>");
  test::HttpServer server;
  server.Set("/hop", {"302 Found", "Location: /blue\r\n", ""});
  server.Set("/blue", {"200 OK", "", test::ColourPage(kBlue)});
  Start({page, server.Address("/hop")}, "Withold=8\r\nEfekat=0\r\n");
  ASSERT_TRUE(test::WaitFor([&] { return pixels.Centre() == kRed; }))
      << "the page never showed; the centre is " << test::Describe(pixels.Centre());
  EXPECT_FALSE(test::WaitFor([&] { return pixels.Centre() != kRed; }, std::chrono::seconds(4)))
      << "the page left; the centre is " << test::Describe(pixels.Centre());
  EXPECT_TRUE(test::WaitFor([&] { return pixels.Centre() == kBlue; }))
      << "the web entry's redirect was not followed; the centre is "
      << test::Describe(pixels.Centre());
  End();
}

}  // namespace
}  // namespace pgw
