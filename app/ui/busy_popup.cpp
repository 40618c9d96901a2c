#include "app/ui/busy_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "app/ui/pictures.h"
#include "app/ui/ui_text.h"

namespace nw::ui {

BusyPopup::BusyPopup(std::chrono::milliseconds period, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("BusyPopup"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(109, 73);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  auto* picture = new QLabel;
  picture->setObjectName(U("图片框1"));
  picture->setPixmap(BadgePixmap(U("请"), QColor(0x4a, 0x85, 0x55), 36));
  row->addWidget(picture);
  label_ = new QLabel(QStringLiteral("000%"));
  label_->setObjectName(U("透明标签1"));
  label_->setAttribute(Qt::WA_TranslucentBackground);
  row->addWidget(label_, 1);
  timer_ = new QTimer(this);
  timer_->setObjectName(U("时钟1"));
  timer_->setInterval(period);
  connect(timer_, &QTimer::timeout, this, &BusyPopup::OnTick);
  timer_->start();
}

void BusyPopup::OnTick() {
  ++ticks_;
  label_->setText(QString::number(ticks_) + QLatin1Char('%'));
  emit ticked(ticks_);
  if (ticks_ == kLastTick) {
    timer_->stop();
    // Closed through the event queue, so the tick handler finishes first.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

QPointer<BusyPopup> BusyPopup::Open(std::chrono::milliseconds period) {
  auto* popup = new BusyPopup(period);
  popup->show();
  return popup;
}

void BusyPopup::Dismiss(QPointer<BusyPopup>& popup) {
  if (popup) delete popup.data();
  popup = nullptr;
}

}  // namespace nw::ui
