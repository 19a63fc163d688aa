// The show's web page: silent. Pages open no dialogs, pop-ups or new windows, start no
// downloads, get no permissions, pointer lock or full screen, and ask nothing of the
// user; with "work offline" no request leaves the machine.
#pragma once

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include "saver/show/page_reach.h"

namespace pgw {

// Keeps pages from what is not theirs. A page loaded from a file reads and embeds only the
// files of its tree (PageMayRead: its folder and its parent, and the system's files that
// links there lead to) and what it makes itself (data:, blob:), and nothing over the
// network: no fetch, XHR, WebSocket, beacon or frame out. With `offline`, no page's request
// goes over the network. The show's own loads of its entries pass.
class ShowInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  ShowInterceptor(bool offline, PageReachLimits limits, QObject* parent);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  const bool offline_;
  const PageReachLimits limits_;
};

// A local page also stays what it is: it never takes the view anywhere else (a link, a
// script, a form, a refresh to another address), so nothing leaves by an address either;
// nor does a page the show made itself (a picture's). A web entry follows its redirects
// and links as in a browser.
class SilentPage : public QWebEnginePage {
 public:
  SilentPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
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

 private:
  // The entry the show loaded last, which a local page's view keeps.
  QUrl entry_;
};

// The show's profile: its own persistent cache and storage, downloads refused, local pages
// kept to their trees (within `limits`), no page or frame given WebRTC's connections, and
// with `offline` every network request refused.
// The engine's blob storage is emptied as the profile is made and again once it is gone.
QWebEngineProfile* MakeShowProfile(QObject* parent, bool offline, PageReachLimits limits);

}  // namespace pgw
