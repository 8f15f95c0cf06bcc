#pragma once
// The share sheet in a browser: the system's own sheet through the Web Share API with the
// card as a PNG file, the message and the link, where the browser offers it; elsewhere the
// card is downloaded and the message with the link copied, and the page says so (web/site/
// page.js does the browser's part). Outcomes arrive later, from the page, and are handed
// to the app between frames, never inside the call that shared.
#include <deque>
#include <functional>

#include "app/services.h"
#include "content/language.h"

namespace md::web {

class BrowserShareSheet : public ShareSheet {
 public:
  void init() override {}
  bool isSupported() const override { return true; }
  void onOutcome(std::function<void(const ShareOutcome&)> handler) override { handler_ = std::move(handler); }
  void share(const std::string& message, const Picture& image, const std::string& link) override;
  // Whether the page's own words (the fallback's sheet) are to be in Spanish.
  void followLanguage(std::function<Language()> language) { language_ = std::move(language); }

  // What the page reports: 0 shared (or downloaded and copied), 1 cancelled, 2 failed.
  void outcome(int code, const std::string& detail);
  // Called once per frame.
  void deliverPending();

 private:
  std::function<void(const ShareOutcome&)> handler_;
  std::deque<ShareOutcome> pending_;
  std::function<Language()> language_;
};

}  // namespace md::web
