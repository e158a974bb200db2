#pragma once
// Seams of the HTTP requests for tests: the retry sleep, the two process-wide random generators and
// the TLS context.

#include <cstdint>
#include <functional>
#include <string>

namespace KTV
{
namespace detail
{

// Seconds the n-th retry waits for the draw u in [0, 1): (1 - u/2) * 2^n * 0.25.
double retryDelaySeconds(int n, double u);

// Replaces the sleep between retries (seconds); an empty function restores the real sleep.
void setRetrySleep(std::function<void(double)> sleep);

// Reseeds the retry jitter generator (locked; shared by every thread).
void seedRetryGenerator(std::uint32_t seed);
// One draw in [0, 1) from the retry generator, under its lock.
double drawRetryJitter();

// Reseeds the multipart boundary generator (locked; separate from the retry generator).
void seedBoundaryGenerator(std::uint32_t seed);
// count characters drawn uniformly from [0-9a-zA-Z] by the boundary generator, under its lock.
std::string drawBoundaryCharacters(std::size_t count);

// Drops the process-wide TLS context so the next exchange builds it again from the settings.
void resetTlsContext();

} // namespace detail
} // namespace KTV
