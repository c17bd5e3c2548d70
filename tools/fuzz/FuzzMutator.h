// The mutator: turns a corpus input into a new one by a few stacked edits (bit flips, boundary
// values, erased, copied and repeated ranges, dictionary pieces, splices with another input). The
// repeats matter: nesting and count faults need an input piece many times over.
#pragma once

#include "tools/fuzz/FuzzTarget.h"

#include <random>

class FuzzMutator
{
public:
    FuzzMutator(std::uint32_t seed, const std::vector<std::string>& dictionary, size_t maxLength)
        : m_random(seed), m_dictionary(dictionary), m_maxLength(maxLength)
    {
    }

    FuzzInput Mutate(const FuzzInput& input, const FuzzInput& other);
    // A number in [0, bound).
    size_t Below(size_t bound)
    {
        return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(m_random);
    }

private:
    void MutateOnce(FuzzInput& data, const FuzzInput& other);
    void Insert(FuzzInput& data, size_t at, const std::uint8_t* piece, size_t length, size_t times);
    size_t RepeatCount();

    std::mt19937 m_random;
    const std::vector<std::string>& m_dictionary;
    size_t m_maxLength;
};
