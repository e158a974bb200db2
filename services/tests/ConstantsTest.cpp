#include "services/Constants.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Constants, HoldTheirValues)
{
    EXPECT_EQ(KTV::tokenSeparator(), " | ");
    EXPECT_EQ(KTV::morphPointPrefix(), "Crown.MorphPoint");
    EXPECT_EQ(KTV::distalMarker(), L"distal");
    EXPECT_EQ(KTV::archFitTransformName(), "ArchFit5");
    EXPECT_EQ(KTV::profilePointCounts(), (std::map<int, int>{{2, 3}, {3, 6}, {4, 4}}));
    EXPECT_EQ(&KTV::tokenSeparator(), &KTV::tokenSeparator());
}

TEST(Constants, BoundsMappingMethodStartsAsBoxAndKeepsTheLastWrite)
{
    EXPECT_EQ(KTV::boundsMappingMethod(), "box");
    std::thread writer([] { KTV::setBoundsMappingMethod("cosine"); });
    writer.join();
    EXPECT_EQ(KTV::boundsMappingMethod(), "cosine");
}
