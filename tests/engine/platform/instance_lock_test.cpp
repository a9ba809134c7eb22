// One game per data folder.
#include "engine/platform/instance_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/harness.h"

namespace {

using engine::InstanceLock;

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  support::TempDir dir;
  {
    InstanceLock first(dir.path());
    ASSERT_TRUE(first.held()) << first.error();
    // The lock excludes a second holder even within one process, so the reported holder is this
    // test's own pid.
    InstanceLock second(dir.path());
    EXPECT_EQ(second.result(), InstanceLock::Result::HeldElsewhere);
    EXPECT_EQ(second.holderPid(), static_cast<long>(getpid()));
  }
  InstanceLock again(dir.path());
  EXPECT_TRUE(again.held());

  support::TempDir other;
  EXPECT_TRUE(InstanceLock(other.path()).held()) << "another folder has its own lock";
  // A folder that does not exist is a failure, kept apart from a lock held by someone else.
  EXPECT_EQ(InstanceLock(dir.path() / "missing").result(), InstanceLock::Result::Failed);
}

TEST(InstanceLock, AKilledHolderLeavesTheFolderFree) {
  support::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    InstanceLock lock(dir.path());
    char c = lock.held() ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has tried to take the lock, so the check below cannot run too early.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(InstanceLock(dir.path()).result(), InstanceLock::Result::HeldElsewhere);
  // SIGKILL runs no destructor, so the lock must end with the process; waitpid makes sure it has
  // ended.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(InstanceLock(dir.path()).held());
}

}  // namespace
