// Host of the test programs' precompiled header (KTV_TEST_PCH_HEADERS); it runs no test.
