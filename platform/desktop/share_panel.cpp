/*
 * Shows the result of a share on a sheet and opens its folder through xdg-open. A touch that
 * begins and ends on the button asks the opener for the folder; any other touch closes the sheet.
 * Since xdg-open runs on its own, poll() asks later how it ended and puts a failure among the
 * lines. Showing, closing and opening results raise version_, which tells a renderer that the
 * sheet has changed.
 */
#include "platform/desktop/share_panel.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <utility>

extern char** environ;

namespace md::sdl {
namespace {

}  // namespace

std::vector<std::string> XdgOpener::command(const std::filesystem::path& folder) { return {"xdg-open", folder.string()}; }

bool XdgOpener::open(const std::filesystem::path& folder, std::string& error) {
  std::vector<std::string> args = command(folder);
  std::vector<char*> argv;
  // argv points into args, so args must outlive the spawn and stay unchanged once this loop has
  // run.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    // posix_spawnp returns the error number rather than setting errno, so rc is what strerror
    // gets.
    error = std::string("cannot run xdg-open: ") + std::strerror(rc);
    return false;
  }
  running_.push_back(pid);
  return true;
}

std::string XdgOpener::failure() {
  std::string out;
  std::erase_if(running_, [&out](int pid) {
    int status = 0;
    // WNOHANG gives 0 for a process still running, which keeps it listed for the next poll. A
    // finished one is reaped here and leaves the list, with a message only if it failed.
    if (waitpid(pid, &status, WNOHANG) != pid) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      out = "xdg-open ended with status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      out = "xdg-open was stopped by signal " + std::to_string(WTERMSIG(status));
    return true;
  });
  return out;
}

XdgOpener::~XdgOpener() {
  // The file manager goes on by itself; only the ones already done are reaped.
  for (int pid : running_) waitpid(pid, nullptr, WNOHANG);
}

// Only the first two letters count: "es-MX" is read as "es", and an unknown code falls back to
// English.
SharePanel::SharePanel(std::string_view language, std::unique_ptr<FolderOpener> opener)
    : language_(languageOfCode(language.substr(0, 2)).value_or(Language::English)),
      opener_(std::move(opener)) {}

void SharePanel::show(ShareReport report, Picture card) {
  if (languageNow_) language_ = languageNow_();
  report_ = std::move(report);
  card_ = std::move(card);
  openError_.clear();
  visible_ = true;
  pressOnButton_ = false;
  ++version_;
}

void SharePanel::close() {
  visible_ = false;
  pressOnButton_ = false;
  ++version_;
}

bool SharePanel::touchBegin(double x, double y) {
  if (!visible_) return false;
  // With nothing saved there is no folder to open, so even a touch on the button's place closes
  // the sheet.
  pressOnButton_ = offersFolder() && kButton.contains(x, y);
  return true;
}

void SharePanel::touchEnd(double x, double y) {
  if (!visible_) return;
  if (!pressOnButton_ || !kButton.contains(x, y)) {
    close();
    return;
  }
  pressOnButton_ = false;
  std::string error;
  if (!opener_ || !opener_->open(report_.folder, error)) openError_ = error.empty() ? "no file manager" : error;
  else openError_.clear();
  ++version_;
}

bool SharePanel::back() {
  if (!visible_) return false;
  close();
  return true;
}

void SharePanel::poll() {
  if (!opener_) return;
  if (std::string failed = opener_->failure(); !failed.empty()) {
    openError_ = failed;
    ++version_;
  }
}

std::string SharePanel::text(std::string_view key) const {
  return content_.texts(language_).ui("sharesheet." + std::string(key));
}

std::vector<std::string> SharePanel::lines() const {
  std::vector<std::string> out;
  if (!report_.saved) {
    out.push_back(text("notsaved") + report_.saveError);
  } else {
    out.push_back(text("savedas"));
    out.push_back(report_.card.filename().string());
    out.push_back(text("savedin") + report_.folder.string());
    out.push_back(text("notebeside"));
  }
  // The clipboard is reported only for a saved share; one saved and copied, with no opening error,
  // gives five lines in all.
  if (report_.saved) out.push_back(report_.copied ? text("copied") : text("notcopied") + report_.copyError);
  if (!openError_.empty()) out.push_back(text("notopened") + openError_);
  return out;
}

std::string SharePanel::buttonLabel() const { return text("openfolder"); }

std::string SharePanel::closeHint() const { return text("close"); }

}  // namespace md::sdl
