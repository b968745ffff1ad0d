// Trigonometry in whole degrees from two 360-entry tables, and a one-step
// square root approximation. Cheats, construction mode and the script
// functions sin, cos, tan and sqrt all rely on exactly these results (the
// vehicle speed, hover physics and object headings among them), so they are
// not replaced by the exact functions.
#pragma once

// Table lookups: the angle is rounded to the nearest whole degree, halves
// upwards, and wrapped into 0..359.
float SinDeg(float degrees);
float CosDeg(float degrees);  // SinDeg(degrees + 90)
float TanDeg(float degrees);

// The whole angle whose table sine is nearest the value: from 0..89 and
// 270..359 (AsinFront) or from 90..269 (AsinBack). Ties keep the first
// candidate in ascending order.
float AsinFront(float sine);
float AsinBack(float sine);

// Approximately the square root of x >= 0: one refinement step of the
// inverse-square-root estimate, then its reciprocal. FastSqrt(2) is 1.414567
// and FastSqrt(0) about 5.0e-20.
float FastSqrt(float x);
