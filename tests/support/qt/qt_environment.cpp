// One QApplication for the whole test program, skinned as the real program is, so layout
// tests measure what a user sees. Linked into every window test program (nw_add_test QT).
#include <errno.h>  // program_invocation_short_name
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "skin/skin.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    nw::skin::Apply(*app_);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
