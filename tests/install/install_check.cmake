# Installs the build to a prefix with blanks and a dollar sign in it and checks that
# everything lands where the desktop expects it: both programs with the sample pages and
# the help page in one folder, the menu entry naming the installed launcher, the icon,
# the description for XScreenSaver's settings window.
# Run by CTest: cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(folder "${PREFIX}/lib/pagewheel")
foreach(file "${folder}/Pagewheel.scr" "${folder}/Pagewheel.exe" "${folder}/help.html"
             "${folder}/htmlpgw/1.htm" "${folder}/htmlpgw/2.htm"
             "${PREFIX}/share/icons/hicolor/scalable/apps/pagewheel.svg"
             "${PREFIX}/share/applications/pagewheel.desktop"
             "${PREFIX}/share/xscreensaver/config/pagewheel.scr.xml")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(program Pagewheel.scr Pagewheel.exe)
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
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} "${PREFIX}/share/applications/pagewheel.desktop"
                  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0 OR said)
    message(FATAL_ERROR "the menu entry is not valid: ${said}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
