// Several instances on one data folder: a write either lands or is reported as not landed,
// and one that did not land goes again with the next.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <iostream>

#include "platform/sqlite/sqlite_store.h"
#include "testkit/recording.h"
#include "tests/reliability/other_writer.h"
#include "tests/reliability/store_files.h"

namespace md {
namespace {

namespace fs = std::filesystem;
using reliability::LineLog;
using reliability::OtherWriter;
using reliability::TempDir;

// Holds the file's write lock from a second connection, taken before the store opens in one round
// and after it in the other, then follows a failed flush to the later one that carries it.
TEST(StoreBusy, AWriteThatCannotLandIsReportedAndLandsWithTheNext) {
  for (const bool lockedAtOpen : {false, true}) {
    const char* when = lockedAtOpen ? "held from before the open" : "held after the open";
    TempDir dir;
    LineLog log;
    SqliteStoreOpener sqlite(dir.path(), log);
    const fs::path file = sqlite.fileFor("matchdial", "/");
    sqlite.open("matchdial", "/");  // the file exists, as another instance made it
    std::vector<nlohmann::ordered_json> events;
    RecordingStoreOpener opener(sqlite, [&](const nlohmann::ordered_json& e) { events.push_back(e); });
    std::unique_ptr<OtherWriter> other;
    if (lockedAtOpen) other = std::make_unique<OtherWriter>(file);
    std::unique_ptr<SettingsStore> store = opener.open("matchdial", "/");
    if (!lockedAtOpen) other = std::make_unique<OtherWriter>(file);
    ASSERT_TRUE(other->locked()) << when;

    store->writeText("coverskin", "gold");
    store->flush();
    EXPECT_FALSE(store->landed()) << when;
    // The event has a landed field here but none after the successful flush below, so a recording
    // shows the field when a flush failed.
    EXPECT_EQ(events.back(), (nlohmann::ordered_json{{"event", "store"}, {"call", "flush"}, {"landed", false}})) << when;
    EXPECT_EQ(store->read("coverskin"), "gold") << when << ": the run keeps it";
    EXPECT_EQ(log.lines.size(), 1u) << when << ": logged once";

    other->release();
    // The second write goes to another key, so gold in the file later can come only from the first
    // write being tried again.
    store->writeBool("spanish", true);
    store->flush();
    EXPECT_TRUE(store->landed()) << when;
    EXPECT_EQ(events.back(), (nlohmann::ordered_json{{"event", "store"}, {"call", "flush"}})) << when;
    // Dropped before the reopening, so that the values below come from the file and not from what
    // this store remembers.
    store.reset();
    SqliteStoreOpener again(dir.path(), log);
    auto reopened = again.open("matchdial", "/");
    EXPECT_EQ(reopened->read("coverskin"), "gold") << when << ": the write that waited landed with the next";
    EXPECT_EQ(reopened->read("spanish"), "true") << when;
    EXPECT_EQ(log.lines.size(), 1u) << when;
  }
}

constexpr int kWriters = 6;
constexpr long kRounds = 150;

// Travels through the pipe as raw bytes. It is far smaller than PIPE_BUF, so reports from several
// children sharing the pipe never mix.
struct Report {
  long writer, round, landed;
};

// The child: one instance writing its own setting and flushing it, round after round,
// telling the parent each time whether the flush landed.
[[noreturn]] void writer(const fs::path& dir, long id, int reportFd) {
  // Has the kernel kill this child if the parent dies, so that no writer outlives the test.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  LineLog log;
  SqliteStoreOpener opener(dir, log);
  auto store = opener.open("matchdial", "/");
  for (long round = 1; round <= kRounds; ++round) {
    store->writeText("writer" + std::to_string(id), std::to_string(round));
    store->flush();
    const Report r{id, round, store->landed() ? 1 : 0};
    if (write(reportFd, &r, sizeof r) != sizeof r) break;
  }
  // _exit runs no destructors, so the store has to be closed by hand first.
  store.reset();
  _exit(0);
}

TEST(StoreBusy, SixWritersOnOneFolderLoseNothingTheyReportLanded) {
  TempDir dir;
  LineLog log;
  SqliteStoreOpener opener(dir.path(), log);
  // Makes the file and drops the store before any fork, since a SQLite connection must not be
  // carried into a child.
  opener.open("matchdial", "/");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::vector<pid_t> children;
  for (long id = 0; id < kWriters; ++id) {
    const pid_t pid = fork();
    if (pid == 0) writer(dir.path(), id, fds[1]);
    children.push_back(pid);
  }
  // The read loop below ends at end of file, which comes once no process holds the write end; with
  // the parent's copy open it would wait forever.
  close(fds[1]);
  std::array<long, kWriters> lastLanded{}, reports{};
  long notLanded = 0;
  for (Report r; read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);) {
    ++reports[static_cast<std::size_t>(r.writer)];
    // One writer's reports arrive in the order it sent them, so the last landed round is also its
    // highest.
    if (r.landed) lastLanded[static_cast<std::size_t>(r.writer)] = r.round;
    else ++notLanded;
  }
  close(fds[0]);
  for (pid_t pid : children) waitpid(pid, nullptr, 0);

  EXPECT_EQ(reliability::integrityOf(opener.fileFor("matchdial", "/")), "ok");
  auto store = opener.open("matchdial", "/");
  for (long id = 0; id < kWriters; ++id) {
    const auto i = static_cast<std::size_t>(id);
    EXPECT_EQ(reports[i], kRounds) << "writer " << id;
    const std::optional<std::string> stored = store->read("writer" + std::to_string(id));
    ASSERT_TRUE(stored) << "writer " << id;
    // With round 149 the last reported landed, a stored 149 or 150 passes and 148 fails: a flush
    // reported as not landed may still turn up, but a landed one may not vanish.
    EXPECT_GE(std::stol(*stored), lastLanded[i]) << "writer " << id << ": a flush reported landed was lost";
  }
  std::cout << kWriters << " writers x " << kRounds << " flushes: " << notLanded
            << " did not land at once and were reported so\n";
}

}  // namespace
}  // namespace md
