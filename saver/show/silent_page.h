// The show's web page: silent. Pages open no dialogs, pop-ups or new windows, start no
// downloads, get no permissions, pointer lock or full screen, and ask nothing of the
// user; with "work offline" no request leaves the machine.
#pragma once

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace pgw {

// Keeps pages from what is not theirs. A page loaded from a file reaches only the files of
// its own folder and the folders below it (its pictures, styles and scripts, as a saved
// page keeps them), and nothing over the network: no other file, no fetch, XHR or
// WebSocket out. With `offline`, no page's request goes over the network.
class ShowInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  ShowInterceptor(bool offline, QObject* parent);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  const bool offline_;
};

class SilentPage : public QWebEnginePage {
 public:
  SilentPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
    return false;
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override {
    return {};
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}
};

// The show's profile: its own persistent cache and storage, downloads refused, local pages
// kept to their folder, and with `offline` every network request refused. The engine's
// blob storage is emptied as the profile is made and again once it is gone.
QWebEngineProfile* MakeShowProfile(QObject* parent, bool offline);

}  // namespace pgw
