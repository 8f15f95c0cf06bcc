// A settings writer killed at random moments loses nothing it flushed and never leaves a
// damaged file: SQLite's journal and the store's one-transaction-per-flush carry that.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/sqlite/sqlite_store.h"
#include "testkit/monkey_rng.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

namespace fs = std::filesystem;
using reliability::TempDir;
using reliability::LineLog;
using reliability::integrityOf;

constexpr int kKills = 220;

std::string tagged(long n) {
  std::string text = "v";
  text += std::to_string(n);
  return text;
}

long counterOf(const std::optional<std::string>& value) {
  if (!value || value->size() < 2 || (*value)[0] != 'v') return -1;
  return std::stol(value->substr(1));
}

// The child: opens the store as the app does, then writes a tagged pair, flushes it and
// reports the counter, again and again. Each round also leaves one write unflushed, which
// must never be read back.
[[noreturn]] void writer(const fs::path& dir, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  LineLog log;
  SqliteStoreOpener opener(dir, log);
  auto store = opener.open("matchdial", "/");
  long n = std::max(0L, counterOf(store->read("coverskin")));
  for (long round = 0; round < 1'000'000; ++round) {
    ++n;
    store->writeText("coverskin", tagged(n));
    store->writeBool("spanish", n % 2 == 1);
    store->flush();
    if (write(reportFd, &n, sizeof n) != sizeof n) break;
    store->writeText("coverskin", "unflushed" + std::to_string(n));
  }
  _exit(0);
}

// Reads every counter the child reported; returns the highest, or `last` when none came.
long drainReports(int fd, long last) {
  long n;
  while (read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = std::max(last, n);
  return last;
}

// Waits (at most five seconds) until the child has reported `count` more flushes.
long awaitReports(int fd, long last, long count) {
  long target = last + count;
  for (int waited = 0; last < target && waited < 5000; ++waited) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1) > 0) last = drainReports(fd, last);
  }
  return last;
}

TEST(StoreKill, AWriterKilledAtRandomMomentsLosesNoFlushedValueAndLeavesTheFileIntact) {
  TempDir dir;
  LineLog log;
  SqliteStoreOpener opener(dir.path(), log);
  const fs::path file = opener.fileFor("matchdial", "/");
  MonkeyRng rng(20261222);
  long flushed = 0;  // the highest counter reported as flushed
  int killedMidWrite = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writer(dir.path(), fds[1]);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    // A quarter of the kills land at once, most likely while the store opens; the rest
    // after a few reported flushes, at any moment of the next ones.
    long reported = flushed;
    if (rng.chance(0.25)) {
      std::this_thread::sleep_for(std::chrono::microseconds(rng.between(0, 3000)));
    } else {
      reported = awaitReports(fds[0], flushed, rng.between(1, 3));
      std::this_thread::sleep_for(std::chrono::microseconds(rng.between(0, 20000)));
    }
    long before = flushed;
    flushed = reported;
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill << ": the child ended by itself";
    flushed = drainReports(fds[0], flushed);
    close(fds[0]);
    if (flushed > before) ++killedMidWrite;

    ASSERT_EQ(integrityOf(file), "ok") << "kill " << kill;
    auto store = opener.open("matchdial", "/");
    std::optional<std::string> skin = store->read("coverskin");
    long found = counterOf(skin);
    if (flushed == 0 && !skin) continue;  // killed before its first flush ever
    ASSERT_GE(found, flushed) << "kill " << kill << ": read back '" << skin.value_or("(absent)") << "'";
    // At most the one flush under way when it died (done, but not yet reported).
    ASSERT_LE(found, flushed + 1) << "kill " << kill;
    EXPECT_EQ(store->read("spanish"), found % 2 == 1 ? "true" : "false") << "kill " << kill << ": a torn flush";
    flushed = found;
  }
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << "moved aside: " << entry.path();
  EXPECT_GT(killedMidWrite, kKills / 2) << "most kills should land while the child writes";
  std::cout << "[ reliability ] kills survived: " << kKills << " (" << killedMidWrite
            << " while writing), flushed values read back: " << flushed << "\n";
}

}  // namespace
}  // namespace md
