#include "saver/show/host_embedding.h"

#include <algorithm>

namespace pgw {
namespace {

// How often the host's window and the views in it are looked at: a view unmapped by
// another client is back within this time.
constexpr int kHostWatchMs = 250;

}  // namespace

HostEmbedding::HostEmbedding(const ShowHost& host, std::function<void()> resized,
                             std::function<void()> gone)
    : host_(host), resized_(std::move(resized)), gone_(std::move(gone)) {
  size_ = host_.windows.GeometryOf(host_.window).value_or(QRect()).size();
  connect(&watch_, &QTimer::timeout, this, &HostEmbedding::Watch);
  watch_.start(kHostWatchMs);
}

void HostEmbedding::Embed(QWidget& view, const std::vector<QWidget*>& above) {
  // The show's own windows go inside the host's on the X server alone: made a child of a
  // foreign window in Qt, Qt would move the host's window to the screen's corner. The
  // window put there last lies above.
  host_.windows.Reparent(view.winId(), host_.window, view.pos());
  for (QWidget* window : above)
    host_.windows.Reparent(window->winId(), host_.window, window->pos());
  if (std::find(views_.begin(), views_.end(), &view) == views_.end()) views_.emplace_back(&view);
}

void HostEmbedding::Watch() {
  const std::optional<QRect> place = host_.windows.GeometryOf(host_.window);
  // With the host's window gone, the show has nothing left to draw into.
  if (!place) {
    watch_.stop();
    gone_();
    return;
  }
  std::erase_if(views_, [](const QPointer<QWidget>& view) { return view.isNull(); });
  for (const QPointer<QWidget>& view : views_) {
    if (view->isVisible()) host_.windows.MapIfUnmapped(view->winId());
  }
  if (place->size() == size_) return;
  size_ = place->size();
  resized_();
}

}  // namespace pgw
