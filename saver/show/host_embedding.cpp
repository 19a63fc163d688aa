#include "saver/show/host_embedding.h"

namespace pgw {
namespace {

constexpr int kHostWatchMs = 500;

}  // namespace

HostEmbedding::HostEmbedding(const ShowHost& host, QWidget& window, QWidget& above,
                             std::function<void()> resized, std::function<void()> gone)
    : host_(host),
      window_(window),
      above_(above),
      resized_(std::move(resized)),
      gone_(std::move(gone)) {
  size_ = host_.windows.GeometryOf(host_.window).value_or(QRect()).size();
  Embed();
  connect(&watch_, &QTimer::timeout, this, &HostEmbedding::Watch);
  watch_.start(kHostWatchMs);
}

void HostEmbedding::Embed() {
  // The show's own window goes inside the host's on the X server alone: made a child of a
  // foreign window in Qt, Qt would move the host's window to the screen's corner. The
  // window put there last lies above.
  host_.windows.Reparent(window_.winId(), host_.window);
  host_.windows.Reparent(above_.winId(), host_.window);
}

void HostEmbedding::Watch() {
  const std::optional<QRect> place = host_.windows.GeometryOf(host_.window);
  // With the host's window gone, the show has nothing left to draw into.
  if (!place) {
    watch_.stop();
    gone_();
    return;
  }
  if (place->size() == size_) return;
  size_ = place->size();
  resized_();
}

}  // namespace pgw
