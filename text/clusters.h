#pragma once
// The user-perceived characters of text (Unicode's extended grapheme clusters), as slices
// of it. Bytes are read as text/utf8.h reads them.
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace md {

// A walk over the clusters in order, read as the loop asks for them, so a loop that stops
// early costs only what it read:  for (std::string_view c : Clusters(text)) ...
class Clusters {
 public:
  explicit Clusters(std::string_view utf8) : rest_(utf8) {}

  class iterator {
   public:
    std::string_view operator*() const { return current_; }
    iterator& operator++() {
      current_ = walk_->next();
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return current_.empty(); }

   private:
    friend class Clusters;
    iterator(Clusters* walk, std::string_view current) : walk_(walk), current_(current) {}
    Clusters* walk_;
    std::string_view current_;
  };

  iterator begin() { return {this, next()}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::string_view next();  // empty at the end

  std::string_view rest_;
  std::int32_t breakState_ = 0;  // carried across clusters: flags and emoji sequences need it
};

std::vector<std::string_view> clustersOf(std::string_view utf8);

}  // namespace md
