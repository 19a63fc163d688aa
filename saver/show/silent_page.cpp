#include "saver/show/silent_page.h"

#include <QAuthenticator>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <cstdlib>
#include <string>
#include <utility>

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

// The bytes of the path a "file:" address names on this machine, however they are encoded
// (a name in another encoding than the locale's keeps its bytes); empty for any other.
std::string FileBytes(const QUrl& url) {
  if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost"))) {
    return {};
  }
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// WebRTC's connections pass no request filter, and the engine's switches keep only its UDP
// from them: a page could still send what it read to a TURN server or a peer over TCP. The
// interfaces that open them are gone from every page and every frame before its own scripts
// run; the page then reads them as undefined, as in a browser built without WebRTC.
QWebEngineScript WithoutPeerConnections() {
  QWebEngineScript script;
  script.setName(QStringLiteral("without peer connections"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QStringLiteral(
      "for (const name of ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCIceTransport'])"
      " delete self[name];"));
  return script;
}

}  // namespace

ShowInterceptor::ShowInterceptor(bool offline, PageReachLimits limits, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), offline_(offline), limits_(std::move(limits)) {}

void ShowInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (offline_ && !Local(url)) {
    info.block(true);
    return;
  }
  // The show's own navigation to an entry is the page itself (a local page never
  // navigates: SilentPage); what a local page asks for once it is there stays in its tree.
  const QUrl page = info.firstPartyUrl();
  if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
      !page.isLocalFile()) {
    return;
  }
  // "cid:" names a part of a saved copy (MHTML), read from the copy itself.
  const bool madeByThePage =
      url.scheme() == QLatin1String("data") || url.scheme() == QLatin1String("blob") ||
      url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("cid");
  if (!madeByThePage && !PageMayRead(FileBytes(page), FileBytes(url), limits_)) {
    info.block(true);
  }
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
  // folder's too. The interceptor keeps it to its tree.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  // Looking up the names a page mentions would tell them to the network.
  s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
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

bool SilentPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame) return true;  // a frame's address is the interceptor's to judge
  // Only the show types addresses: its loads of its entries (and of its background page).
  if (type == NavigationTypeTyped) {
    entry_ = url;
    return true;
  }
  const bool staysWhereItIs = entry_.isLocalFile() || entry_.scheme() == QLatin1String("data");
  return !staysWhereItIs ||
         url.adjusted(QUrl::RemoveFragment) == entry_.adjusted(QUrl::RemoveFragment);
}

QWebEngineProfile* MakeShowProfile(QObject* parent, bool offline, PageReachLimits limits) {
  auto* profile = new QWebEngineProfile(QStringLiteral("Pagewheel"), parent);
  profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  // Pages start no downloads; the saves of pages the show asks for itself (the copies it
  // keeps for working offline) go on.
  QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                   [](QWebEngineDownloadRequest* download) {
                     if (!download->isSavePageDownload()) download->cancel();
                   });
  profile->setUrlRequestInterceptor(new ShowInterceptor(offline, std::move(limits), profile));
  profile->scripts()->insert(WithoutPeerConnections());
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
