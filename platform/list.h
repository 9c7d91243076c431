// Ordered linked list of shared elements, as the game's managers and the world use it.
//
// Walking rules (range-for over the list): when the walk takes an element, it first takes that
// element's successor and only then hands the element out. A removed node is unlinked but keeps its
// own successor, and a walk that arrives at a removed node skips it and goes on with that successor.
// Therefore:
//  - removing the element being visited, or one already passed, does not disturb the walk;
//  - an element removed before the walk reaches it is not visited;
//  - an element appended during the walk is visited by it, except when it was appended while the
//    walk was visiting the last element (the walk has then already reached the end);
//  - after Clear() the walk ends.
// The world's update order, and with it every random draw of a level, follows from these rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// The stamps of List::Version: one count for every list, so that no two states of any lists
// share a stamp (a list made where an old one was freed starts with a stamp of its own).
inline std::uint64_t NextListVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

template <class T>
class List {
  struct Node {
    std::shared_ptr<T> value;
    std::shared_ptr<Node> next;
    Node* prev = nullptr;
    bool linked = true;
  };

 public:
  using Ptr = std::shared_ptr<T>;

  class iterator {
   public:
    iterator() = default;
    explicit iterator(std::shared_ptr<Node> n) : node_(std::move(n)) { Arrive(); }
    const Ptr& operator*() const { return node_->value; }
    T* operator->() const { return node_->value.get(); }
    iterator& operator++() {
      node_ = std::move(next_);
      Arrive();
      return *this;
    }
    bool operator==(const iterator& o) const { return node_ == o.node_; }
    bool operator!=(const iterator& o) const { return node_ != o.node_; }

   private:
    // Skips removed nodes, then takes the successor before the element is used.
    void Arrive() {
      while (node_ && !node_->linked) node_ = node_->next;
      next_ = node_ ? node_->next : nullptr;
    }
    std::shared_ptr<Node> node_;
    std::shared_ptr<Node> next_;
  };

  List() : version_(NextListVersion()) {}
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List() { Clear(); }

  iterator begin() const { return iterator(head_); }
  iterator end() const { return iterator(); }

  // Appends at the end.
  void Add(Ptr value) {
    auto n = std::make_shared<Node>();
    n->value = std::move(value);
    n->prev = tail_;
    if (tail_) {
      tail_->next = n;
    } else {
      head_ = n;
    }
    tail_ = n.get();
    ++count_;
    version_ = NextListVersion();
  }

  // Removes the first element that is the same object. Returns true when one was removed.
  bool Remove(const T* value) {
    for (Node* n = head_.get(); n; n = n->next.get()) {
      if (n->value.get() == value) {
        Unlink(n);
        return true;
      }
    }
    return false;
  }
  bool Remove(const Ptr& value) { return Remove(value.get()); }

  bool Contains(const T* value) const {
    for (Node* n = head_.get(); n; n = n->next.get())
      if (n->value.get() == value) return true;
    return false;
  }

  void Clear() {
    while (head_) Unlink(head_.get());
  }

  std::size_t Count() const { return count_; }
  // A stamp that changes whenever an element is added or removed or the order changes, and
  // never comes back: what was found in the list while the stamp stayed still is what a walk
  // would find now.
  std::uint64_t Version() const { return version_; }
  bool Empty() const { return count_ == 0; }
  Ptr First() const { return head_ ? head_->value : nullptr; }
  Ptr Last() const { return tail_ ? tail_->value : nullptr; }

  // The element at a 0-based index, or null.
  Ptr At(std::size_t index) const {
    for (Node* n = head_.get(); n; n = n->next.get(), --index)
      if (index == 0) return n->value;
    return nullptr;
  }

  // Stable sort that exchanges two neighbours only when compare(earlier, later) > 0, so it
  // needs no strict weak order (the world's draw order compares -1 both ways for equals).
  template <class Compare>
  void Sort(Compare compare) {
    if (!head_) return;
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (Node* n = head_.get(); n && n->next; n = n->next.get()) {
        if (compare(*n->value, *n->next->value) > 0) {
          std::swap(n->value, n->next->value);
          swapped = true;
          version_ = NextListVersion();
        }
      }
    }
  }
  // Sorts by the elements' own Compare(other).
  void Sort() {
    Sort([](const T& a, const T& b) { return a.Compare(b); });
  }

 private:
  void Unlink(Node* n) {
    std::shared_ptr<Node> keep = n->prev ? n->prev->next : head_;  // n itself, alive until the end
    if (n->prev) {
      n->prev->next = n->next;
    } else {
      head_ = n->next;
    }
    if (n->next) {
      n->next->prev = n->prev;
    } else {
      tail_ = n->prev;
    }
    n->prev = nullptr;
    n->linked = false;
    --count_;
    version_ = NextListVersion();
  }

  std::shared_ptr<Node> head_;
  Node* tail_ = nullptr;
  std::size_t count_ = 0;
  std::uint64_t version_;
};
