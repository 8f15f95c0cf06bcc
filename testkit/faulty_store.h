#pragma once
// A settings store on a disk that fails on command, so the app's handling of store faults is
// tested on every machine, without root or mounts. Each fault can be switched on and off
// between calls: opening fails (the store then holds nothing stored and keeps values for the
// run only), a write fails (the value lives for the run, nothing reaches the disk), a flush
// fails (what was written stays off the disk). What a flush made durable before a fault
// survives it.
#include <map>
#include <memory>
#include <string>

#include "app/services.h"

namespace md {

class FaultyStoreOpener : public SettingsStoreOpener {
 public:
  bool failOpen = false;
  bool failWrite = false;
  bool failFlush = false;

  std::unique_ptr<SettingsStore> open(const std::string& name, const std::string& localPath) override;

  // What the disk holds: every value a successful flush carried there.
  const std::map<std::string, std::string>& disk() const { return disk_; }
  // How many calls a fault turned down.
  int faults() const { return faults_; }

 private:
  friend class FaultyStore;
  std::map<std::string, std::string> disk_;
  int faults_ = 0;
};

}  // namespace md
