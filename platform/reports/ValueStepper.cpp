/*
 * Keeps set-up values and the run's limits, and turns a position into a percentage between those
 * limits.
 */
#include "platform/reports/ValueStepper.h"

#include <algorithm>

namespace platform {

void ValueStepper::Setup(int characters, int mode)
{
    setUp_ = true;
    characters_ = characters;
    mode_ = mode;
    first_ = 0;
    last_ = 0;
}

void ValueStepper::Teardown()
{
    *this = ValueStepper{};
}

void ValueStepper::SetLimits(int first, int last)
{
    first_ = first;
    last_ = std::max(first, last);
}

int ValueStepper::Percentile(int position) const
{
    if (last_ == first_)
        return position > first_ ? 100 : 0;
    // With limits 10 and 30, position 25 gives 15*100/20 = 75, and positions outside the limits
    // clamp to 0 or 100.
    const long done = std::clamp(position, first_, last_) - first_;
    return int(done * 100 / (last_ - first_));
}

}  // namespace platform
