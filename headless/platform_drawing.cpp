#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>

#include "headless/platform_drawing.h"
#include "platform/sdl/card/card_painter.h"
#include "platform/sdl/render/offscreen.h"
#include "platform/sdl/render/picture_files.h"
#include "stage/stage.h"

namespace md::cli {
namespace {

// A free file name in `dir` made from the time and a counter, never from anything typed.
std::filesystem::path freshPictureName(const std::filesystem::path& dir, int& counter) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::error_code ec;
  for (;;) {
    std::filesystem::path p = dir / ("card-" + std::to_string(seconds) + "-" + std::to_string(++counter) + ".png");
    if (!std::filesystem::exists(p, ec)) return p;
  }
}

}  // namespace

void installPlatformDrawing(DriverOptions& options, const CommonOptions& opt, const std::filesystem::path& dataDir) {
  const std::filesystem::path pictures = opt.shotsDir.empty() ? dataDir : std::filesystem::path(opt.shotsDir);
  auto counter = std::make_shared<int>(0);
  // The card painter lives as long as the driver's options, which keep this writer.
  auto painter = std::make_shared<sdl::CardPainter>();
  if (painter->ok()) options.painter = painter.get();
  options.writePicture = [pictures, counter, painter](const Picture& picture, std::string& error) -> std::string {
    std::string png;
    std::error_code ec;
    std::filesystem::create_directories(pictures, ec);
    const std::filesystem::path file = freshPictureName(pictures, *counter);
    if (!sdl::encodePng(picture, png, error) || sdl::writeNewFile(file, png, error) != sdl::Created::Done) return {};
    return file.string();
  };
  if (opt.shotsDir.empty()) return;

  const std::filesystem::path shots = opt.shotsDir;
  // One renderer for the whole run, so artwork is rasterised once, not once per shot.
  std::shared_ptr<sdl::OffscreenRenderer> renderer;
  options.shot = [shots, renderer](const App& app, const std::string& file, std::string& error) mutable {
    std::error_code ec;
    std::filesystem::create_directories(shots, ec);
    if (!renderer) renderer = std::make_shared<sdl::OffscreenRenderer>(static_cast<int>(kStageWidth), static_cast<int>(kStageHeight));
    return renderer->savePng(app.stage.root(), (shots / file).string(), error);
  };
}

}  // namespace md::cli
