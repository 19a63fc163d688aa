#include "saver/show/silent_page.h"

#include <QAuthenticator>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <cstdlib>
#include <string>

#include "saver/texts.h"
#include "saver/utilities/empty_folder.h"
#include "saver/utilities/local_text.h"

namespace pgw {

namespace {

// The blob storage of the show's profile, emptied once more as the program exits.
std::string blobFolderAtExit;

// Schemes whose content never leaves the machine.
bool Local(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("file") || scheme == QLatin1String("data") ||
         scheme == QLatin1String("qrc") || scheme == QLatin1String("about") ||
         scheme == QLatin1String("blob");
}

// Whether `url` is a file in the folder of the file `page`, or in a folder below it.
bool InFolderOf(const QUrl& url, const QUrl& page) {
  if (!url.isLocalFile()) return false;
  const QString folder = QDir::cleanPath(QFileInfo(page.toLocalFile()).path()) + QLatin1Char('/');
  return QDir::cleanPath(url.toLocalFile()).startsWith(folder);
}

}  // namespace

ShowInterceptor::ShowInterceptor(bool offline, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), offline_(offline) {}

void ShowInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (offline_ && !Local(url)) {
    info.block(true);
    return;
  }
  // The show's own navigation to an entry is the page itself; what a local page asks for
  // once it is there stays in its folder.
  const QUrl page = info.firstPartyUrl();
  if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
      !page.isLocalFile()) {
    return;
  }
  const bool ownFile = url.isLocalFile() && InFolderOf(url, page);
  // "cid:" names a part of a saved copy (MHTML), read from the copy itself.
  const bool madeByThePage =
      url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob") ||
      url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("cid");
  if (!ownFile && !madeByThePage) info.block(true);
}

SilentPage::SilentPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  QWebEngineSettings* s = settings();
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
  s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
  s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
  // A local page may load files (its pictures, styles and scripts, as a saved page keeps
  // them): without this the engine refuses every file a file's page asks for, its own
  // folder's too. The interceptor keeps it to its own folder.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) {
            setFeaturePermission(origin, feature, PermissionDeniedByUser);
          });
  connect(this, &QWebEnginePage::fullScreenRequested, this,
          [](QWebEngineFullScreenRequest request) { request.reject(); });
  connect(this, &QWebEnginePage::authenticationRequired, this,
          [](const QUrl&, QAuthenticator*) {});  // left unanswered, the request is cancelled
  connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
          [](const QUrl&, QAuthenticator*, const QString&) {});
  connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
          [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
  connect(this, &QWebEnginePage::selectClientCertificate, this,
          [](QWebEngineClientCertificateSelection) {});
}

QWebEngineProfile* MakeShowProfile(QObject* parent, bool offline) {
  auto* profile = new QWebEngineProfile(QStringLiteral("Pagewheel"), parent);
  profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  // Pages start no downloads; the saves of pages the show asks for itself (the copies it
  // keeps for working offline) go on.
  QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                   [](QWebEngineDownloadRequest* download) {
                     if (!download->isSavePageDownload()) download->cancel();
                   });
  profile->setUrlRequestInterceptor(new ShowInterceptor(offline, profile));
  // The blobs pages make beyond what the engine keeps in memory lie in files of the
  // profile's folder, which Qt bounds by nothing and the engine leaves behind when the
  // program ends, or is ended (SIGTERM ends the event loop as any end does). They go before
  // the show's first page, once the profile has gone with the pages, and once more as the
  // program exits, after the engine's own threads, which go on writing the blobs that
  // outgrew its memory for a while, have ended. A run that was killed leaves them to the
  // next start.
  const std::string blobs =
      LocalBytes(profile->persistentStoragePath()) + "/" + std::string(texts::kEngineBlobFolder);
  EmptyFolder(blobs);
  QObject::connect(profile, &QObject::destroyed, [blobs] { EmptyFolder(blobs); });
  if (blobFolderAtExit.empty()) std::atexit([] { EmptyFolder(blobFolderAtExit); });
  blobFolderAtExit = blobs;
  return profile;
}

}  // namespace pgw
