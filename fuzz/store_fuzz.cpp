// The settings store opened on a file holding any bytes: it opens, reads, takes writes and
// flushes; a damaged file is moved aside, never deleted; a store that works keeps a flush.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/temporary_folder.h"
#include "fuzz/fuzz_input.h"
#include "platform/sqlite/sqlite_store.h"

using namespace md;
using md::fuzz::require;
namespace fs = std::filesystem;

namespace {

struct Log : DebugLog {
  void line(const std::string&) override { ++lines; }
  int lines = 0;
};

// One scratch folder for the whole run, removed when the fuzzer exits.
const fs::path& folder() {
  static const TemporaryFolder scratch("matchdial-store-fuzz");
  return scratch.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = folder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  Log log;
  SqliteStoreOpener opener(dir, log);
  const fs::path file = opener.fileFor("matchdial", "/");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    auto store = opener.open("matchdial", "/");
    (void)store->read("coverskin");
    (void)store->read("spanish");
    store->writeText("coverskin", "gold");
    store->writeBool("spanish", true);
    store->flush();
    require(store->read("coverskin") == "gold", "a write is lost within the run");
  }
  // What the file held is either still the store or kept aside: a non-empty input is never
  // simply gone.
  fs::path aside = file;
  aside += ".damaged";
  require(size == 0 || fs::exists(file) || fs::exists(aside), "the file vanished");
  // A store that opened without a fault gives back what it flushed, whatever the file held.
  if (log.lines == 0) {
    auto again = opener.open("matchdial", "/");
    require(again->read("coverskin") == "gold", "a flushed value is not read back");
    require(again->read("spanish") == "true", "a flushed value is not read back");
  }
  return 0;
}
