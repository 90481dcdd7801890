#pragma once

/// The zoom factors the viewer steps through with Ctrl + / Ctrl − and the wheel, as browsers do:
/// 25 % to 500 %, finer near 100 %.
///
///   ZoomSteps::larger(1.0) #=> 1.1     ZoomSteps::smaller(1.0) #=> 0.9
///   ZoomSteps::larger(5.0) #=> 5.0     ZoomSteps::larger(1.05) #=> 1.1 (from between two steps)
namespace ZoomSteps {

/// The next step above `factor`, or the largest step.
double larger(double factor);
/// The next step below `factor`, or the smallest step.
double smaller(double factor);

/// The ends of the steps.
double smallest();
double largest();

constexpr double Normal = 1.0;

} // namespace ZoomSteps
