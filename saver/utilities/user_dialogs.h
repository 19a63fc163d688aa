// The desktop's dialogs: messages, choosing a file to open, a colour or a folder. Each
// call shows its dialog and returns at once; the answer comes later through a
// callback, so no dialog runs an event loop of its own.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pgw {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A message box: its text, its title and its buttons. Texts are in the local 8-bit
// encoding, like everything the settings core holds.
struct MessageRequest {
  std::string text;
  std::string title;
  MessageButtons buttons = MessageButtons::Ok;
  // Whether the box carries the error icon: only where the design gives it one, whatever
  // the title says.
  bool errorIcon = false;
};

struct OpenFileRequest {
  std::string title;
  std::string filter;     // the file dialog's form: "Jpg (*.jpg);;Gif (*.gif)"
  std::string startName;  // the name in the name box when the dialog opens
  bool several = false;   // whether the user may choose several files at once
};

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // A modal message over `owner`; `answered` gets the button pressed (closing the box
  // answers Cancel, or No where there is no Cancel, or Ok where there is only Ok).
  virtual void Message(QWidget* owner, const MessageRequest& request,
                       std::function<void(MessageAnswer)> answered) = 0;
  // A modal dialog to open an existing file (or several); `chosen` gets their full paths,
  // none when the user cancelled.
  virtual void OpenFile(QWidget* owner, const OpenFileRequest& request,
                        std::function<void(std::vector<std::string>)> chosen) = 0;
  // A modal colour dialog that starts at `initial`; colours are 24-bit with red in the low
  // byte. `chosen` gets the colour, or nothing when the user cancelled.
  virtual void ChooseColor(QWidget* owner, const std::string& title, std::uint32_t initial,
                           std::function<void(std::optional<std::uint32_t>)> chosen) = 0;
  // A folder browser of its own, owned by no window, so the windows of the program stay
  // usable while it is open; `chosen` gets the full path of the folder, or nothing when
  // the user cancelled.
  virtual void ChooseFolder(std::function<void(std::optional<std::string>)> chosen) = 0;
};

// Qt's own dialogs, modal over their owner's window, or over the whole program when the
// owner is null. A dialog that goes with its owner before the user answers it answers
// nothing.
class QtUserDialogs : public UserDialogs {
 public:
  void Message(QWidget* owner, const MessageRequest& request,
               std::function<void(MessageAnswer)> answered) override;
  void OpenFile(QWidget* owner, const OpenFileRequest& request,
                std::function<void(std::vector<std::string>)> chosen) override;
  void ChooseColor(QWidget* owner, const std::string& title, std::uint32_t initial,
                   std::function<void(std::optional<std::uint32_t>)> chosen) override;
  void ChooseFolder(std::function<void(std::optional<std::string>)> chosen) override;
};

}  // namespace pgw
