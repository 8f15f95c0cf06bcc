#include "platform/sdl/render/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include <SDL_image.h>

#include "app/quoted.h"
#include "platform/sdl/sdl_handles.h"

namespace md::sdl {
namespace {

namespace fs = std::filesystem;

// An SDL stream that appends whatever is written to a string.
SDL_RWops* stringSink(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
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

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// A new file beside `file`, under a name of our own that nothing typed has chosen.
int createBeside(const fs::path& file, fs::path& made, std::string& error) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::random_device seed;
  std::mt19937_64 pick(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, ".matchdial-%016llx.part", static_cast<unsigned long long>(pick()));
    made = dir / name;
    // 0666 as any new file: the user's umask decides, as it would for the file replaced.
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = "cannot create a file in " + quotedText(dir.string()) + ": " + std::strerror(errno);
  return -1;
}

// The rename itself on the disk too; a folder that cannot be synced changes nothing written.
void syncFolderOf(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool encodePng(SDL_Surface* surface, std::string& png, std::string& error) {
  png.clear();
  SDL_RWops* sink = surface ? stringSink(png) : nullptr;
  if (!sink || IMG_SavePNG_RW(surface, sink, 1) != 0 || png.empty()) {
    error = std::string("the picture cannot be encoded as PNG: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool encodePng(const Picture& picture, std::string& png, std::string& error) {
  png.clear();
  if (picture.empty() || picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
    error = "there is no card to save";
    return false;
  }
  // SDL only reads the pixels here.
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                  picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
  return encodePng(s.get(), png, error);
}

bool writeAndClose(std::FILE* f, std::string_view bytes, const std::string& name, std::string& error) {
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  // EINVAL: a file that cannot be synced at all (a pipe, a device); what was written stands.
  if (written && ::fsync(fileno(f)) != 0 && errno != EINVAL) written = false;
  const int writeErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  error = "cannot write " + name + ": " + std::strerror(written ? errno : writeErrno);
  return false;
}

bool writeNewFile(const fs::path& file, std::string_view bytes, std::string& error) {
  // "x": an existing file is never replaced.
  std::FILE* f = std::fopen(file.c_str(), "wbx");
  if (!f) {
    error = "cannot create " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  if (writeAndClose(f, bytes, file.string(), error)) return true;
  std::error_code ec;
  fs::remove(file, ec);
  return false;
}

Replaced replaceFile(const fs::path& file, std::string_view bytes, std::string& error) {
  struct stat st{};
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = quotedText(file.string()) + " is " + kindOf(st.st_mode) + ", not a file to write";
    return Replaced::Refused;
  }
  fs::path part;
  const int fd = createBeside(file, part, error);
  if (fd < 0) return Replaced::Failed;
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    error = std::string("cannot write a new file: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(part.c_str());
    return Replaced::Failed;
  }
  if (!writeAndClose(f, bytes, quotedText(file.string()), error)) {
    ::unlink(part.c_str());
    return Replaced::Failed;
  }
  if (::rename(part.c_str(), file.c_str()) != 0) {
    error = "cannot put the file at " + quotedText(file.string()) + ": " + std::strerror(errno);
    ::unlink(part.c_str());
    return Replaced::Failed;
  }
  syncFolderOf(file);
  return Replaced::Done;
}

}  // namespace md::sdl
