#pragma once
// The share sheet of the desktop: the card saved as a PNG and the message with the link in
// a text file beside it, in a folder of the user's; the message and link also go on the
// clipboard when there is a display. Outcomes are reported as they really were.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/services.h"

namespace md::sdl {

// <pictures>/Matchdial, where <pictures> is `xdgPictures` when given, else <home>/Pictures,
// as long as that folder exists; otherwise the app's data folder. Either text may be null.
std::filesystem::path shareFolder(const char* xdgPictures, const char* home, const std::filesystem::path& dataDir);

// The picture as PNG file bytes.
bool encodePng(const Picture& picture, std::string& png, std::string& error);

// Writes `bytes` into the open file `f` (named `name` in messages) and closes it; a write,
// flush or close that fails, as on a full disk, is reported in `error`.
bool writeAndClose(std::FILE* f, std::string_view bytes, const std::string& name, std::string& error);

// Creates `file` (never replacing one) with exactly `bytes`; a file that cannot be made or
// written is reported in `error` and removed.
bool writeNewFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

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

 private:
  bool save(const std::string& text, const Picture& image, std::string& error);

  std::filesystem::path folder_;
  std::function<std::time_t()> now_;
  std::function<void(const ShareOutcome&)> handler_;
};

}  // namespace md::sdl
