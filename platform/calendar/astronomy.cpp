#include "platform/calendar/astronomy.h"

#include <cmath>
#include <span>

namespace nw::astro {
namespace {

struct VsopTerm {
  double a, b, c;
};
struct ElpTerm {
  double a, p0, p1, p2, p3, p4;
};
struct NutationTerm {
  int d, m, mp, f, om;
  double s0, s1;
};

#include "platform/calendar/delta_t_observed.inc"
#include "platform/calendar/elpmpp02_moon.inc"
#include "platform/calendar/nutation_iau1980.inc"
#include "platform/calendar/vsop87d_earth.inc"

constexpr double kArcsec = kPi / (180.0 * 3600.0);
constexpr double kDegree = kPi / 180.0;

double Wrap(double a) {  // to (-pi, pi]
  a = std::fmod(a, kTwoPi);
  if (a <= -kPi) a += kTwoPi;
  if (a > kPi) a -= kTwoPi;
  return a;
}

// The searches first close in on a root with the large terms only, then finish with all of them;
// a term list is sorted largest first, so the large terms are a leading part of it.
enum class Precision { kCoarse, kFull };
constexpr double kCoarseVsopCut = 1e-6;  // radians; the coarse Sun is good to about 2"
constexpr double kCoarseElpCut = 0.5;    // arcsec; the coarse Moon is good to about 10"

double Vsop(std::span<const std::span<const VsopTerm>> series, double tau, Precision p) {
  double total = 0, power = 1;
  for (auto terms : series) {
    double s = 0;
    for (const auto& t : terms) {
      if (p == Precision::kCoarse && std::fabs(t.a) < kCoarseVsopCut) break;
      s += t.a * std::cos(t.b + t.c * tau);
    }
    total += s * power;
    power *= tau;
  }
  return total;
}

// Espenak-Meeus forecast polynomials for 2005-2150.
double DeltaTForecast(double y) {
  if (y < 2050) {
    double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// Past the last observation the forecast takes over; the gap between them at the last observed
// year fades out linearly over this many years, so Delta T has no jump.
constexpr double kDeltaTBlendYears = 30;

// Sum of the IAU 1980 nutation series in longitude.
double NutationInLongitude(double T) {
  const double D = (297.85036 + T * (445267.111480 + T * (-0.0019142 + T / 189474))) * kDegree;
  const double M = (357.52772 + T * (35999.050340 + T * (-0.0001603 - T / 300000))) * kDegree;
  const double Mp = (134.96298 + T * (477198.867398 + T * (0.0086972 + T / 56250))) * kDegree;
  const double F = (93.27191 + T * (483202.017538 + T * (-0.0036825 + T / 327270))) * kDegree;
  const double Om = (125.04452 + T * (-1934.136261 + T * (0.0020708 + T / 450000))) * kDegree;
  double s = 0;
  for (const auto& n : kNutation)
    s += (n.s0 + n.s1 * T) * std::sin(n.d * D + n.m * M + n.mp * Mp + n.f * F + n.om * Om);
  return s * 0.0001 * kArcsec;
}

// Geometric geocentric longitude of the Sun in the FK5 frame, without nutation, and the
// Earth-Sun distance in au.
void SunGeometric(double jde, double& longitude, double& radius, Precision p = Precision::kFull) {
  const double tau = (jde - kJ2000) / 365250;
  const double T = tau * 10;
  // VSOP87D reaches the equinox of date with the IAU 1976 precession; move it to the IAU 2006
  // rate (0.3"/century less), which the Moon's series uses too and modern ephemerides agree with.
  const double precessionFix = T * (-0.300405 - 0.0056952 * T);
  longitude = Vsop(kEarthL, tau, p) + kPi + (precessionFix - 0.09033) * kArcsec;
  radius = Vsop(kEarthR, tau, p);
}

// Moon's light time (1.28 s) times its mean motion: the lag of its apparent position.
constexpr double kMoonLightLag = 0.704 * kArcsec;

// Geometric geocentric longitude of the Moon, mean equinox of date, less its light-time lag.
double MoonLongitude(double jde, Precision p) {
  const double T = (jde - kJ2000) / 36525;
  double total = 0, power = 1;
  for (auto terms : kMoonL) {
    double s = 0;
    for (const auto& t : terms) {
      if (p == Precision::kCoarse && std::fabs(t.a) < kCoarseElpCut) break;
      s += t.a * std::sin(t.p0 + T * (t.p1 + T * (t.p2 + T * (t.p3 + T * t.p4))));
    }
    total += s * power;
    power *= T;
  }
  const double w1 = kMoonW1[0] + T * (kMoonW1[1] + T * (kMoonW1[2] + T * (kMoonW1[3] + T * kMoonW1[4])));
  // General precession in longitude moves the J2000 departure point to the equinox of date.
  const double precession = T * (5028.79695 + T * (1.1120 + T * (0.000077 - T * 0.00002353)));
  return w1 + (total + precession) * kArcsec - kMoonLightLag;
}

// Finds t with f(t) = 0 near guess by the secant method; f is smooth with slope near `slope`,
// which comes back as the last secant slope. Stops once a step is below `tolerance` days,
// without evaluating f again.
template <class F>
double Solve(F f, double guess, double& slope, double tolerance) {
  const double expected = slope;
  double t0 = guess, f0 = f(t0);
  double t1 = t0 - f0 / slope;
  for (int i = 0; i < 30; ++i) {
    const double f1 = f(t1);
    if (t1 != t0) slope = (f1 - f0) / (t1 - t0);
    if (!(std::fabs(slope) > expected * 0.3)) slope = expected;  // guard a degenerate step
    const double t2 = t1 - f1 / slope;
    if (std::fabs(t2 - t1) < tolerance) return t2;
    t0 = t1;
    f0 = f1;
    t1 = t2;
  }
  return t1;
}

// A coarse root within a second or so of the full one, then the full series from there with the
// coarse slope: two full evaluations reach a few milliseconds.
template <class F>
double SolveInTwoStages(F f, double guess, double rate) {
  double slope = rate;
  const double near = Solve([&](double t) { return f(t, Precision::kCoarse); }, guess, slope, 2e-5);
  return Solve([&](double t) { return f(t, Precision::kFull); }, near, slope, 1e-7);
}

double ElongationAt(double jde, Precision p) {
  // Nutation shifts both longitudes alike and drops out.
  double sun, r;
  SunGeometric(jde, sun, r, p);
  sun -= 20.4898 * kArcsec / r;
  return Wrap(MoonLongitude(jde, p) - sun);
}

double ApparentSunLongitudeAt(double jde, Precision p) {
  double lon, r;
  SunGeometric(jde, lon, r, p);
  const double T = (jde - kJ2000) / 36525;
  lon += NutationInLongitude(T) - 20.4898 * kArcsec / r;
  lon = std::fmod(lon, kTwoPi);
  return lon < 0 ? lon + kTwoPi : lon;
}

}  // namespace

double DeltaTSeconds(double y) {
  constexpr int n = static_cast<int>(std::size(kDeltaTObserved));
  constexpr double lastYear = kDeltaTFirstYear + n - 1;
  if (y <= kDeltaTFirstYear) return kDeltaTObserved[0];
  if (y < lastYear) {
    int i = static_cast<int>(y - kDeltaTFirstYear);
    double f = y - kDeltaTFirstYear - i;
    return kDeltaTObserved[i] + f * (kDeltaTObserved[i + 1] - kDeltaTObserved[i]);
  }
  double gap = kDeltaTObserved[n - 1] - DeltaTForecast(lastYear);
  double fade = y - lastYear >= kDeltaTBlendYears ? 0 : 1 - (y - lastYear) / kDeltaTBlendYears;
  return DeltaTForecast(y) + gap * fade;
}

double JdeFromJdUt(double jdUt) { return jdUt + DeltaTSeconds(2000 + (jdUt - kJ2000) / 365.2425) / 86400; }

double JdUtFromJde(double jde) {
  // Delta T changes by well under a second a day, so one evaluation at the TT moment is exact
  // to far below a millisecond.
  return jde - DeltaTSeconds(2000 + (jde - kJ2000) / 365.2425) / 86400;
}

double ApparentSunLongitude(double jde) { return ApparentSunLongitudeAt(jde, Precision::kFull); }

double MoonSunElongation(double jde) { return ElongationAt(jde, Precision::kFull); }

double SunLongitudeMoment(double longitude, double guessJde) {
  constexpr double rate = kTwoPi / 365.2422;
  return SolveInTwoStages(
      [&](double t, Precision p) { return Wrap(ApparentSunLongitudeAt(t, p) - longitude); }, guessJde, rate);
}

double MeanNewMoon(int k) { return 2451550.09766 + kSynodicMonth * k; }

double NewMoonNear(double guessJde) {
  constexpr double rate = kTwoPi / kSynodicMonth;
  return SolveInTwoStages([](double t, Precision p) { return ElongationAt(t, p); }, guessJde, rate);
}

}  // namespace nw::astro
