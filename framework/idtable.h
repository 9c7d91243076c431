// Finding a registry's entry by id at the cost of an array index: a table over the ids in use,
// each slot naming the first entry, in registration order, whose range of ids holds it. The table
// is made from the registry as it was when last looked at and made anew when the registry has
// changed. Ranges too far apart for a table are walked in registration order instead, which
// gives the same answers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/list.h"

// Range(container) gives the container's first id and its number of ids (0 or less: none).
template <class Container, class Range>
class IdTable {
 public:
  using Ptr = std::shared_ptr<Container>;

  IdTable(const List<Container>& list, long long max_slots) : list_(list), max_slots_(max_slots) {}

  // The first entry that answers id, or null.
  const Ptr* Find(int id) {
    if (Stale()) Build();
    if (dense_) {
      const long long slot = static_cast<long long>(id) - low_;
      if (slot < 0 || slot >= static_cast<long long>(slots_.size()) || slots_[slot] < 0)
        return nullptr;
      return &containers_[slots_[slot]];
    }
    for (const Ptr& c : containers_) {
      const auto [first, count] = Range{}(*c);
      if (id >= first && static_cast<long long>(id) - first < count) return &c;
    }
    return nullptr;
  }

 private:
  // The registry only grows, and tests empty it: its count and its two ends tell whether it is
  // still the one the table was made from.
  bool Stale() const {
    if (list_.Count() != count_) return true;
    if (count_ == 0) return false;
    return list_.First().get() != first_ || list_.Last().get() != last_;
  }

  void Build() {
    containers_.clear();
    for (const Ptr& c : list_) containers_.push_back(c);
    count_ = list_.Count();
    first_ = count_ ? list_.First().get() : nullptr;
    last_ = count_ ? list_.Last().get() : nullptr;

    long long low = 0, high = -1, ids = 0;
    for (const Ptr& c : containers_) {
      const auto [first, count] = Range{}(*c);
      if (count <= 0) continue;
      const long long last = static_cast<long long>(first) + count - 1;
      low = high < low ? first : std::min<long long>(low, first);
      high = std::max(high, std::min<long long>(last, INT32_MAX));
      ids += count;
    }
    slots_.clear();
    dense_ = high - low + 1 <= max_slots_ && ids <= max_slots_;
    if (!dense_) return;
    low_ = low;
    slots_.assign(static_cast<std::size_t>(high - low + 1), -1);
    for (std::size_t i = 0; i < containers_.size(); ++i) {
      const auto [first, count] = Range{}(*containers_[i]);
      for (long long id = first; id < static_cast<long long>(first) + count && id <= high; ++id)
        if (slots_[id - low] < 0) slots_[id - low] = static_cast<int32_t>(i);
    }
  }

  const List<Container>& list_;
  const long long max_slots_;
  std::size_t count_ = 0;
  const Container* first_ = nullptr;
  const Container* last_ = nullptr;
  std::vector<Ptr> containers_;
  bool dense_ = false;
  long long low_ = 0;
  std::vector<int32_t> slots_;
};
