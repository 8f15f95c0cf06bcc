/*
 * Wraps a settings store so that writes and flushes are also noted in the opener, which must
 * outlive the stores it hands out. A write goes to pending_, a flush moves it to flushed_, and the
 * next open compares flushed_ with what the new store reads.
 */
#include "testkit/monkey_store.h"

#include <set>

namespace md {

class CheckedStore : public SettingsStore {
 public:
  CheckedStore(std::unique_ptr<SettingsStore> inner, CheckedStoreOpener& owner)
      : inner_(std::move(inner)), owner_(owner) {}
  std::optional<std::string> read(const std::string& key) override { return inner_->read(key); }
  void writeText(const std::string& key, const std::string& value) override {
    inner_->writeText(key, value);
    owner_.pending_[key] = value;
  }
  void writeBool(const std::string& key, bool value) override {
    inner_->writeBool(key, value);
    owner_.pending_[key] = value ? "true" : "false";
  }
  void flush() override {
    inner_->flush();
    // A newer write replaces the flushed value of the same key.
    for (auto& [k, v] : owner_.pending_) owner_.flushed_[k] = v;
    owner_.pending_.clear();
  }
  bool landed() const override { return inner_->landed(); }

 private:
  std::unique_ptr<SettingsStore> inner_;
  CheckedStoreOpener& owner_;
};

std::unique_ptr<SettingsStore> CheckedStoreOpener::open(const std::string& name, const std::string& localPath) {
  std::unique_ptr<SettingsStore> store = inner_.open(name, localPath);
  // The app's known keys are read as well as the flushed ones, so a value that appears from
  // nowhere also shows up as a difference.
  std::set<std::string> keys = {"coverskin", "spanish", "sound", "haptics"};
  for (auto& [k, v] : flushed_) keys.insert(k);
  std::map<std::string, std::string> readBack;
  for (const std::string& k : keys)
    if (auto v = store->read(k)) readBack[k] = *v;
  // The first open has nothing to compare with, and once a loss is noted it is kept as it stands.
  if (durable_ && openedBefore_ && lost_.empty() && readBack != flushed_) {
    for (const std::string& k : keys) {
      auto was = flushed_.find(k);
      auto now = readBack.find(k);
      std::string before = was == flushed_.end() ? "(absent)" : "'" + was->second + "'";
      std::string after = now == readBack.end() ? "(absent)" : "'" + now->second + "'";
      if (before != after) lost_ += (lost_.empty() ? "" : ", ") + k + " was flushed as " + before + " and reads " + after;
    }
  }
  // From here on the store holds what it read back: a store that is not durable starts over.
  flushed_ = readBack;
  pending_.clear();
  openedBefore_ = true;
  return std::make_unique<CheckedStore>(std::move(store), *this);
}

}  // namespace md
