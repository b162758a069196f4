/*
 * Fills the 256-entry weight table by character class and keeps the two match options and a ready
 * flag; Setup and Teardown only set and clear that flag.
 */
#include "platform/classlib/FuzzyScorer.h"

#include <cctype>

namespace platform {

void FuzzyScorer::Construct()
{
    // Letters and digits count fully, punctuation a little, blanks and controls not.
    for (int c = 0; c < 256; ++c) {
        // Classification follows the current C locale.
        if (std::isalnum(c))
            weights_[static_cast<std::size_t>(c)] = 4;
        else if (std::ispunct(c))
            weights_[static_cast<std::size_t>(c)] = 1;
        else
            weights_[static_cast<std::size_t>(c)] = 0;
    }
}

void FuzzyScorer::Setup()
{
    ready_ = true;
}

// Options other than NoCase and WordOnly are ignored, and Option reports them as false.
void FuzzyScorer::SetMatchOption(unsigned char option, unsigned char value)
{
    if (option == NoCase)
        noCase_ = value != 0;
    else if (option == WordOnly)
        wordOnly_ = value != 0;
}

void FuzzyScorer::Teardown()
{
    ready_ = false;
}

bool FuzzyScorer::Option(unsigned char option) const
{
    return option == NoCase ? noCase_ : option == WordOnly ? wordOnly_ : false;
}

}  // namespace platform
