#include "platform/desktop/desktop_share.h"

#include <SDL.h>

#include "content/app_name.h"

namespace md::sdl {
namespace {

// "matchdial-20240102-030405": the local time of the share, nothing typed by the user.
std::string stampedName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof text, "matchdial-%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::filesystem::path shareFolder(const char* xdgPictures, const char* home, const std::filesystem::path& dataDir) {
  std::filesystem::path pictures;
  if (xdgPictures && *xdgPictures)
    pictures = xdgPictures;
  else if (home && *home)
    pictures = std::filesystem::path(home) / "Pictures";
  std::error_code ec;
  if (!pictures.empty() && std::filesystem::is_directory(pictures, ec)) return pictures / kAppName;
  return dataDir;  // empty when settings live in memory: no folder lasts
}

DesktopShareSheet::DesktopShareSheet(std::filesystem::path folder, std::function<std::time_t()> now)
    : folder_(std::move(folder)), now_(std::move(now)) {}

bool DesktopShareSheet::save(const std::string& text, const Picture& image, std::filesystem::path& saved,
                             std::string& error) {
  if (folder_.empty()) {
    error = "there is no folder that lasts to save the card in";
    return false;
  }
  std::string png;
  if (!encodePng(image, png, error)) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    error = "cannot make the folder " + folder_.string() + ": " + ec.message();
    return false;
  }
  // Two shares within one second get a counter after the time.
  const std::string stamp = stampedName(now_());
  for (int n = 1; n < 1000; ++n) {
    const std::string base = n == 1 ? stamp : stamp + "-" + std::to_string(n);
    const std::filesystem::path card = folder_ / (base + ".png"), note = folder_ / (base + ".txt");
    if (std::filesystem::exists(card, ec) || std::filesystem::exists(note, ec)) continue;
    // Another instance sharing in the same second may take a name between the look and the
    // write: the next one is tried.
    const Created madeCard = writeNewFile(card, png, error);
    if (madeCard == Created::Taken) continue;
    if (madeCard == Created::Failed) return false;
    const Created madeNote = writeNewFile(note, text + "\n", error);
    if (madeNote == Created::Done) {
      saved = card;
      return true;
    }
    std::filesystem::remove(card, ec);
    if (madeNote == Created::Failed) return false;
  }
  error = "no free file name in " + folder_.string();
  return false;
}

void DesktopShareSheet::share(const std::string& message, const Picture& image, const std::string& link) {
  const std::string text = message + link;
  ShareReport report;
  report.folder = folder_;
  report.saved = save(text, image, report.card, report.saveError);
  // Without a video subsystem there is no clipboard to put anything on.
  if (report.saved && SDL_WasInit(SDL_INIT_VIDEO)) {
    report.copied = SDL_SetClipboardText(text.c_str()) == 0;
    if (!report.copied) report.copyError = SDL_GetError();
  }
  if (handler_)
    handler_(ShareOutcome{report.saved ? ShareOutcomeType::Completed : ShareOutcomeType::Failed,
                          "save to " + folder_.string(), report.saved ? "" : report.saveError});
  if (panel_) panel_->show(std::move(report), image);
}

}  // namespace md::sdl
