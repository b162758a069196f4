#pragma once
// The class library's fuzzy text scorer. The programs construct and set one up with
// their options, as every program of the tool does, but match nothing with it.

#include <array>

namespace platform {

class FuzzyScorer {
public:
    enum Option : unsigned char { NoCase = 1, WordOnly = 2 };

    void Construct();  // fills the weight table
    void Setup();
    void SetMatchOption(unsigned char option, unsigned char value);
    void Teardown();

    bool Option(unsigned char option) const;
    int Weight(unsigned char c) const { return weights_[c]; }

private:
    std::array<unsigned char, 256> weights_{};
    bool noCase_ = false;
    bool wordOnly_ = false;
    bool ready_ = false;
};

}  // namespace platform
