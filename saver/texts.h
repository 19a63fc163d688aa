// Every fixed text of the saver in one place: settings keys and value words,
// file names, window captions.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pgw::texts {

// Files in the settings folder.
inline constexpr std::string_view kSettingsFile = "pgwh.ini";
inline constexpr std::string_view kBackgroundPageFile = "empty.htm";
// Pagewheel's folder in the user's configuration folder (settings of a packaged install)
// and cache folder (saved copies of web pages).
inline constexpr std::string_view kUserFolderName = "pagewheel";
// Files in the application folder.
inline constexpr std::string_view kSaverFile = "Pagewheel.scr";
inline constexpr std::string_view kGuardFile = "pagewheel-guard";
inline constexpr std::string_view kSamplePage1 = "htmlpgw/1.htm";
inline constexpr std::string_view kSamplePage2 = "htmlpgw/2.htm";
// The web engine's folder, in its profile's storage, of the blobs that pages make beyond
// what the engine keeps in memory.
inline constexpr std::string_view kEngineBlobFolder = "blob_storage";

// Why a file was not read, or not replaced; each follows the file's path and ": ".
inline constexpr std::string_view kNotRegularFileReason =
    "not a regular file (a folder, a device or a named pipe)";
inline constexpr std::string_view kLargerThanReason = "larger than ";  // then the limit
inline constexpr std::string_view kReadOnlyFileReason = "the file is read-only";
inline constexpr std::string_view kOwnerNotKeptReason =
    "its owner and group could not be kept: ";  // then the system's reason
// Where the folder is the cause, it comes first, then this and the file's name.
inline constexpr std::string_view kFolderOfFile = ", the folder of ";

// Why the copy of a page was not kept for the show offline: no address to keep it for, or,
// after the written file's path and ": ", a file that is no copy being written in the
// folder of copies (then the folder), or a copy that is not whole.
inline constexpr std::string_view kNoAddressReason = "no web address to keep a copy of";
inline constexpr std::string_view kNotCopyBeingWrittenReason = "not a copy being written in ";
inline constexpr std::string_view kCopyNotWholeReason =
    "the page's copy is not whole (was the disk full?)";
// A copy larger than all copies together may be, then the limit in bytes.
inline constexpr std::string_view kCopyTooLargeReason = "the page's copy is larger than ";
// What stands in a copy's place is another user's, a link or no regular file: it stays.
inline constexpr std::string_view kNotOwnCopyReason =
    "not a copy of the user's own (another user's file, a link, or no regular file)";
// An address whose copy could not be saved before is not saved again while the show runs.
inline constexpr std::string_view kCopyGivenUpReason =
    "no copy of this address is saved again while the show runs: ";  // then the address
// The line the show prints once where the folder of copies is not the user's own alone,
// then the folder's path, a blank and one of the reasons after it.
inline constexpr std::string_view kCopiesFolderRefused =
    "Pagewheel uses no saved copies of web pages: their folder ";
inline constexpr std::string_view kFolderIsLinkReason = "is a symbolic link";
inline constexpr std::string_view kFolderOfAnotherUserReason = "belongs to another user";
inline constexpr std::string_view kFolderWritableByOthersReason = "may be written by other users";

// A name or value holding a line break (CR or LF), which the settings file cannot keep:
// its line would end there, and what follows would be read as lines of their own. The
// names a message refuses follow it, one a line, after kLineBreaksShown; past
// kLeftOutNamesShown of them, the count of the others between kMoreLeftOutStart and
// kMoreLeftOutEnd.
inline constexpr std::string_view kNameLeftOutMessage =
    "This name is left out: it holds a line break, which the settings file cannot keep";
inline constexpr std::string_view kNamesLeftOutMessage =
    "These names are left out: they hold line breaks, which the settings file cannot keep";
inline constexpr std::string_view kLineBreaksShown = " (line breaks are shown as \\r and \\n):\n\n";
inline constexpr std::size_t kLeftOutNamesShown = 10;
inline constexpr std::string_view kMoreLeftOutStart = "\n... and ";
inline constexpr std::string_view kMoreLeftOutEnd = " more";
// Why the settings file was not written: an entry, by its place in the list (from 1), or
// the value of a key, by the key and its section, holds a line break. The entry itself
// follows after kLineBreaksShown.
inline constexpr std::string_view kEntryLineBreakStart = "Entry ";
inline constexpr std::string_view kEntryLineBreakEnd =
    " of the list holds a line break, which the settings file cannot keep";
inline constexpr std::string_view kValueLineBreakStart = "The value of ";
inline constexpr std::string_view kValueLineBreakEnd =
    " holds a line break, which the settings file cannot keep.";

// Sections of the settings file.
inline constexpr std::string_view kPagesSection = "Pages";
inline constexpr std::string_view kMusicSection = "Muzika";
inline constexpr std::string_view kDisplaySection = "Display";

// Keys of the settings file.
inline constexpr std::string_view kPageKeyPrefix = "Page";
inline constexpr std::string_view kWorkOfflineKey = "WorkOffline";
inline constexpr std::string_view kMusicEnableKey = "Enable";
inline constexpr std::string_view kMusicFileKey = "File";
inline constexpr std::string_view kMusicRepeatKey = "Repeat";
inline constexpr std::string_view kMusicLoudnessKey = "Loudness";
inline constexpr std::string_view kWithholdKey = "Withold";
inline constexpr std::string_view kRandomKey = "Random";
inline constexpr std::string_view kDisplaySizeKey = "Displaysize";
inline constexpr std::string_view kBackColorKey = "Backcolor";
inline constexpr std::string_view kHideMouseKey = "Hidemouse";
inline constexpr std::string_view kExitKey = "Izlaz";
inline constexpr std::string_view kHideScrollBarsKey = "SakrijScrollBar";
inline constexpr std::string_view kMonitorsKey = "Monitors";
inline constexpr std::string_view kClockKey = "Sat";
inline constexpr std::string_view kClockSizeKey = "Velicina sata";
inline constexpr std::string_view kClockPositionKey = "Pozicija sata";
inline constexpr std::string_view kClockBackColorKey = "Pozadina sata";
inline constexpr std::string_view kClockForeColorKey = "Brojevi sata";
inline constexpr std::string_view kClockTypeKey = "Vrsta sata";
inline constexpr std::string_view kProtectionKey = "Protection";
inline constexpr std::string_view kPasswordKey = "Password";
inline constexpr std::string_view kEffectKey = "Efekat";

// Value words. Compared exactly, letter case included, but for the monitor words.
inline constexpr std::string_view kLowerYes = "da";
inline constexpr std::string_view kLowerNo = "ne";
inline constexpr std::string_view kCapitalYes = "Da";
inline constexpr std::string_view kCapitalNo = "Ne";
inline constexpr std::string_view kOne = "1";
inline constexpr std::string_view kTrueWord = "True";
inline constexpr std::string_view kFalseWord = "False";
inline constexpr std::string_view kLowerTrueWord = "true";
inline constexpr std::string_view kExitOnMove = "1";
inline constexpr std::string_view kExitByBar = "2";
inline constexpr std::string_view kFullDisplay = "Full";
inline constexpr std::string_view kWhiteColor = "16777215";  // the background without one
inline constexpr std::string_view kFirstRunWithhold = "10";
// What the monitors show, read without regard to letter case: each its own entry, all the
// same entry, or the primary monitor alone the show.
inline constexpr std::string_view kMonitorsEach = "each";
inline constexpr std::string_view kMonitorsSame = "same";
inline constexpr std::string_view kMonitorsOne = "one";

// Clock point sizes by size index 0 to 4.
inline constexpr std::array<int, 5> kClockFontPoints = {12, 20, 35, 40, 50};

// Window captions.
inline constexpr std::string_view kForeignAppCaption = "PagewheelApp";
inline constexpr std::string_view kSettingsCaption = "Pagewheel settings...";
inline constexpr std::string_view kShowCaption = "PagewheelHost";
// Captions whose window keeps a second saver from starting, in the order they are tested.
inline constexpr std::array<std::string_view, 3> kSingleInstanceCaptions = {
    kForeignAppCaption, kSettingsCaption, kShowCaption};

// How XScreenSaver hands the show the window to draw into: the environment variable, and
// the switches (with one or two dashes, as X programs take them).
inline constexpr std::string_view kHostWindowVariable = "XSCREENSAVER_WINDOW";
inline constexpr std::string_view kWindowIdSwitch = "window-id";
inline constexpr std::string_view kRootSwitch = "root";

// How the guard starts the show: the window to draw into, which covers the desktop, and
// the file descriptor of the show's end of their channel. On the channel, a line each: the
// guard asks whether the show still answers, the show answers, and it tells when a
// transition starts and ends.
inline constexpr std::string_view kGuardWindowSwitch = "guard-window";
inline constexpr std::string_view kGuardChannelSwitch = "guard-channel";
inline constexpr std::string_view kGuardQuestion = "answer?";
inline constexpr std::string_view kGuardAnswer = "here";
inline constexpr std::string_view kTransitionStarted = "transition started";
inline constexpr std::string_view kTransitionEnded = "transition ended";

// The web engine's own switches from the environment, and the one that sets the least
// severe of its messages it prints.
inline constexpr std::string_view kEngineFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
inline constexpr std::string_view kEngineLogLevelFlag = "--log-level";
// The engine's switch that lets WebRTC send nothing but through a proxy: no UDP at all.
inline constexpr std::string_view kEngineWebRtcPolicyFlag =
    "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
// The engine's switch that takes features from every page's scripts, and the features the
// show takes: WebTransport opens QUIC connections past the show's request filter.
inline constexpr std::string_view kEngineDisabledFeaturesFlag = "--disable-blink-features=";
inline constexpr std::string_view kEngineFeaturesTakenAway = "WebTransport";

// Messages on the error output when the window to draw into is no good; each is followed
// by the value given.
inline constexpr std::string_view kNoWindowIdMessage = "Pagewheel: -window-id needs a window id";
inline constexpr std::string_view kBadWindowIdMessage = "Pagewheel: not a window id: ";
inline constexpr std::string_view kBadHostVariableMessage =
    "Pagewheel: XSCREENSAVER_WINDOW is not a window id: ";
inline constexpr std::string_view kNoSuchWindowMessage = "Pagewheel: no window to draw into: ";
inline constexpr std::string_view kNoGuardWindowMessage =
    "Pagewheel: -guard-window needs a window id and -guard-channel a file descriptor";
inline constexpr std::string_view kBadGuardChannelMessage = "Pagewheel: not a file descriptor: ";
// A protected show runs only under its guard; without the guard beside the saver, or
// without an X display for it, it does not run.
inline constexpr std::string_view kNoGuardMessage =
    "Pagewheel: the password-protected show needs its guard, which could not be started: ";
inline constexpr std::string_view kNoDisplayMessage =
    "Pagewheel: the password-protected show needs an X display (DISPLAY)";

// Files beside the programs that the settings window opens.
inline constexpr std::string_view kHelpFile = "help.html";

// The maker's addresses, opened from the settings window's About page.
inline constexpr std::string_view kHomePage = "https://pagewheel.net/";
inline constexpr std::string_view kProductPage = "https://pagewheel.net/saver/";
inline constexpr std::string_view kUpdateCheckPage = "https://pagewheel.net/update?ver=50";
inline constexpr std::string_view kContactAddress = "support@pagewheel.net";

// Messages of the settings window, with their titles.
inline constexpr std::string_view kErrorTitle = "Error...";
inline constexpr std::string_view kProgramTitle = "Pagewheel";
inline constexpr std::string_view kPasswordsDifferMessage = "Your passwords do not match!";
// Enter in the Privacy page's first password box, and in its second, with the two differing.
inline constexpr std::string_view kFirstPasswordDiffersMessage =
    "Your passwords do not match! Please retype...";
inline constexpr std::string_view kSecondPasswordDiffersMessage =
    "Your passwords don't match! Please retype...";
// The sound page's Test with no such file; the file's name follows.
inline constexpr std::string_view kNoSuchFileMessage = "No such file: ";
inline constexpr std::string_view kNoWindowSizeMessage = "Please select screen size!";
inline constexpr std::string_view kEmptyListMessage =
    "You should choose Web address, HTML or picture files that program will show when "
    "starts. Do you want to do that?";
inline constexpr std::string_view kUpdateCheckTitle = "Check for update!";
inline constexpr std::string_view kUpdateCheckMessage = "Connect to the Internet and click ok!";
inline constexpr std::string_view kListFullMessage =
    "The list already holds 1501 entries, as many as the settings file keeps. Remove an "
    "entry before you add another.";
// Files chosen together that the list had no room for; their names follow, one a line.
inline constexpr std::string_view kListFullLeftOutMessage =
    "The list holds 1501 entries, as many as the settings file keeps. These files are left "
    "out:\n\n";
inline constexpr std::string_view kPasswordNotKeptMessage =
    "This password cannot be kept in the settings file as typed: some characters at its "
    "start or end, enclosing quotes or a line break would change it. Please choose another.";
// The number of entries goes between the two parts.
inline constexpr std::string_view kEntriesNotKeptMessageStart = "The settings file holds ";
inline constexpr std::string_view kEntriesNotKeptMessageEnd =
    " entries that the list cannot keep: it keeps 1501, one for each of the keys Page0 to "
    "Page1500. They are not shown, and saving leaves them out of the file; to keep them, "
    "close the window without saving.";
inline constexpr std::string_view kNotSavedMessage =
    "The settings could not be saved, and nothing was changed:";
// Where a desktop's screen saver runs Pagewheel with its password protection on: said on
// saving the protection, and on registering with the desktop's saver.
inline constexpr std::string_view kLoginPasswordUnlocksMessage =
    "Under XScreenSaver (or MATE's saver) your login password unlocks the screen: run by the "
    "desktop's screen saver, Pagewheel never asks for its own password.";
inline constexpr std::string_view kScreenLockNotInStepMessage =
    "The settings are saved, but XScreenSaver's screen lock could not be changed to follow "
    "the password protection.";

// The password panel's line after a wrong guess, while it takes no input: the start, then
// the seconds left and the word for one or more of them.
inline constexpr std::string_view kWrongPasswordWait = "Wrong password. Wait ";
inline constexpr std::string_view kOneSecond = " second...";
inline constexpr std::string_view kSeconds = " seconds...";

// Messages of the import tool, with their titles.
inline constexpr std::string_view kNoFolderMessage = "Please select folder with your web pages!";
inline constexpr std::string_view kFileTypeTitle = "Error file type!";
inline constexpr std::string_view kFileTypeMessage = "Please select one of possible file types!";
inline constexpr std::string_view kFileTypesMessage =
    "You can select one of these "
    "extensions:\r\n*.htm\r\n*.html\r\n*.gif\r\n*.jpg\r\n*.bmp\r\n*.swf";
// The import tool's progress while it searches: the folders looked through (%1) and the
// files found (%2).
inline constexpr std::string_view kSearchProgress = "Searching: %1 folders, %2 files found...";

}  // namespace pgw::texts
