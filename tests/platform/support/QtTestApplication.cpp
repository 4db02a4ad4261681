// Creates the one Qt application object a test program needs before its first
// test runs: a QApplication when the program links QtWidgets, else a
// QCoreApplication.
#include <gtest/gtest.h>

#include <memory>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<TestApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "tessaly-test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<TestApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
