#include "platform/web/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <set>

namespace md::web {
namespace {

// 1 when the page may keep data, 0 when the browser refuses (it throws on access).
EM_JS(int, storage_probe, (), {
  try {
    const probe = "matchdial/.probe";
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The stored text (malloc'd, the caller frees it), or null when there is none or it cannot be read.
EM_JS(char*, storage_get, (const char* key), {
  try {
    const v = window.localStorage.getItem(UTF8ToString(key));
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1;
    const p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});

// 1 when written; 0 when the browser refused (quota, storage turned off meanwhile).
EM_JS(int, storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

class BrowserStore : public SettingsStore {
 public:
  BrowserStore(BrowserStoreOpener& owner, std::string prefix) : owner_(owner), prefix_(std::move(prefix)) {}

  std::optional<std::string> read(const std::string& key) override {
    auto it = values_.find(key);
    if (it != values_.end()) return it->second;
    if (!owner_.usable()) return std::nullopt;
    char* stored = storage_get((prefix_ + key).c_str());
    if (!stored) return std::nullopt;
    std::string value(stored);
    std::free(stored);
    values_[key] = value;
    return value;
  }
  void writeText(const std::string& key, const std::string& value) override {
    values_[key] = value;
    pending_.insert(key);
  }
  void writeBool(const std::string& key, bool value) override { writeText(key, value ? "true" : "false"); }
  void flush() override {
    if (!owner_.usable()) {
      pending_.clear();
      return;
    }
    for (const std::string& key : pending_) {
      if (!storage_set((prefix_ + key).c_str(), values_[key].c_str())) {
        owner_.fault("the browser refused a write");
        break;
      }
    }
    pending_.clear();
  }

 private:
  BrowserStoreOpener& owner_;
  std::string prefix_;
  std::map<std::string, std::string> values_;  // what this visit has read or written
  std::set<std::string> pending_;              // written since the last flush
};

}  // namespace

std::unique_ptr<SettingsStore> BrowserStoreOpener::open(const std::string& name, const std::string& localPath) {
  if (!probed_) {
    probed_ = true;
    if (!storage_probe()) fault("the browser refuses storage");
  }
  return std::make_unique<BrowserStore>(*this, "matchdial/" + localPath + "/" + name + "/");
}

void BrowserStoreOpener::fault(const std::string& what) {
  if (!usable_) return;
  usable_ = false;
  log_.line("settings store: " + what + "; settings are kept for this visit only");
}

}  // namespace md::web
