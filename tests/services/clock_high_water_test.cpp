// The clock's high-water mark is read every second while a countdown shows: its stored copy
// must not wait for the disk each time, and must still land with a booking it falls into.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/memory_store.h"
#include "engine/store_transaction.h"
#include "progress/keys/progress_keys.h"
#include "services/clock_high_water.h"

namespace tess::testing {
namespace {

// Tells drafts (kept through a kill, no synced wait) from bookings (synced).
class CountingStore : public eng::MemoryStore {
 public:
  int drafts = 0, bookings = 0;
  bool BeginTransaction() override {
    ++bookings;
    return MemoryStore::BeginTransaction();
  }
  bool BeginDraftTransaction() override {
    ++drafts;
    return MemoryStore::BeginTransaction();
  }
};

TEST(ClockHighWaterStore, TheMarkIsADraftEachStepAndJoinsABookingItFallsInto) {
  eng::Engine engine;
  CountingStore store;
  engine.SetStore(&store);
  constexpr int64_t kStart = 1'800'000'000;
  engine.wallClock().Pin(kStart);
  struct Step {
    double advance;  // seconds the clock moves before the read
    bool inBooking;
    int drafts, bookings;  // begun by the read
    int64_t storedMs;
  };
  const Step steps[] = {
      {0, false, 1, 0, kStart * 1000},             // the first read stores the mark
      {0.4, false, 0, 0, kStart * 1000},           // under a step: kept in memory only
      {0.6, false, 1, 0, kStart * 1000 + 1000},    // a step on: a draft, not a booking
      {-5, false, 0, 0, kStart * 1000 + 1000},     // the clock set back stores nothing
      {6.5, true, 1, 0, kStart * 1000 + 2500},     // inside a booking it lands with the booking
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("advance " + std::to_string(s.advance));
    engine.wallClock().Advance(s.advance);
    const int drafts = store.drafts, bookings = store.bookings;
    if (s.inBooking) {
      eng::StoreTransaction booking(store);
      ClockHighWater::NowNanoseconds(engine);
      EXPECT_TRUE(store.InTransaction());
      EXPECT_TRUE(booking.Commit());
      --store.bookings;  // the test's own
    } else {
      ClockHighWater::NowNanoseconds(engine);
    }
    EXPECT_FALSE(store.InTransaction());
    EXPECT_EQ(store.drafts - drafts, s.drafts);
    EXPECT_EQ(store.bookings - bookings, s.bookings);
    EXPECT_EQ(store.GetString(ProgressKeys::WallClockSeen), std::to_string(s.storedMs));
  }
}

}  // namespace
}  // namespace tess::testing
