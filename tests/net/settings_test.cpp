#include "net/settings.h"

#include <gtest/gtest.h>

#include <thread>

#include "text/config.h"

namespace nw::net {
namespace {

TEST(NetSettings, StoredKeyAndAddressElseTheConfiguredOnes) {
  NetSettings net;
  EXPECT_EQ(net.QueryKey(), config::Value("NW_QUERY_KEY"));
  EXPECT_EQ(net.QueryKey().size(), 17u);
  EXPECT_EQ(net.ServiceBase(), config::Value("NW_QUERY_SERVICE_BASE"));
  net.SetQueryKey("12,34");
  net.SetServiceBase("http://127.0.0.1:9/shujuku/");
  EXPECT_EQ(net.QueryKey(), "12,34");
  EXPECT_EQ(net.ServiceBase(), "http://127.0.0.1:9/shujuku/");
  // Another settings object is not touched.
  EXPECT_EQ(NetSettings().QueryKey(), config::Value("NW_QUERY_KEY"));
  net.SetQueryKey("");
  net.SetServiceBase("");
  EXPECT_EQ(net.QueryKey(), config::Value("NW_QUERY_KEY"));
  EXPECT_EQ(net.ServiceBase(), config::Value("NW_QUERY_SERVICE_BASE"));
}

TEST(NetSettings, ClockStartsAtMidnightOfYear100AndTicksOverTheYear) {
  NetSettings net;
  EXPECT_EQ(net.ServerClock(), (DateTime{100, 1, 1, 0, 0, 0}));
  net.SetServerClock({2024, 12, 31, 23, 59, 59});
  net.ServerClockTick();
  EXPECT_EQ(net.ServerClock(), (DateTime{2025, 1, 1, 0, 0, 0}));
}

TEST(NetSettings, PumpRunsOnlyOnTheThreadThatInstalledIt) {
  NetSettings net;
  EXPECT_FALSE(net.HandlePendingEvents());
  int pumped = 0;
  net.SetEventPump([&] {
    ++pumped;
    return true;
  });
  EXPECT_TRUE(net.HandlePendingEvents());
  EXPECT_EQ(pumped, 1);
  bool workerHasPump = true, workerHandled = true;
  std::thread([&] {
    workerHasPump = static_cast<bool>(net.Pump());
    workerHandled = net.HandlePendingEvents();
  }).join();
  EXPECT_FALSE(workerHasPump);
  EXPECT_FALSE(workerHandled);
  EXPECT_EQ(pumped, 1);
  net.SetEventPump({});
  EXPECT_FALSE(net.HandlePendingEvents());
  EXPECT_EQ(pumped, 1);
}

}  // namespace
}  // namespace nw::net
