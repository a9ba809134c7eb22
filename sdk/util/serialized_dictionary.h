#pragma once
// A dictionary that a serializer can store: entries keep the order in which their keys were
// first added (the order every walk over the dictionary follows), and two hooks mirror the
// entries into the parallel lists keyData / valueData before storing and rebuild the entries
// from them after loading.
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace TessalySDKSlim {

/// The two hooks a serializer calls around storing and loading an object.
class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  virtual void OnBeforeSerialize() = 0;
  virtual void OnAfterDeserialize() = 0;
};

template <class TKey, class TValue>
class SerializedDictionary : public ISerializationCallbackReceiver {
 public:
  using value_type = std::pair<TKey, TValue>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  /// The keys as last stored (or as loaded), parallel to valueData.
  std::vector<TKey> keyData;
  std::vector<TValue> valueData;

  SerializedDictionary() = default;
  SerializedDictionary(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) (*this)[e.first] = e.second;
  }

  /// Clears both lists, then appends every entry's key and value in dictionary order.
  void OnBeforeSerialize() override {
    keyData.clear();
    valueData.clear();
    for (const auto& e : entries_) {
      keyData.push_back(e.first);
      valueData.push_back(e.second);
    }
  }
  /// Clears the entries, then sets keyData[i] to valueData[i] in index order (a repeated key
  /// keeps its last value). valueData must be at least as long as keyData.
  void OnAfterDeserialize() override {
    Clear();
    for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
      (*this)[keyData[i]] = valueData[i];
  }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  bool ContainsKey(const TKey& key) const { return index_.count(key) != 0; }
  /// Adds the entry unless the key is present; returns whether it was added.
  bool Add(const TKey& key, TValue value) {
    if (ContainsKey(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  /// The value under `key`, added default-constructed when absent.
  TValue& operator[](const TKey& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, TValue{});
    return entries_.back().second;
  }
  /// The value under `key`, or nullptr.
  TValue* Find(const TKey& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const TValue* Find(const TKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool TryGetValue(const TKey& key, TValue& out) const {
    const TValue* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  /// Removes the entry; later entries keep their order. Returns whether one was removed.
  bool Remove(const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  std::vector<value_type> entries_;  // dictionary order
  std::map<TKey, std::size_t> index_;
};

}  // namespace TessalySDKSlim
