# Pagewheel as a Debian package: cmake --build build --target package, or, without
# building again, cpack --config build/CPackConfig.cmake -B build/package. It makes
# pagewheel_<version>_<arch>.deb with the install to /usr: the programs and their pages
# in /usr/lib/pagewheel/, the menu entry, the icon, XScreenSaver's description and the
# screen savers' entry and link.

# The changelog's newest entry names the version the package gets.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog pgw_changelog_top LIMIT_COUNT 1)
if(NOT pgw_changelog_top MATCHES "^pagewheel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog has no entry for ${PROJECT_VERSION} on top")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pagewheel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pagewheel developers")
set(CPACK_PACKAGE_CONTACT "Pagewheel developers <maintainers@pagewheel.net>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://pagewheel.net/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "web pages, pictures and web addresses as a screen saver")
# The extended description's lines as Debian wants them: at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
Pagewheel shows a list of local web pages, pictures and web addresses full
screen, one after another, in list order or at random, with transition effects
between them, a clock, background music and password protection. It runs as
XScreenSaver's screen saver, as MATE's, or on its own.

Pagewheel.scr is the show, its settings window and the import tool; a
password-protected show runs under pagewheel-guard, which holds the screen, the
keyboard and the pointer. Pagewheel.exe, in the desktop's menu, is a small
launcher panel that also makes Pagewheel the default screen saver.]])

# The install to /usr, through DESTDIR, so that the menu entry names
# /usr/lib/pagewheel/Pagewheel.exe and the screen savers' link is made.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's file, which the tests build and check.
find_program(PGW_DPKG dpkg)
if(PGW_DPKG)
  execute_process(COMMAND ${PGW_DPKG} --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(PGW_PACKAGE_FILE "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}_\
${CPACK_PACKAGE_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link, found by dpkg-shlibdeps (Qt's X11 platform plugin and
# image formats come with libqt6gui6, Qt Multimedia's GStreamer backend with
# libqt6multimedia6, the web engine's process with libqt6webenginecore6-bin), and what they
# load without linking it: the SVG icon engine and image format, the web engine's
# resources and locales, and GStreamer's plugins that play the music: playback and WAV in
# base and good, MP3 in good, MIDI through FluidSynth in bad (its libfluidsynth3 brings a
# General MIDI sound font), and ALSA's output where no sound server runs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, libqt6webengine6-data, gstreamer1.0-plugins-base, \
gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-alsa")
# The programs Pagewheel runs where they are there: xdg-open for help and links and
# xdg-screensaver to lock the session; the screen savers it registers with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | mate-screensaver")

# The copyright, the changelog and lintian's overrides, which only the package has, and
# Debian's file modes whatever the umask of the build.
set(CPACK_PAGEWHEEL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_staging.cmake)

include(CPack)
