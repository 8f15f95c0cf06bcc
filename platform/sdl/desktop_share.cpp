/*
 * Turns a share request into a PNG and a text file with the same base name. share() joins message
 * and link and calls save(), which encodes the picture in memory before it touches the disk, picks
 * a free name, then writes the card and after it the note. Failures travel up as a false return
 * with a text in error, which share() hands to the handler. The clipboard is set only once both
 * files are written.
 */
#include "platform/sdl/desktop_share.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/sdl_handles.h"

namespace md::sdl {
namespace {

// An SDL stream that appends whatever is written to a string.
SDL_RWops* stringSink(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // The result counts objects, not bytes: 10 objects of size 4 append 40 bytes and return 10.
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// "matchdial-20240102-030405": the local time of the share, nothing typed by the user.
std::string stampedName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::strftime(text, sizeof text, "matchdial-%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

// When xdgPictures names a folder that does not exist, the result is dataDir; home is tried only
// when xdgPictures is null or empty. The Matchdial folder itself need not exist yet, since save()
// creates it.
std::filesystem::path shareFolder(const char* xdgPictures, const char* home, const std::filesystem::path& dataDir) {
  std::filesystem::path pictures;
  if (xdgPictures && *xdgPictures)
    pictures = xdgPictures;
  else if (home && *home)
    pictures = std::filesystem::path(home) / "Pictures";
  std::error_code ec;
  if (!pictures.empty() && std::filesystem::is_directory(pictures, ec)) return pictures / "Matchdial";
  return dataDir;
}

bool encodePng(const Picture& picture, std::string& png, std::string& error) {
  png.clear();
  // The cast comes first so that the product is worked out in size_t, not int. A 300 x 400 picture
  // needs 480000 bytes; with fewer, SDL would read past the buffer.
  if (picture.empty() || picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
    error = "there is no card to save";
    return false;
  }
  // SDL only reads the pixels here.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                  picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
  SDL_RWops* sink = s ? stringSink(png) : nullptr;
  // The 1 lets SDL_image close the sink, whose close callback frees it. The empty check also fails
  // a save that reports success without writing a byte.
  if (!sink || IMG_SavePNG_RW(s.get(), sink, 1) != 0 || png.empty()) {
    error = std::string("the card cannot be encoded as PNG: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool writeAndClose(std::FILE* f, std::string_view bytes, const std::string& name, std::string& error) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  // fclose can change errno, so the value left by a failed write or flush is kept first; the later
  // errno is used only when the close alone failed.
  const int writeErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  error = "cannot write " + name + ": " + std::strerror(written ? errno : writeErrno);
  return false;
}

bool writeNewFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  // "x": an existing file is never replaced.
  std::FILE* f = std::fopen(file.c_str(), "wbx");
  // Returning before the remove below leaves a file that already existed untouched.
  if (!f) {
    error = "cannot create " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  if (writeAndClose(f, bytes, file.string(), error)) return true;
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return false;
}

DesktopShareSheet::DesktopShareSheet(std::filesystem::path folder, std::function<std::time_t()> now)
    : folder_(std::move(folder)), now_(std::move(now)) {}

bool DesktopShareSheet::save(const std::string& text, const Picture& image, std::string& error) {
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
  // The first try has no counter, later ones end in -2 up to -999. A name is taken when either its
  // card or its note exists, so the two keep one base name.
  for (int n = 1; n < 1000; ++n) {
    const std::string base = n == 1 ? stamp : stamp + "-" + std::to_string(n);
    const std::filesystem::path card = folder_ / (base + ".png"), note = folder_ / (base + ".txt");
    if (std::filesystem::exists(card, ec) || std::filesystem::exists(note, ec)) continue;
    if (!writeNewFile(card, png, error)) return false;
    if (writeNewFile(note, text + "\n", error)) return true;
    // The card goes again when its note fails, so that half a pair is not left behind.
    std::filesystem::remove(card, ec);
    return false;
  }
  error = "no free file name in " + folder_.string();
  return false;
}

void DesktopShareSheet::share(const std::string& message, const Picture& image, const std::string& link) {
  const std::string text = message + link;
  std::string error;
  const bool saved = save(text, image, error);
  // Without a video subsystem there is no clipboard to put anything on.
  if (saved && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
  if (handler_)
    handler_(ShareOutcome{saved ? ShareOutcomeType::Completed : ShareOutcomeType::Failed,
                          "save to " + folder_.string(), saved ? "" : error});
}

}  // namespace md::sdl
