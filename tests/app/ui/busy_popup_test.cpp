#include "app/ui/busy_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/ui/ui_text.h"

namespace nw::ui {
namespace {

TEST(BusyPopup, CountsPastAHundredAndClosesItselfAtTheLastTick) {
  QPointer<BusyPopup> popup = BusyPopup::Open(std::chrono::milliseconds(0));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->size(), QSize(109, 73));
  EXPECT_TRUE(popup->windowTitle().isEmpty());
  auto* label = popup->findChild<QLabel*>(U("透明标签1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("000%"));

  QStringList shown;
  QObject::connect(popup, &BusyPopup::ticked, [&](int) { shown << label->text(); });
  QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 30000);
  ASSERT_EQ(shown.size(), BusyPopup::kLastTick);
  EXPECT_EQ(shown[0], QStringLiteral("1%"));
  EXPECT_EQ(shown[99], QStringLiteral("100%"));
  EXPECT_EQ(shown[100], QStringLiteral("101%"));
  EXPECT_EQ(shown.back(), QStringLiteral("2000%"));

  // The caller's later request to destroy it does nothing.
  BusyPopup::Dismiss(popup);
  EXPECT_TRUE(popup.isNull());
}

TEST(BusyPopup, TheCallerCanCloseItEarly) {
  QPointer<BusyPopup> popup = BusyPopup::Open(std::chrono::milliseconds(1));
  QSignalSpy ticks(popup.data(), &BusyPopup::ticked);
  ASSERT_TRUE(ticks.wait(5000));
  BusyPopup::Dismiss(popup);
  EXPECT_TRUE(popup.isNull());
  QCoreApplication::processEvents();  // its timer went with it: nothing is left to tick
}

TEST(BusyPopup, RunsAtTenMillisecondsByDefault) {
  BusyPopup popup;
  auto* timer = popup.findChild<QTimer*>(U("时钟1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 10);
  EXPECT_TRUE(timer->isActive());
}

}  // namespace
}  // namespace nw::ui
