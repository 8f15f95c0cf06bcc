/*
 * A written value goes into a map for the run and a pending map, and a flush copies the pending
 * ones into the opener's disk map. A store opened later from the same opener therefore reads just
 * what was flushed. The write and flush switches are read at each call, while the outcome of
 * opening is fixed for the store's life.
 */
#include "testkit/faulty_store.h"

namespace md {

class FaultyStore : public SettingsStore {
 public:
  FaultyStore(FaultyStoreOpener& disk, bool opened) : disk_(disk), opened_(opened) {}

  std::optional<std::string> read(const std::string& key) override {
    if (auto it = run_.find(key); it != run_.end()) return it->second;
    if (!opened_) return std::nullopt;
    if (auto it = disk_.disk_.find(key); it != disk_.disk_.end()) return it->second;
    return std::nullopt;
  }
  void writeText(const std::string& key, const std::string& value) override {
    // Kept before the fault check, so a value whose write fails is still read back in this run.
    run_[key] = value;
    if (!opened_ || disk_.failWrite) {
      ++disk_.faults_;
      return;
    }
    unflushed_[key] = value;
  }
  void writeBool(const std::string& key, bool value) override { writeText(key, value ? "true" : "false"); }
  void flush() override {
    // A failed flush leaves the pending values in place, so a later flush that succeeds still
    // carries them.
    if (!opened_ || disk_.failFlush) {
      ++disk_.faults_;
      return;
    }
    for (const auto& [k, v] : unflushed_) disk_.disk_[k] = v;
    unflushed_.clear();
  }

 private:
  // A reference into the opener, which must outlive its stores.
  FaultyStoreOpener& disk_;
  bool opened_;
  std::map<std::string, std::string> run_;        // every value of this run, read first
  std::map<std::string, std::string> unflushed_;  // written to the disk, not yet flushed
};

std::unique_ptr<SettingsStore> FaultyStoreOpener::open(const std::string&, const std::string&) {
  if (failOpen) ++faults_;
  return std::make_unique<FaultyStore>(*this, !failOpen);
}

}  // namespace md
