#pragma once
// Apparent Sun and Moon longitudes for the Chinese calendar, on our own truncated theories:
// VSOP87D for the Earth, ELP/MPP02 for the Moon, IAU 1980 nutation, and Delta T from observed
// values joined to the Espenak-Meeus forecast. Times are Julian Ephemeris Days (TT) unless a
// name says UT; angles are radians.
namespace nw::astro {

inline constexpr double kJ2000 = 2451545.0;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

// TT - UT1 in seconds at a decimal year (2013.5 = mid-2013).
double DeltaTSeconds(double decimalYear);
double JdeFromJdUt(double jdUt);
double JdUtFromJde(double jde);

// Apparent geocentric longitude of the Sun, of date: nutation and aberration included.
double ApparentSunLongitude(double jde);
// Moon's apparent longitude minus the Sun's, in (-pi, pi]; zero at new moon.
double MoonSunElongation(double jde);

// Moment (JDE) at which the apparent solar longitude reaches `longitude`, searched near `guessJde`
// (the answer must lie within about 10 days of the guess).
double SunLongitudeMoment(double longitude, double guessJde);
// Moment (JDE) of the new moon nearest to `guessJde` (within about 10 days).
double NewMoonNear(double guessJde);
// Mean new moon of lunation k (k = 0 is the one of 2000-01-06).
double MeanNewMoon(int k);
inline constexpr double kSynodicMonth = 29.530588861;

}  // namespace nw::astro
