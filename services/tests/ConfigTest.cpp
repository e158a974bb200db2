#include "services/Config.h"

#include "services/Session.h"

#include <gtest/gtest.h>

namespace
{

class Config : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

TEST_F(Config, BuiltInSwitchReadsTrue)
{
    EXPECT_TRUE(KTV::Config::getBool("Multithreading", "Enable"));
}

TEST_F(Config, MissingSwitchReadsFalseWithoutThrowing)
{
    EXPECT_FALSE(KTV::Config::getBool("Multithreading", "NoSuchItem"));
}

} // namespace
