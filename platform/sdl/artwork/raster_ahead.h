#pragma once
// Artwork rasterised before it is needed, so that no frame waits for a first look at a
// picture. The work is only SVG bytes into pixels: a worker thread does it where there are
// threads; where there are none (the browser build) the loop hands it small slices of the
// time between ticks. Textures are still made on the renderer's thread, by the cache.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/sdl/artwork/palette.h"
#include "platform/sdl/artwork/svg_raster.h"

namespace md::sdl {

class RasterAhead {
 public:
  enum class Mode { Thread, Slices };
  // The file, the skin of a template ("" for plain artwork) and the pixel size: the same
  // key the artwork cache keeps its textures under.
  using Key = std::tuple<std::string, std::string, int, int>;
  struct Job {
    Key key;
    std::string_view svg;               // embedded bytes: they outlive the queue
    const Palette* palette = nullptr;   // static data, or none for plain artwork
    int naturalWidth = 0, naturalHeight = 0;
  };

  explicit RasterAhead(Mode mode = defaultMode());
  ~RasterAhead();
  RasterAhead(const RasterAhead&) = delete;
  RasterAhead& operator=(const RasterAhead&) = delete;

  // Threads where the build has them.
  static Mode defaultMode();
  Mode mode() const { return mode_; }

  // Queues the picture unless it was asked for before.
  void want(Job job);
  // The picture made ahead for `key`, waiting for it while it is being made; none when it
  // was not asked for or not begun (it is then dropped, and the caller makes it itself).
  std::optional<RasterPicture> take(const Key& key);
  // Whether the picture for `key` is being made elsewhere, or queued to be handed there;
  // a queued one is handed over next, as a frame is waiting for it.
  bool comingFromElsewhere(const Key& key);
  // Any one finished picture, for the cache to turn into a texture between frames.
  std::optional<std::pair<Key, RasterPicture>> takeFinished();
  // Somewhere else that makes pictures without holding up this thread (a page's worker):
  // it is handed each job with a ticket, and what it makes comes back through deliver().
  class Maker {
   public:
    virtual ~Maker() = default;
    // False when it cannot take the job: the picture is then made here.
    virtual bool post(long ticket, const Job& job) = 0;
  };
  // Without a thread, slices hand the queue to `maker` instead of rasterising.
  void makeElsewhere(Maker* maker) { maker_ = maker; }
  // The picture made elsewhere for a ticket (no surface when it could not be made).
  void deliver(long ticket, RasterPicture picture);
  // The maker broke off: what it still had is made here again.
  void lostElsewhere();

  // Without a thread: makes queued pictures until `ms` have gone by, at least one.
  void runSlice(double ms);
  // Anything queued, in the making or finished but not yet taken.
  bool pending() const;
  // Forgets everything asked for (the scale changed); what is being made is let go.
  void clear();
  // Blocks until nothing is queued or in the making (tests and benchmarks).
  void finish();

 private:
  // Shared with the worker, which may outlive this object by the picture it is making: a
  // quitting app does not wait for it.
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> queue;
    std::optional<Key> making;
    std::map<Key, RasterPicture> finished;
    std::map<Key, bool> asked;  // every key ever queued since the last clear
    long generation = 0;        // bumped by clear, so a picture begun before it is dropped
    bool stopping = false;
    std::map<long, Job> elsewhere;  // handed to the maker, by ticket
    long tickets = 0;
  };
  static void work(std::shared_ptr<Shared> shared);
  // Makes the front job; `lock` is held on entry and exit, released while rasterising.
  static void makeFront(Shared& s, std::unique_lock<std::mutex>& lock);

  const Mode mode_;
  std::shared_ptr<Shared> shared_;
  Maker* maker_ = nullptr;
};

}  // namespace md::sdl
