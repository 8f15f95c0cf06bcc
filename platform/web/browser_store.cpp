#include "platform/web/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <set>

namespace md::web {
namespace {

// 2 when the page may keep data, 1 when it may only read what is kept (a full quota, older
// private modes), 0 when the browser refuses storage altogether (it throws on access).
EM_JS(int, storage_probe, (), {
  let storage;
  try {
    storage = window.localStorage;
    storage.getItem("matchdial/.probe");
  } catch (e) {
    return 0;
  }
  try {
    storage.setItem("matchdial/.probe", "1");
    storage.removeItem("matchdial/.probe");
    return 2;
  } catch (e) {
    return 1;
  }
});

// The stored text (malloc'd, the caller frees it), or null when there is none, it cannot be
// read, or it is nothing the store writes: longer than `longest` bytes, or with a NUL or a
// lone surrogate (which no text of the app's becomes).
EM_JS(char*, storage_get, (const char* key, int longest), {
  try {
    const v = window.localStorage.getItem(UTF8ToString(key));
    if (v === null || v.length > longest) return 0;
    for (let i = 0; i < v.length; i++) {
      const c = v.charCodeAt(i);
      const pairs = c >= 0xD800 && c <= 0xDBFF && v.charCodeAt(i + 1) >= 0xDC00 && v.charCodeAt(i + 1) <= 0xDFFF;
      if (pairs) i++;
      else if (c === 0 || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    }
    const n = lengthBytesUTF8(v) + 1;
    if (n - 1 > longest) return 0;
    const p = _malloc(n);
    if (!p) return 0;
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
    if (!owner_.readable()) return std::nullopt;
    char* stored = storage_get((prefix_ + key).c_str(), static_cast<int>(kLongestText));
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
    for (const std::string& key : pending_) {
      if (!owner_.writable()) break;
      if (!storage_set((prefix_ + key).c_str(), values_[key].c_str())) owner_.fault("the browser refused a write", false);
    }
    pending_.clear();
  }
  bool landed() const override { return owner_.writable(); }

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
    const int access = storage_probe();
    if (access == 0) fault("the browser refuses storage", true);
    if (access == 1) fault("the browser refuses to keep anything more", false);
  }
  return std::make_unique<BrowserStore>(*this, "matchdial/" + localPath + "/" + name + "/");
}

void BrowserStoreOpener::fault(const std::string& what, bool unreadable) {
  writable_ = false;
  if (unreadable) readable_ = false;
  if (logged_) return;
  logged_ = true;
  log_.line("settings store: " + what + "; settings are kept for this visit only");
}

}  // namespace md::web
