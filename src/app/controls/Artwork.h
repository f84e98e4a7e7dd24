#pragma once
// The pictures the windows show, drawn at run time: the product's logo and the lambda
// glyph beside the trend graph.

#include <QImage>

namespace artwork {

inline constexpr int kLogoWidth = 250;
inline constexpr int kLogoHeight = 114;
inline constexpr int kLambdaWidth = 23;
inline constexpr int kLambdaHeight = 30;
inline constexpr QRgb kLambdaGround = 0xffbbbbbb; // red, green and blue 187

// The logo: the wordmark "UEGO" over a sensor's response curve, 250 x 114.
QImage logo();

// A black, slightly slanted lower-case lambda with anti-aliased edges on light grey,
// 23 x 30.
QImage lambdaGlyph();

} // namespace artwork
