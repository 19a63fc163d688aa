// The desktop's dialogs for tests: every request is recorded, files, colours and
// folders are answered at once with what the test set, and messages wait until the test answers
// them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "saver/utilities/user_dialogs.h"

namespace pgw::test {

class ScriptedDialogs : public UserDialogs {
 public:
  void Message(QWidget*, const MessageRequest& request,
               std::function<void(MessageAnswer)> answered) override {
    messages.push_back(request);
    pendingMessages.push_back(std::move(answered));
  }
  void OpenFile(QWidget*, const OpenFileRequest& request,
                std::function<void(std::vector<std::string>)> chosen) override {
    files.push_back(request);
    if (!nextFiles.empty()) {
      chosen(nextFiles);
    } else {
      chosen(nextFile ? std::vector<std::string>{*nextFile} : std::vector<std::string>{});
    }
  }
  void ChooseColor(QWidget*, const std::string& title, std::uint32_t,
                   std::function<void(std::optional<std::uint32_t>)> chosen) override {
    colourTitles.push_back(title);
    chosen(nextColour);
  }
  void ChooseFolder(std::function<void(std::optional<std::string>)> chosen) override {
    ++folderBrowsers;
    if (holdFolderBrowser) {
      heldFolderBrowser = std::move(chosen);
      return;
    }
    chosen(nextFolder);
  }
  // Answers the oldest message still open.
  void Answer(MessageAnswer answer) {
    ASSERT_FALSE(pendingMessages.empty()) << "no message is open";
    auto answered = std::move(pendingMessages.front());
    pendingMessages.pop_front();
    answered(answer);
  }

  std::vector<MessageRequest> messages;
  std::deque<std::function<void(MessageAnswer)>> pendingMessages;
  std::vector<OpenFileRequest> files;
  std::optional<std::string> nextFile;  // nothing: the user cancels
  std::vector<std::string> nextFiles;   // several chosen at once, where set
  std::vector<std::string> colourTitles;
  std::optional<std::uint32_t> nextColour;  // nothing: the user cancels
  int folderBrowsers = 0;
  std::optional<std::string> nextFolder;  // nothing: the user cancels
  // The folder browser left open, to be answered later through heldFolderBrowser.
  bool holdFolderBrowser = false;
  std::function<void(std::optional<std::string>)> heldFolderBrowser;
};

}  // namespace pgw::test
