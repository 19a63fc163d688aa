# Installs the build to a prefix with blanks and a dollar sign in it and checks that
# everything lands where the desktop expects it: both programs with the sample pages and
# the help page in one folder, the menu entry naming the installed launcher, the icon,
# the description for XScreenSaver's settings window, the entry for MATE's and Xfce's
# screen savers; and, for an install to /usr, the link those savers run.
# Run by CTest: cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(folder "${PREFIX}/lib/pagewheel")
foreach(file "${folder}/Pagewheel.scr" "${folder}/pagewheel-guard" "${folder}/Pagewheel.exe"
             "${folder}/help.html"
             "${folder}/htmlpgw/1.htm" "${folder}/htmlpgw/2.htm"
             "${PREFIX}/share/icons/hicolor/scalable/apps/pagewheel.svg"
             "${PREFIX}/share/applications/pagewheel.desktop"
             "${PREFIX}/share/xscreensaver/config/pagewheel.scr.xml"
             "${PREFIX}/share/applications/screensavers/pagewheel.desktop")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(program Pagewheel.scr pagewheel-guard Pagewheel.exe)
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${folder}/${program}"
       UNRESOLVED_DEPENDENCIES_VAR unresolved RESOLVED_DEPENDENCIES_VAR resolved)
  if(unresolved)
    message(FATAL_ERROR "${program} needs libraries that are not found: ${unresolved}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/pagewheel.desktop" entry)
# The launcher's path as the entry must spell it inside quotes: "$" gets a backslash,
# which the file's own escaping doubles.
string(REPLACE "$" "\\\\$" quoted "${folder}/Pagewheel.exe")
if(NOT entry MATCHES "\nExec=\"([^\n]*)\"\n" OR NOT CMAKE_MATCH_1 STREQUAL quoted)
  message(FATAL_ERROR "the entry does not start the installed launcher:\n${entry}")
endif()
if(NOT entry MATCHES "\nIcon=pagewheel\n")
  message(FATAL_ERROR "the entry has not the product's icon:\n${entry}")
endif()
find_program(validate desktop-file-validate REQUIRED)
execute_process(COMMAND ${validate} "${PREFIX}/share/applications/pagewheel.desktop"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR said)
  message(FATAL_ERROR "the menu entry is not valid: ${said}")
endif()
# The screen savers' entry has only the category they look for, which is no main category
# of a menu: the validator's hint about that is all it may say.
set(saver_entry "${PREFIX}/share/applications/screensavers/pagewheel.desktop")
execute_process(COMMAND ${validate} "${saver_entry}"
                RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX REPLACE "[^\n]*hint: value \"Screensaver;\" for key \"Categories\"[^\n]*\n?" ""
       said "${said}")
if(NOT result EQUAL 0 OR said)
  message(FATAL_ERROR "the screen savers' entry is not valid: ${said}")
endif()
file(READ "${saver_entry}" entry)
if(NOT entry MATCHES "\nExec=/usr/libexec/xscreensaver/pagewheel\n" OR
   NOT entry MATCHES "\nCategories=Screensaver;\n")
  message(FATAL_ERROR "the screen savers' entry does not list the saver:\n${entry}")
endif()
if(EXISTS "${PREFIX}/libexec" OR EXISTS "${PREFIX}/usr")
  message(FATAL_ERROR "an install to another prefix than /usr made the link for the savers")
endif()
file(REMOVE_RECURSE "${PREFIX}")

# A package's install: the prefix /usr, into a staging folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${PREFIX}"
                        ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install to /usr failed: ${result}")
endif()
file(READ_SYMLINK "${PREFIX}/usr/libexec/xscreensaver/pagewheel" target)
if(NOT target STREQUAL "/usr/lib/pagewheel/Pagewheel.scr")
  message(FATAL_ERROR "the savers' link points to ${target}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
