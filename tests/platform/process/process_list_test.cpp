#include "platform/process/process_list.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/support/test_support.h"

namespace nw::platform {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ProcessList, NamesAProcessByItsExecutablesFileName) {
  // A copy of sleep under a Windows-looking name, started from a folder the list must not show.
  test::TempDir dir;
  const std::filesystem::path copy = dir.path() / "abc.exe";
  std::filesystem::copy_file("/bin/sleep", copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl(copy.c_str(), "renamed-argv0", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  bool seen = false;
  for (int i = 0; i < 100 && !seen; ++i) {
    seen = Contains(RunningProcessNames(), "abc.exe");
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(Contains(RunningProcessNames(), "abc.exe"));
}

TEST(ProcessList, OnlyTheGivenUsersProcessesWhenAsked) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  test::TempDir dir;
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  const std::filesystem::path copy = dir.path() / "otheruser.bin";
  std::filesystem::copy_file("/bin/sleep", copy);
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
    execl(copy.c_str(), "otheruser.bin", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  bool seen = false;
  for (int i = 0; i < 100 && !seen; ++i) {
    seen = Contains(RunningProcessNames(), "otheruser.bin");
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(seen);
  EXPECT_FALSE(Contains(RunningProcessNames("/proc", geteuid()), "otheruser.bin"));
  EXPECT_TRUE(Contains(RunningProcessNames("/proc", 65534), "otheruser.bin"));
  EXPECT_TRUE(Contains(RunningProcessNames("/proc", geteuid()), OwnExecutableName()));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(ProcessList, IncludesTheCallingProcessUnderItsOwnName) {
  const std::string own = OwnExecutableName();
  EXPECT_EQ(own, "platform_process_tests");
  EXPECT_TRUE(Contains(RunningProcessNames(), own));
}

TEST(ProcessList, AMissingProcRootGivesNoNames) { EXPECT_TRUE(RunningProcessNames("/no/such/proc").empty()); }

}  // namespace
}  // namespace nw::platform
