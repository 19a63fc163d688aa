# Checks the Debian package the package_build test made: its fields, its dependencies
# (the libraries dpkg-shlibdeps found and the plugins and data Qt and GStreamer load),
# every file in its place under /usr with Debian's modes and nothing elsewhere, the
# screen savers' link, the menu entry naming the installed launcher, both programs built
# with Debian's hardening, no maintainer scripts, an install and removal by dpkg that
# leaves nothing behind, and lintian finding no error, no want of hardening and no
# override of the package's that no longer fits.
# Run by CTest: cmake -DPACKAGE=<.deb> -DVERSION=<version> -DWORK=<empty folder>
#                     -P package_check.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command} failed (${result}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${PACKAGE}")
  message(FATAL_ERROR "no package: ${PACKAGE}")
endif()

# The control fields.
run(dpkg --print-architecture)
string(STRIP "${out}" arch)
foreach(field_value "Package=pagewheel" "Version=${VERSION}" "Architecture=${arch}"
                    "Section=x11" "Priority=optional" "Homepage=https://pagewheel.net/"
                    "Maintainer=Pagewheel developers <maintainers@pagewheel.net>")
  string(REGEX MATCH "^[^=]*" field "${field_value}")
  string(REGEX REPLACE "^[^=]*=" "" value "${field_value}")
  run(dpkg-deb -f "${PACKAGE}" ${field})
  string(STRIP "${out}" got)
  if(NOT got STREQUAL value)
    message(FATAL_ERROR "${field} is '${got}', not '${value}'")
  endif()
endforeach()
run(dpkg-deb -f "${PACKAGE}" Description)
if(NOT out MATCHES "^[^\n]+\n [^\n]+")
  message(FATAL_ERROR "the description has no summary and extended text:\n${out}")
endif()
run(dpkg-deb -f "${PACKAGE}" Depends)
string(STRIP "${out}" depends)
string(REGEX REPLACE "\n +" " " depends "${depends}")
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
string(REGEX REPLACE " *[,|] *" ";" names "${names}")
# Linked, found by dpkg-shlibdeps (libqt6gui6 with the X11 platform plugin,
# libqt6multimedia6 with the GStreamer backend, libqt6webenginecore6-bin with the web
# engine's process); then loaded only.
foreach(package libqt6webenginecore6 libqt6webenginewidgets6 libqt6webenginecore6-bin
                libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6dbus6 libx11-6 libc6
                libqt6svg6 libqt6webengine6-data
                gstreamer1.0-plugins-base gstreamer1.0-plugins-good
                gstreamer1.0-plugins-bad gstreamer1.0-alsa)
  if(NOT package IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
  endif()
endforeach()

# No maintainer scripts: removing the package leaves nothing behind.
run(dpkg-deb -I "${PACKAGE}")
foreach(script preinst postinst prerm postrm config triggers)
  if(out MATCHES "[ \n]${script} ")
    message(FATAL_ERROR "the package has a ${script} script:\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "[ \n]md5sums ")
  message(FATAL_ERROR "the package has no md5sums:\n${out}")
endif()

# The files.
set(folder ./usr/lib/pagewheel)
set(programs ${folder}/Pagewheel.scr ${folder}/pagewheel-guard ${folder}/Pagewheel.exe)
set(files ${folder}/help.html ${folder}/htmlpgw/1.htm ${folder}/htmlpgw/2.htm
    ./usr/share/applications/pagewheel.desktop
    ./usr/share/applications/screensavers/pagewheel.desktop
    ./usr/share/icons/hicolor/scalable/apps/pagewheel.svg
    ./usr/share/xscreensaver/config/pagewheel.scr.xml
    ./usr/share/doc/pagewheel/copyright ./usr/share/doc/pagewheel/changelog.gz
    ./usr/share/lintian/overrides/pagewheel)
set(link ./usr/libexec/xscreensaver/pagewheel)
run(dpkg-deb -c "${PACKAGE}")
string(REGEX REPLACE "\n$" "" listing "${out}")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(found)
foreach(line IN LISTS listing)
  if(NOT line MATCHES "^([-dl])([-rwxsStT]+) root/root +[0-9]+ [-0-9]+ [:0-9]+ (\\./[^ ]*)( -> (.*))?$")
    message(FATAL_ERROR "an entry not owned by root, or not understood: ${line}")
  endif()
  set(type ${CMAKE_MATCH_1})
  set(mode ${CMAKE_MATCH_2})
  set(path ${CMAKE_MATCH_3})
  set(target "${CMAKE_MATCH_5}")
  if(NOT path STREQUAL "./" AND NOT path MATCHES "^\\./usr/")
    message(FATAL_ERROR "outside /usr: ${line}")
  endif()
  if(type STREQUAL "d")
    set(want rwxr-xr-x)
  elseif(type STREQUAL "l")
    set(want rwxrwxrwx)
    # Relative, as Debian wants links within /usr, to /usr/lib/pagewheel/Pagewheel.scr.
    if(NOT path STREQUAL link OR NOT target STREQUAL "../../lib/pagewheel/Pagewheel.scr")
      message(FATAL_ERROR "an unexpected link: ${line}")
    endif()
  elseif(path IN_LIST programs)
    set(want rwxr-xr-x)
  else()
    set(want rw-r--r--)
  endif()
  if(NOT mode STREQUAL want)
    message(FATAL_ERROR "mode ${mode}, not ${want}: ${line}")
  endif()
  if(NOT type STREQUAL "d")
    list(APPEND found ${path})
  endif()
endforeach()
foreach(path ${programs} ${files} ${link})
  if(NOT path IN_LIST found)
    message(FATAL_ERROR "not in the package: ${path}\n${out}")
  endif()
endforeach()

# The menu entry starts the launcher where the package puts it.
file(REMOVE_RECURSE "${WORK}")
run(dpkg-deb -x "${PACKAGE}" "${WORK}")
file(READ "${WORK}/usr/share/applications/pagewheel.desktop" entry)
if(NOT entry MATCHES "\nExec=\"/usr/lib/pagewheel/Pagewheel.exe\"\n")
  message(FATAL_ERROR "the menu entry does not start /usr/lib/pagewheel/Pagewheel.exe:\n${entry}")
endif()

# Both programs built with Debian's hardening, as their ELF headers, segments, dynamic
# section and the glibc functions they call show it. A program calls checked functions
# unless lintian's overrides say it has no call the compiler could check.
file(STRINGS "${WORK}/usr/share/lintian/overrides/pagewheel" unfortifiable
     REGEX "^pagewheel: hardening-no-fortify-functions ")
find_program(readelf readelf REQUIRED)
foreach(program ${programs})
  set(properties
      "a position-independent executable=Type: +DYN "
      "read-only after relocation=GNU_RELRO "
      "bound at start=\\(FLAGS\\) +BIND_NOW|\\(FLAGS_1\\) +Flags:( [A-Z_]+)* NOW"
      "guarded by the stack protector=__stack_chk_fail@")
  string(REGEX REPLACE "^\\./" "" packed "${program}")
  string(FIND "${unfortifiable}" "[${packed}]" overridden)
  if(overridden EQUAL -1)
    list(APPEND properties "calling glibc's checked functions=__[a-z0-9_]+_chk@")
  endif()
  run(${readelf} --wide --file-header --program-headers --dynamic --dyn-syms
      "${WORK}/${program}")
  foreach(property_pattern ${properties})
    string(REGEX MATCH "^[^=]*" property "${property_pattern}")
    string(REGEX REPLACE "^[^=]*=" "" pattern "${property_pattern}")
    if(NOT out MATCHES "${pattern}")
      message(FATAL_ERROR "${program} is not ${property}: readelf shows no '${pattern}'")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")

# Installed by dpkg into a root and a package database of the test's own (the libraries
# it depends on are not in that database), and removed: nothing is left behind.
set(dpkg ${CMAKE_COMMAND} -E env "PATH=$ENV{PATH}:/usr/sbin:/sbin" dpkg "--root=${WORK}"
    "--log=${WORK}/dpkg.log" --force-not-root --force-depends)
file(MAKE_DIRECTORY "${WORK}/var/lib/dpkg/updates" "${WORK}/var/lib/dpkg/info")
file(TOUCH "${WORK}/var/lib/dpkg/status")
run(${dpkg} --install "${PACKAGE}")
if(NOT EXISTS "${WORK}/usr/libexec/xscreensaver/pagewheel")
  message(FATAL_ERROR "the screen savers' link does not reach the show once installed")
endif()
run(${dpkg} --purge pagewheel)
file(GLOB left LIST_DIRECTORIES true "${WORK}/*")
list(REMOVE_ITEM left "${WORK}/var" "${WORK}/dpkg.log")
if(left)
  message(FATAL_ERROR "removing the package left: ${left}")
endif()
file(REMOVE_RECURSE "${WORK}")

# lintian: no errors, and, among its notes too, no program it finds wanting in hardening
# but what the package's overrides explain (as root, in CI, it only warns that it should
# not run as root).
find_program(lintian lintian REQUIRED)
execute_process(COMMAND ${lintian} --info --display-info "${PACKAGE}" RESULT_VARIABLE result
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(said MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian found errors:\n${said}")
endif()
if(said MATCHES "(^|\n)[A-Z]: [^ \n]+: hardening-")
  message(FATAL_ERROR "lintian finds a program wanting in hardening:\n${said}")
endif()
# Each override still silences what lintian finds, and finds only that.
if(said MATCHES "(^|\n)[A-Z]: [^ \n]+: (unused|mismatched|malformed)-override")
  message(FATAL_ERROR "lintian's overrides no longer fit the package:\n${said}")
endif()
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "lintian did not run (${result}):\n${said}")
endif()
