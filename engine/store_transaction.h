// A guard for the store's transactions: what is not committed when it goes is rolled back,
// so an exception or an early return never leaves half a booking.
#pragma once
#include "engine/key_value_store.h"

namespace eng {

class StoreTransaction {
 public:
  enum Kind { kBooking, kDraft };
  explicit StoreTransaction(KeyValueStore& store, Kind kind = kBooking)
      : store_(store), open_(kind == kDraft ? store.BeginDraftTransaction() : store.BeginTransaction()) {}
  ~StoreTransaction() {
    if (open_) store_.RollbackTransaction();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // False when the transaction never began or its commit failed; the writes are then undone.
  bool Commit() {
    if (!open_) return false;
    open_ = false;
    return store_.CommitTransaction();
  }
  bool isOpen() const { return open_; }

 private:
  KeyValueStore& store_;
  bool open_;
};

}  // namespace eng
