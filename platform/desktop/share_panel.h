#pragma once
// The desktop's share sheet on screen, as a phone shows its own over the app: a small sheet
// with the card, where it was saved and whether the message was copied, and a button that
// opens the folder. A tap outside the button or Back (Escape) closes it. It belongs to the
// platform: the app has already heard the share's outcome and hears nothing of the sheet.
// Any front end can show it; the SDL window draws it with SharePanelPainter.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"
#include "platform/desktop/desktop_ads.h"
#include "stage/picture.h"

namespace md::sdl {

// What a share did, as the sheet reports it.
struct ShareReport {
  bool saved = false;
  std::filesystem::path card;    // the saved picture
  std::filesystem::path folder;  // where it went
  bool copied = false;           // the message and link are on the clipboard
  std::string saveError;         // why nothing was saved
  std::string copyError;         // why the clipboard could not be used
};

// Shows a folder in the desktop's file manager.
class FolderOpener {
 public:
  virtual ~FolderOpener() = default;
  // Starts showing the folder; false, with `error`, when that could not even start.
  virtual bool open(const std::filesystem::path& folder, std::string& error) = 0;
  // Once an earlier open has ended badly, what went wrong (once); otherwise empty.
  virtual std::string failure() { return {}; }
};

// xdg-open with the folder as its one argument, started directly (no shell sees the path).
class XdgOpener : public FolderOpener {
 public:
  ~XdgOpener() override;
  bool open(const std::filesystem::path& folder, std::string& error) override;
  std::string failure() override;
  // The command run for a folder: the program and its arguments, as passed to it.
  static std::vector<std::string> command(const std::filesystem::path& folder);

 private:
  std::vector<int> running_;  // process ids not yet reaped
};

class SharePanel {
 public:
  // `language` is the device's language code; the sheet speaks Spanish for "es*" until it
  // follows the app's own setting.
  SharePanel(std::string_view language, std::unique_ptr<FolderOpener> opener);
  // Asked each time the sheet opens: the user may have changed the language since launch.
  void followLanguage(std::function<Language()> language) { languageNow_ = std::move(language); }

  void show(ShareReport report, Picture card);
  bool visible() const { return visible_; }
  // Stage coordinates. While it shows, the sheet takes every touch.
  bool touchBegin(double x, double y);
  void touchEnd(double x, double y);
  // Back closes it; true when it was open.
  bool back();
  // Once a loop: takes up how an open of the folder ended.
  void poll();

  const Picture& card() const { return card_; }
  const ShareReport& report() const { return report_; }
  // The sheet's lines of text under the card, in order.
  std::vector<std::string> lines() const;
  std::string buttonLabel() const;
  std::string closeHint() const;
  bool offersFolder() const { return report_.saved; }
  // Changes whenever anything the sheet shows changes.
  std::uint64_t version() const { return version_; }

  // Where its parts stand on the stage.
  static constexpr StageRect kSheet{90, 300, 780, 1110};
  static constexpr StageRect kCard{230, 340, 500, 520};
  static constexpr StageRect kText{130, 880, 700, 320};
  static constexpr StageRect kButton{300, 1230, 360, 110};
  static constexpr StageRect kHint{130, 1350, 700, 44};

 private:
  void close();
  std::string text(std::string_view key) const;

  Content content_;  // the sheet's own words, in the app's content files
  Language language_;
  std::function<Language()> languageNow_;
  std::unique_ptr<FolderOpener> opener_;
  bool visible_ = false;
  bool pressOnButton_ = false;
  ShareReport report_;
  Picture card_;
  std::string openError_;
  std::uint64_t version_ = 0;
};

}  // namespace md::sdl
