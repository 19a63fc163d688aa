# Writes the launcher's entry for the desktop's menu at install time, so that it names the
# prefix the install goes to (cmake --install build --prefix DIR).
set(launcher "${CMAKE_INSTALL_PREFIX}/lib/pagewheel/Pagewheel.exe")
# Inside the quotes of Exec these four characters take a backslash, and the file's own
# escaping doubles that backslash.
string(REGEX REPLACE "([\\\"`$\\\\])" "\\\\\\\\\\1" quoted "${launcher}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/pagewheel.desktop")
message(STATUS "Installing: ${entry}")
file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Name=Pagewheel
GenericName=Screen saver settings
Comment=Your web pages, pictures and web addresses as a screen saver
Exec=\"${quoted}\"
Icon=pagewheel
Terminal=false
Categories=Settings;DesktopSettings;Qt;
")
