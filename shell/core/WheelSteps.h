#pragma once

/// Turns wheel movement into whole steps. A step is 120 units (one notch of a common wheel); finer
/// movement, as from touch pads and free-spinning wheels, accumulates until it makes a step, and what is
/// left over waits for the next movement in either direction.
///
///   WheelSteps wheel;
///   wheel.take(-60)   #=> 0   (half a notch down, kept)
///   wheel.take(-60)   #=> -1  (the second half completes one step down)
///   wheel.take(360)   #=> 3   (three steps up)
class WheelSteps {
public:
    static constexpr int unitsPerStep = 120;

    /// Adds `delta` units (positive away from the user, that is up) and returns the whole steps made:
    /// positive up, negative down.
    int take(int delta);

    /// Units waiting for a whole step.
    int pending() const { return m_pending; }

private:
    int m_pending = 0;
};
