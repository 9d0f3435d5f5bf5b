/*
 * Checks that a test including app/Unit1.h builds and finds FrameCount at -1.
 */
#include <gtest/gtest.h>
#include "app/Unit1.h"
TEST(Smoke, Builds) { EXPECT_EQ(FrameCount, -1); }
