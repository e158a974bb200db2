/*
 * Checks four independent helpers: a cancellation flag, a liveness flag, a timer and an optional
 * value. The optional differs from std::optional in two tested ways: reading an empty one throws
 * for every form of access, and moving from one empties it.
 */
#include "kvtutility/CancellationToken.h"
#include "kvtutility/EventHandlerBase.h"
#include "kvtutility/HighPrecisionTimer.h"
#include "kvtutility/Optional.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class Handler : public kvt::EventHandlerBase {
public:
  // Being const itself, this compiles only if Die can be called on a const object.
  void Kill() const { Die(); }
};

} // namespace

TEST(SmallUtilities, CancellationSeenByWorkerThrowsOperationCancelled) {
  kvt::CancellationToken token;
  EXPECT_FALSE(token.IsCancelled());
  EXPECT_NO_THROW(token.ThrowIfCancelled());
  std::thread requester([&token] { token.Cancel(); });
  // Joining first makes the request visible here, so the checks below do not depend on timing.
  requester.join();
  EXPECT_TRUE(token.IsCancelled());
  EXPECT_THROW(token.ThrowIfCancelled(), kvt::OperationCancelledException);
  // A repeated request must leave the token cancelled, not toggle it.
  token.Cancel();
  EXPECT_TRUE(token.IsCancelled());
}

TEST(SmallUtilities, ConstHandlerCanDeclareItselfDead) {
  const Handler handler;
  EXPECT_TRUE(handler.IsLive());
  handler.Kill();
  EXPECT_FALSE(handler.IsLive());
}

TEST(SmallUtilities, TimerIsNonNegativeAndMonotonic) {
  kvt::HighPrecisionTimer timer;
  double previous = timer.GetElapsedSeconds();
  EXPECT_GE(previous, 0.0);
  for (int i = 0; i < 1000; ++i) {
    const double now = timer.GetElapsedSeconds();
    // Equal readings are allowed, because two calls can fall within one clock tick.
    EXPECT_GE(now, previous);
    previous = now;
  }
  timer.Start();
  EXPECT_GE(timer.GetElapsedSeconds(), 0.0);
}

TEST(SmallUtilities, DisengagedOptionalThrowsOnEveryRead) {
  kvt::optional<std::string> empty;
  EXPECT_FALSE(empty.has_value());
  EXPECT_THROW(empty.value(), kvt::bad_optional_access);
  EXPECT_THROW(*empty, kvt::bad_optional_access);
  EXPECT_THROW(empty->size(), kvt::bad_optional_access);
  try {
    empty.value();
  } catch (const kvt::bad_optional_access& error) {
    EXPECT_STREQ("Attempt to access value of disengaged optional<T>.", error.what());
  }
  EXPECT_EQ("x", empty.value_or("x"));
}

TEST(SmallUtilities, OptionalMoveEmptiesSourceAndCopyKeepsIt) {
  kvt::optional<std::string> source(std::string("abc"));
  kvt::optional<std::string> copy(source);
  EXPECT_TRUE(source.has_value());
  // The copy owns its own string, which is why it can still be compared after the source is moved
  // away.
  EXPECT_EQ("abc", *copy);

  kvt::optional<std::string> moved(std::move(source));
  EXPECT_FALSE(source.has_value());
  EXPECT_EQ("abc", moved.value());

  kvt::optional<std::string> assigned;
  assigned = std::move(moved);
  EXPECT_FALSE(moved.has_value());
  EXPECT_EQ("abc", *assigned);
  EXPECT_TRUE(assigned == copy);

  assigned = moved; // copying an empty one disengages
  EXPECT_FALSE(assigned.has_value());
  copy.reset();
  EXPECT_FALSE(copy.has_value());
  // Builds the string "zzzz" in the emptied object and returns the new value.
  EXPECT_EQ(4u, copy.emplace(4, 'z').size());
}
