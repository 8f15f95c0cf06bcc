#include "platform/sdl/render/picture_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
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

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// ".matchdial-" 16 hex digits ".part": the names of our own files in the making.
bool isPartName(const std::string& name) {
  constexpr std::string_view prefix = ".matchdial-", suffix = ".part";
  if (name.size() != prefix.size() + 16 + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < prefix.size() + 16; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// A part is written under a lock of its own, which goes with its writer: one that can be
// locked was left by a writer that was killed. One just made may not hold its lock yet, so
// only parts older than this are taken for left.
constexpr auto kPartSetUp = std::chrono::minutes(1);

// Removes the parts that killed writers left in `dir`.
void removeLeftParts(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!isPartName(entry.path().filename().string())) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime) > kPartSetUp &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(entry.path().c_str());
    ::close(fd);
  }
}

// A file in the making beside its final name, under a name of our own that nothing typed
// has chosen, locked for as long as it is written.
struct Part {
  fs::path path;
  int fd = -1;    // written through, then closed by the write
  int lock = -1;  // the same open file: the lock lasts until the part is done with
  ~Part() {
    if (lock >= 0) ::close(lock);
  }
  void discard() {
    ::unlink(path.c_str());
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

bool createBeside(const fs::path& file, Part& part, std::string& error) {
  const fs::path dir = folderOf(file);
  removeLeftParts(dir);
  std::random_device seed;
  std::mt19937_64 pick(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, ".matchdial-%016llx.part", static_cast<unsigned long long>(pick()));
    part.path = dir / name;
    // 0666 as any new file: the user's umask decides, as it would for the file replaced.
    part.fd = ::open(part.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (part.fd >= 0) {
      part.lock = ::dup(part.fd);
      if (part.lock >= 0) ::flock(part.lock, LOCK_EX);
      return true;
    }
    if (errno != EEXIST) break;
  }
  error = "cannot create a file in " + quotedText(dir.string()) + ": " + std::strerror(errno);
  return false;
}

// Writes the part whole and on the disk; on failure it is removed.
bool writePart(Part& part, std::string_view bytes, const std::string& name, std::string& error) {
  std::FILE* f = ::fdopen(part.fd, "wb");
  if (!f) {
    error = std::string("cannot write a new file: ") + std::strerror(errno);
    part.discard();
    return false;
  }
  part.fd = -1;
  if (writeAndClose(f, bytes, name, error)) return true;
  part.discard();
  return false;
}

// The rename itself on the disk too; a folder that cannot be synced changes nothing written.
void syncFolderOf(const fs::path& file) {
  const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

Created writeNewFile(const fs::path& file, std::string_view bytes, std::string& error) {
  // Written beside it first: a writer killed part way leaves no file under the name.
  Part part;
  if (!createBeside(file, part, error) || !writePart(part, bytes, quotedText(file.string()), error)) return Created::Failed;
  // A second name for the part, made only while the name is free (a link never replaces a
  // file), then the part's own name goes.
  if (::link(part.path.c_str(), file.c_str()) != 0) {
    const int why = errno;
    part.discard();
    error = "cannot create " + file.string() + ": " + std::strerror(why);
    return why == EEXIST ? Created::Taken : Created::Failed;
  }
  ::unlink(part.path.c_str());
  syncFolderOf(file);
  return Created::Done;
}

Replaced replaceFile(const fs::path& file, std::string_view bytes, std::string& error) {
  struct stat st{};
  const bool exists = ::lstat(file.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    error = quotedText(file.string()) + " is " + kindOf(st.st_mode) + ", not a file to write";
    return Replaced::Refused;
  }
  // As cp: a file that its user may not write is not replaced (the superuser may).
  if (exists && ::access(file.c_str(), W_OK) != 0 && errno == EACCES) {
    error = quotedText(file.string()) + " is read-only";
    return Replaced::Refused;
  }
  Part part;
  if (!createBeside(file, part, error)) return Replaced::Failed;
  // The file replaced keeps its mode.
  if (exists) ::fchmod(part.fd, st.st_mode & 0777);
  if (!writePart(part, bytes, quotedText(file.string()), error)) return Replaced::Failed;
  if (::rename(part.path.c_str(), file.c_str()) != 0) {
    error = "cannot put the file at " + quotedText(file.string()) + ": " + std::strerror(errno);
    part.discard();
    return Replaced::Failed;
  }
  syncFolderOf(file);
  return Replaced::Done;
}

}  // namespace md::sdl
