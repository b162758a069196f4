#pragma once
// Turns a process's position into a percentage. Set up with the characters its
// steps are made of and how the steps are found; a process that reads no file builds
// its steps at run time, so the stepper counts them between the limits the process
// gives when it restarts.

namespace platform {

class ValueStepper {
public:
    static constexpr int kLettersAndDigits = 5;
    static constexpr int kStepsAtRunTime = 3;

    void Setup(int characters, int mode);
    void Teardown();
    bool IsSetUp() const { return setUp_; }
    int Characters() const { return characters_; }
    int Mode() const { return mode_; }

    // The first and last position of the run.
    void SetLimits(int first, int last);
    // The percentage (0 to 100) that `position` stands for.
    int Percentile(int position) const;

private:
    bool setUp_ = false;
    int characters_ = 0;
    int mode_ = 0;
    int first_ = 0;
    int last_ = 0;
};

}  // namespace platform
