#include "platform/calendar/moment_table.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/calendar/astronomy.h"
#include "platform/calendar/chinese_calendar.h"

namespace nw::chinese {
namespace {

#include "platform/calendar/moment_table.inc"

constexpr double kUnixEpochJd = 2440587.5;
constexpr double kBeijingOffset = 8 * 3600;

double SerialFromJde(double jde) {
  return (astro::JdUtFromJde(jde) - kUnixEpochJd) * 86400.0 + kBeijingOffset;
}

// Mean new moon of lunation 0 and the mean synodic month, in seconds.
constexpr std::int64_t kMeanNewMoon0 = 947197174, kSynodicSeconds = 2551443;
// Mean March equinox of 2000 and the tropical year, in seconds.
constexpr std::int64_t kMeanEquinox2000 = 953565920, kTropicalYearSeconds = 31556926;

// Solar longitude of a term in degrees, counted from the March equinox of its own year, so
// January to early March terms are negative.
int LongitudeFromEquinox(int term) {
  int lon = TermLongitudeDegrees(term);
  if (term <= 3 || term >= 23) lon -= 360;
  return lon;
}

constexpr int kTableLunations = static_cast<int>(std::size(kNewMoonOffsets));

}  // namespace

std::int64_t PredictedNewMoon(int k) { return kMeanNewMoon0 + k * kSynodicSeconds; }

std::int64_t PredictedTerm(int year, int term) {
  return kMeanEquinox2000 + static_cast<std::int64_t>(year - 2000) * kTropicalYearSeconds +
         LongitudeFromEquinox(term) * kTropicalYearSeconds / 360;
}

std::int64_t ComputedNewMoon(int k) {
  return static_cast<std::int64_t>(std::floor(SerialFromJde(astro::NewMoonNear(astro::MeanNewMoon(k)))));
}

std::int64_t ComputedTerm(int year, int term) {
  const double guess = 2451623.81 + 365.2422 * (year - 2000) + LongitudeFromEquinox(term) / 360.0 * 365.2422;
  const double target = TermLongitudeDegrees(term) * astro::kPi / 180;
  return std::llround(SerialFromJde(astro::SunLongitudeMoment(target, guess)));
}

int TableFirstLunation() { return kFirstLunation; }
int TableLastLunation() { return kFirstLunation + kTableLunations - 1; }

std::optional<std::int64_t> TabledNewMoon(int k) {
  if (k < kFirstLunation || k > TableLastLunation()) return std::nullopt;
  return PredictedNewMoon(k) + kNewMoonOffsets[k - kFirstLunation];
}

std::optional<std::int64_t> TabledTerm(int year, int term) {
  if (year < kTableFirstYear || year > kTableLastYear || term < 1 || term > 24) return std::nullopt;
  return PredictedTerm(year, term) + kTermOffsets[year - kTableFirstYear][term - 1];
}

}  // namespace nw::chinese
