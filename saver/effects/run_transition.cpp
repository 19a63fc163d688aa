#include "saver/effects/run_transition.h"
#include "saver/utilities/color_ref.h"

#include <QScreen>
#include <algorithm>

namespace pgw {

TransitionPlayer::TransitionPlayer(PictureBox& target, EffectPlan plan, std::optional<QColor> fill,
                                   std::function<void()> onEnd)
    : QObject(&target),
      target_(target),
      plan_(std::move(plan)),
      fill_(fill),
      onEnd_(std::move(onEnd)) {
  if (target_.Picture().isNull()) {
    // Without a capture the box is white, and the effect draws over that.
    QImage white(target_.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    target_.SetPicture(std::move(white));
  }
  if (plan_.foreColorFromFill && fill_) target_.ForeColor = *fill_;
  canvas_.emplace(target_.Picture(), EffectColors{fill_, target_.ForeColor});
  const QScreen* screen = target_.screen();
  const qreal refreshRate = screen != nullptr ? screen->refreshRate() : 0;
  if (refreshRate >= 1) frameMs_ = static_cast<int>(1000 / refreshRate);
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  clock_.start();
  timer_.start(0);
}

void TransitionPlayer::Tick() {
  const qint64 now = clock_.elapsed();
  // Every step due by now is drawn, and what they changed is shown at once.
  QRegion changed;
  for (;;) {
    if (pending_) {
      changed += canvas_->Draw(*pending_);
      pending_.reset();
    }
    std::optional<EffectStep> step = plan_.steps.Next();
    if (!step) {
      target_.update(changed);
      std::function<void()> onEnd = std::move(onEnd_);
      deleteLater();
      if (onEnd) onEnd();
      return;
    }
    const int pause = step->pauseMs;
    dueMs_ += pause;
    if (step->pauseFirst) {
      pending_ = std::move(step);
    } else {
      changed += canvas_->Draw(*step);
    }
    // Steps without a pause (the mosaic's cells) go at the pace of the event loop, one a
    // turn, as they always have.
    if (pause == 0 || dueMs_ > now) break;
  }
  target_.update(changed);
  // The screen takes a new picture once a frame: steps due sooner than that wait for the
  // next frame and are drawn together, so an effect of short pauses costs a repaint a
  // frame rather than one a step, and ends at the same moment.
  const qint64 wait = dueMs_ - now;
  timer_.start(static_cast<int>(wait <= 0 ? 0 : std::max<qint64>(wait, frameMs_)));
}

void RunTransition(PictureBox& target, std::int16_t code, std::int16_t& q,
                   const std::string& backColor, RandomSource& random,
                   std::function<bool()> showEnding, std::function<void()> onEnd) {
  EffectPlan plan = MakeEffectPlan(code, target.Box(), q, random, std::move(showEnding));
  new TransitionPlayer(target, std::move(plan), ColorFromSetting(backColor), std::move(onEnd));
}

}  // namespace pgw
