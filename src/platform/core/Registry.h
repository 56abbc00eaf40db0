#pragma once

// The live members of one kind that a system visits each frame, filled by the members
// themselves (onEnable adds, onDisable removes). Adding and removing cost O(1) amortised and
// keep the order members came in: a removed member leaves a hole that loops step over, and
// the holes are squeezed out once they outnumber the members, so filling or emptying a
// registry of n costs O(n), not O(n²).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace mw {

template <class T>
class Registry {
  public:
    // Walks by index, so a member added during a loop is visited and a removed one is skipped.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        Iterator() = default;
        Iterator(const Registry* r, size_t i) : r_(r), i_(i) { skip(); }
        T* operator*() const { return r_->slots_[i_]; }
        Iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        // Every index past the last slot is the end, however many were added meanwhile.
        bool operator==(const Iterator& o) const { return at() == o.at(); }
        bool operator!=(const Iterator& o) const { return at() != o.at(); }

      private:
        void skip() {
            while (i_ < r_->slots_.size() && !r_->slots_[i_])
                ++i_;
        }
        size_t at() const { return r_ && i_ < r_->slots_.size() ? i_ : SIZE_MAX; }
        const Registry* r_ = nullptr;
        size_t i_ = 0;
    };

    // False when it was already there.
    bool add(T* m) {
        if (!m || index_.count(m)) return false;
        index_.emplace(m, slots_.size());
        slots_.push_back(m);
        return true;
    }
    // False when it was not there.
    bool remove(T* m) {
        auto it = index_.find(m);
        if (it == index_.end()) return false;
        slots_[it->second] = nullptr;
        index_.erase(it);
        if (slots_.size() >= 16 && index_.size() * 2 < slots_.size()) squeeze();
        return true;
    }
    bool contains(const T* m) const { return index_.count(const_cast<T*>(m)) != 0; }
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    // The earliest member still here; null when there is none.
    T* front() const {
        for (T* m : slots_)
            if (m) return m;
        return nullptr;
    }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, SIZE_MAX); }
    std::vector<T*> toVector() const { return std::vector<T*>(begin(), end()); }

  private:
    void squeeze() {
        size_t out = 0;
        for (T* m : slots_)
            if (m) {
                index_[m] = out;
                slots_[out++] = m;
            }
        slots_.resize(out);
    }
    std::vector<T*> slots_;
    std::unordered_map<T*, size_t> index_;
};

}  // namespace mw
