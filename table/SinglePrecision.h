// The arithmetic of the ball simulation.
//
// Every value the simulation keeps, and every named intermediate of its calculations, is a
// float: storing into a float variable rounds to single precision. cos, sin, sqrt, atan2 and
// fabs are taken in double precision on those floats, through the helpers below (std::cos of
// a float would work in float). A calculation of several operations between two stores is
// done in double, so that it rounds once, when it is stored; a single sum or difference of two
// floats is done in float, which rounds it once as well.
#pragma once

#include <cmath>

inline double Cos(float angle) { return std::cos(static_cast<double>(angle)); }
inline double Sin(float angle) { return std::sin(static_cast<double>(angle)); }
inline double Sqrt(float value) { return std::sqrt(static_cast<double>(value)); }
inline double Atan2(float y, float x) { return std::atan2(static_cast<double>(y), static_cast<double>(x)); }
inline double Fabs(float value) { return std::fabs(static_cast<double>(value)); }
