/*
 * Carries jobs from a queue to a map of finished pictures by one of three ways: a detached worker
 * thread, slices of the calling thread's time, or a maker that answers by ticket. They share one
 * state under one mutex, and its condition variable wakes the worker for new jobs and the callers
 * waiting on a picture. A key goes through want() once between clears, so one taken or dropped is
 * not queued by it again.
 */
#include "platform/sdl/artwork/raster_ahead.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <thread>

#include "platform/sdl/artwork/artwork_picture.h"
#include "platform/sdl/artwork/bleed_art.h"

namespace md::sdl {

RasterAhead::Mode RasterAhead::defaultMode() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return Mode::Slices;
#else
  return Mode::Thread;
#endif
}

RasterAhead::RasterAhead(Mode mode) : mode_(mode), shared_(std::make_shared<Shared>()) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  if (mode_ == Mode::Thread) std::thread(work, shared_).detach();
#endif
}

RasterAhead::~RasterAhead() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // A worker in the middle of a picture sees this once it has the lock again, drops the picture
  // and leaves its loop.
  shared_->stopping = true;
  shared_->queue.clear();
  shared_->finished.clear();
  shared_->changed.notify_all();
}

void RasterAhead::want(Job job) {
  Shared& s = *shared_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.asked.emplace(job.key, true).second) return;
  s.queue.push_back(std::move(job));
  s.changed.notify_all();
}

std::optional<RasterPicture> RasterAhead::take(const Key& key) {
  Shared& s = *shared_;
  std::unique_lock<std::mutex> lock(s.mutex);
  // Waits only while this very key is being made; another job in the making does not hold the
  // caller up.
  s.changed.wait(lock, [&] { return !s.making || *s.making != key; });
  if (auto it = s.finished.find(key); it != s.finished.end()) {
    RasterPicture p = std::move(it->second);
    s.finished.erase(it);
    return p;
  }
  std::erase_if(s.queue, [&](const Job& j) { return j.key == key; });
  // Still being made elsewhere: the caller makes it now, and what comes back is let go.
  std::erase_if(s.elsewhere, [&](const auto& kv) { return kv.second.key == key; });
  return std::nullopt;
}

bool RasterAhead::comingFromElsewhere(const Key& key) {
  Shared& s = *shared_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (std::any_of(s.elsewhere.begin(), s.elsewhere.end(), [&](const auto& kv) { return kv.second.key == key; }))
    return true;
  // Without a maker a queued job would be made on this side, so there is nothing for the caller to
  // wait for.
  if (!maker_) return false;
  const auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const Job& j) { return j.key == key; });
  if (it == s.queue.end()) return false;
  // Moves the job to the front and keeps the others in order: A B C with C wanted becomes C A B.
  std::rotate(s.queue.begin(), it, std::next(it));
  return true;
}

void RasterAhead::deliver(long ticket, RasterPicture picture) {
  Shared& s = *shared_;
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.elsewhere.find(ticket);
  // take() or clear() has dropped the job since it was posted, so its late picture is ignored.
  if (it == s.elsewhere.end()) return;
  // A band comes back as the region it is cut from.
  if (const auto band = bandOf(std::get<0>(it->second.key)); band && picture.surface) picture = bandPicture(picture, *band);
  if (picture.surface) s.finished.emplace(std::move(it->second.key), std::move(picture));
  s.elsewhere.erase(it);
}

void RasterAhead::lostElsewhere() {
  maker_ = nullptr;
  Shared& s = *shared_;
  std::lock_guard<std::mutex> lock(s.mutex);
  // Walked from the highest ticket down, since each push goes to the front: tickets 3 and 4 end up
  // as 3, 4, then the old queue.
  for (auto it = s.elsewhere.rbegin(); it != s.elsewhere.rend(); ++it) s.queue.push_front(std::move(it->second));
  s.elsewhere.clear();
}

std::optional<std::pair<RasterAhead::Key, RasterPicture>> RasterAhead::takeFinished() {
  Shared& s = *shared_;
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.finished.empty()) return std::nullopt;
  // Extracted as a node because a key inside a map is const and could not be moved out. The first
  // by key order comes out, not the first made.
  auto node = s.finished.extract(s.finished.begin());
  return std::make_pair(std::move(node.key()), std::move(node.mapped()));
}

void RasterAhead::makeFront(Shared& s, std::unique_lock<std::mutex>& lock) {
  Job job = std::move(s.queue.front());
  s.queue.pop_front();
  // Set before the lock is released, so that take() waits for this picture instead of having it
  // made twice.
  s.making = job.key;
  // A clear() during the rasterising raises the shared count, and the mismatch afterwards discards
  // the picture.
  const long generation = s.generation;
  lock.unlock();
  // These names refer into job.key, which must therefore not be moved from until the picture is
  // made.
  const auto& [file, skin, w, h] = job.key;
  RasterPicture p = makeArtworkPicture(file, job.svg, job.palette, job.naturalWidth, job.naturalHeight, w, h);
  lock.lock();
  if (generation == s.generation && !s.stopping) s.finished.emplace(std::move(job.key), std::move(p));
  s.making.reset();
  s.changed.notify_all();
}

void RasterAhead::work(std::shared_ptr<Shared> shared) {
  Shared& s = *shared;
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    s.changed.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
    if (s.stopping) return;
    makeFront(s, lock);
  }
}

void RasterAhead::runSlice(double ms) {
  if (mode_ != Mode::Slices) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  const auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / perMs >= ms; };
  std::unique_lock<std::mutex> lock(shared_->mutex);
  // Handing a picture over costs its text recoloured or cut, so that too keeps to the slice.
  while (maker_ && !shared_->queue.empty()) {
    const long ticket = ++shared_->tickets;
    // Called with the mutex held, so post() must not call back into a method that locks it. A
    // refused job stays in front and is rasterised by the loop below.
    if (!maker_->post(ticket, shared_->queue.front())) break;
    shared_->elsewhere.emplace(ticket, std::move(shared_->queue.front()));
    shared_->queue.pop_front();
    // Checked after the job, so even a slice of 0 ms hands one over.
    if (spent()) return;
  }
  while (!shared_->queue.empty()) {
    makeFront(*shared_, lock);
    if (spent()) break;
  }
}

bool RasterAhead::pending() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return !shared_->queue.empty() || shared_->making || !shared_->finished.empty() || !shared_->elsewhere.empty();
}

void RasterAhead::clear() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->queue.clear();
  shared_->finished.clear();
  // Lets the same keys be wanted again. The ticket counter is not reset, so a late delivery cannot
  // match a job posted after the clear.
  shared_->asked.clear();
  shared_->elsewhere.clear();
  ++shared_->generation;
}

void RasterAhead::finish() {
  Shared& s = *shared_;
  std::unique_lock<std::mutex> lock(s.mutex);
  if (mode_ == Mode::Slices) {
    while (!s.queue.empty()) makeFront(s, lock);
    return;
  }
  // Jobs handed to a maker are not waited for in either mode.
  s.changed.wait(lock, [&] { return s.queue.empty() && !s.making; });
}

}  // namespace md::sdl
