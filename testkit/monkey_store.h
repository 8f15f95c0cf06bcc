#pragma once
// A store wrapper that keeps the monkey's own account of the settings: what was written,
// what a flush made durable, and whether a relaunch read all of it back.
#include <map>
#include <memory>
#include <string>

#include "app/services.h"

namespace md {

class CheckedStoreOpener : public SettingsStoreOpener {
 public:
  CheckedStoreOpener(SettingsStoreOpener& inner, bool durable) : inner_(inner), durable_(durable) {}
  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;

  // Every setting flushed so far (for a store that is not durable: in this launch).
  const std::map<std::string, std::string>& flushed() const { return flushed_; }
  // Written but not yet flushed.
  const std::map<std::string, std::string>& pending() const { return pending_; }
  // What a reopen read back differently from what was flushed before it; empty when nothing.
  const std::string& lost() const { return lost_; }

 private:
  friend class CheckedStore;
  SettingsStoreOpener& inner_;
  bool durable_;
  bool openedBefore_ = false;
  std::map<std::string, std::string> flushed_;
  std::map<std::string, std::string> pending_;
  std::string lost_;
};

}  // namespace md
