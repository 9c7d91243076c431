// Ordered linked list of shared elements, as the game's managers and the world use it.
//
// Walking rules (range-for over the list):
//  - the element being visited may be removed; the walk goes on to what followed it;
//  - an element removed before the walk reaches it is not visited;
//  - an element appended while the walk is still before the end is visited later in the same walk;
//  - after Clear() the walk ends.
// A removed node is unlinked but remembers the node that stood before it; a walk standing on a
// removed node goes back through those to the nearest node still in the list and carries on with
// that node's current successor, so nothing appended later is missed. Clear() ends every walk.
#pragma once

#include <cstddef>
#include <memory>

template <class T>
class List {
  struct Node {
    std::shared_ptr<T> value;
    std::shared_ptr<Node> next;
    Node* prev = nullptr;
    std::shared_ptr<Node> back;  // once unlinked: the node that stood before it then, or null
    bool linked = true;
  };

 public:
  using Ptr = std::shared_ptr<T>;

  class iterator {
   public:
    iterator() = default;
    iterator(std::shared_ptr<Node> n, const List* list)
        : node_(std::move(n)), list_(list), clears_(list->clears_) {}
    const Ptr& operator*() const { return node_->value; }
    T* operator->() const { return node_->value.get(); }
    iterator& operator++() {
      if (list_->clears_ != clears_) {
        node_.reset();
        return *this;
      }
      Node* n = node_.get();
      while (n && !n->linked) n = n->back.get();
      // The successor of the nearest node still linked is always linked itself.
      node_ = n ? n->next : list_->head_;
      return *this;
    }
    bool operator==(const iterator& o) const { return node_ == o.node_; }
    bool operator!=(const iterator& o) const { return node_ != o.node_; }

   private:
    std::shared_ptr<Node> node_;
    const List* list_ = nullptr;
    unsigned long clears_ = 0;
  };

  List() = default;
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List() { Clear(); }

  iterator begin() const { return iterator(head_, this); }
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
    ++clears_;
    while (head_) Unlink(head_.get());
  }

  std::size_t Count() const { return count_; }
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
    std::shared_ptr<Node> keep = n->prev ? n->prev->next : head_;
    if (n->prev) n->back = n->prev->prev ? n->prev->prev->next : head_;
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
    n->next.reset();
    n->linked = false;
    --count_;
  }

  std::shared_ptr<Node> head_;
  Node* tail_ = nullptr;
  std::size_t count_ = 0;
  unsigned long clears_ = 0;
};
