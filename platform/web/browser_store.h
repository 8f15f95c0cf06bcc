#pragma once
// Settings in the browser's own storage (localStorage), one key per setting under the
// store's name. Writes are held until flush, which writes them all through before it
// returns. A browser that refuses storage (private modes, blocked cookies, a full quota)
// gives a store that keeps its values for the visit, still reading what was stored before
// where the browser lets it be read; the fault is logged once. A stored value the store
// cannot have written (longer than any setting, or not well-formed text) reads as not set.
#include <memory>
#include <string>

#include "app/services.h"

namespace md::web {

class BrowserStoreOpener : public SettingsStoreOpener {
 public:
  explicit BrowserStoreOpener(DebugLog& log) : log_(log) {}
  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;

  // Logs the first storage fault only; after it every store keeps its writes in memory,
  // and reads too when `unreadable`.
  void fault(const std::string& what, bool unreadable);
  bool readable() const { return readable_; }
  bool writable() const { return writable_; }

 private:
  DebugLog& log_;
  bool readable_ = true;
  bool writable_ = true;
  bool logged_ = false;
  bool probed_ = false;
};

}  // namespace md::web
