/*
 * Checks NamedMutex as a lock on a file. TryAcquire succeeds for one holder at a time, moving the
 * holder keeps the lock, and destroying it releases the lock. A holder process killed outright
 * also releases it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/NamedMutex.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

TEST(NamedMutex, OneHolderAtATime) {
  test::ScratchFolder folder;
  auto lockFile = folder / "instance1.lock";
  EXPECT_FALSE(NamedMutex::IsHeld(lockFile));
  {
    auto held = NamedMutex::TryAcquire(lockFile);
    ASSERT_TRUE(held);
    EXPECT_TRUE(NamedMutex::IsHeld(lockFile));
    // A second acquire fails even from the same process that holds the lock.
    EXPECT_FALSE(NamedMutex::TryAcquire(lockFile));
    NamedMutex moved = std::move(*held);
    // Destroying the moved-from object must not release the lock that moved holds.
    held.reset();
    EXPECT_TRUE(NamedMutex::IsHeld(lockFile));
  }
  // moved was destroyed at the end of the block, releasing the lock.
  EXPECT_FALSE(NamedMutex::IsHeld(lockFile));
  EXPECT_TRUE(NamedMutex::TryAcquire(lockFile));
}

TEST(NamedMutex, ReleasedWhenTheHoldingProcessDies) {
  test::ScratchFolder folder;
  auto lockFile = folder / "instance2.lock";
  // The pipe lets the parent wait until the child has tried for the lock and learn whether it got
  // it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto held = NamedMutex::TryAcquire(lockFile);
    char byte = held ? 1 : 0;
    (void)!write(ready[1], &byte, 1);
    // pause keeps the child, and so the lock, alive until it is killed.
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_TRUE(NamedMutex::IsHeld(lockFile));
  // SIGKILL runs no destructor, so the release can come only from the process ending.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(NamedMutex::IsHeld(lockFile));
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace tessaly
