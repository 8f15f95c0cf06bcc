#pragma once
// The share sheet of the desktop: the card saved as a PNG and the message with the link in
// a text file beside it, in a folder of the user's; the message and link also go on the
// clipboard when there is a display. Outcomes are reported as they really were.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/services.h"
#include "platform/sdl/render/picture_files.h"
#include "platform/desktop/share_panel.h"

namespace md::sdl {

// <pictures>/Matchdial, where <pictures> is `xdgPictures` when given, else <home>/Pictures,
// as long as that folder exists; otherwise the app's data folder, which is empty when there
// is none: a share then fails rather than saving where nothing lasts. Either text may be null.
std::filesystem::path shareFolder(const char* xdgPictures, const char* home, const std::filesystem::path& dataDir);

class DesktopShareSheet : public ShareSheet {
 public:
  // Saves into `folder` (made when missing); `now` names the files.
  explicit DesktopShareSheet(std::filesystem::path folder, std::function<std::time_t()> now = [] {
    return std::time(nullptr);
  });

  void init() override {}
  bool isSupported() const override { return true; }
  void onOutcome(std::function<void(const ShareOutcome&)> handler) override { handler_ = std::move(handler); }
  void share(const std::string& message, const Picture& image, const std::string& link) override;
  // Each share then shows what it did on this sheet (which the window draws).
  void showOn(SharePanel* panel) { panel_ = panel; }

 private:
  bool save(const std::string& text, const Picture& image, std::filesystem::path& card, std::string& error);

  std::filesystem::path folder_;
  SharePanel* panel_ = nullptr;
  std::function<std::time_t()> now_;
  std::function<void(const ShareOutcome&)> handler_;
};

}  // namespace md::sdl
