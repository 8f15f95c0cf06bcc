#pragma once
// Settings in the browser's own storage (localStorage), one key per setting under the
// store's name. Writes are held until flush, which writes them all through before it
// returns. A browser that refuses storage (private modes, blocked cookies, a full quota)
// gives a store that keeps its values for the visit; the fault is logged once.
#include <memory>
#include <string>

#include "app/services.h"

namespace md::web {

class BrowserStoreOpener : public SettingsStoreOpener {
 public:
  explicit BrowserStoreOpener(DebugLog& log) : log_(log) {}
  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;

  // Logs the first storage fault only; after it every store keeps values in memory.
  void fault(const std::string& what);
  bool usable() const { return usable_; }

 private:
  DebugLog& log_;
  bool usable_ = true;
  bool probed_ = false;
};

}  // namespace md::web
