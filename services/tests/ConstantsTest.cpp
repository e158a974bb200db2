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

TEST(Constants, ComponentColourIsTheNamedDefaultColour)
{
    const brandel::Color& color = KTV::componentColor();
    EXPECT_DOUBLE_EQ(color.red(), 0.95);
    EXPECT_DOUBLE_EQ(color.green(), 0.9);
    EXPECT_DOUBLE_EQ(color.blue(), 0.7);
    EXPECT_DOUBLE_EQ(color.alpha(), 1.0);
    EXPECT_EQ(color.name(), "Color");
    EXPECT_EQ(&KTV::componentColor(), &KTV::componentColor());
}

TEST(Constants, BoundsMappingMethodStartsAsBoxAndKeepsTheLastWrite)
{
    EXPECT_EQ(KTV::boundsMappingMethod(), "box");
    std::thread writer([] { KTV::setBoundsMappingMethod("cosine"); });
    writer.join();
    EXPECT_EQ(KTV::boundsMappingMethod(), "cosine");
}
