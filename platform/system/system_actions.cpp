#include "platform/system/system_actions.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDateTime>
#include <QTimeZone>

namespace nw::platform {
namespace {

ActionResult FromReply(const QDBusMessage& reply) {
  if (reply.type() == QDBusMessage::ErrorMessage) {
    const QString text = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return {false, text.toStdString()};
  }
  return {true, {}};
}

ActionResult Call(const char* service, const char* path, const char* interface, const char* method,
                  const QList<QVariant>& args) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return {false, "no system bus: " + bus.lastError().message().toStdString()};
  QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
  call.setArguments(args);
  call.setInteractiveAuthorizationAllowed(true);
  // A password prompt can take a while; the call waits for the user's answer.
  return FromReply(bus.call(call, QDBus::Block, 120 * 1000));
}

class SystemdActions final : public SystemActions {
 public:
  ActionResult SetClock(const DateTime& local) override {
    return Call("org.freedesktop.timedate1", "/org/freedesktop/timedate1", "org.freedesktop.timedate1",
                "SetTime",
                {QVariant::fromValue(static_cast<qlonglong>(LocalToUtcMicroseconds(local))), false, true});
  }
  ActionResult PowerOff() override {
    return Call("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                "PowerOff", {true});
  }
};

}  // namespace

long long LocalToUtcMicroseconds(const DateTime& local) {
  const QDateTime t(QDate(local.year, local.month, local.day), QTime(local.hour, local.minute, local.second),
                    QTimeZone::systemTimeZone());
  return t.toMSecsSinceEpoch() * 1000;
}

std::unique_ptr<SystemActions> MakeSystemdActions() { return std::make_unique<SystemdActions>(); }

}  // namespace nw::platform
