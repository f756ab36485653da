#pragma once

// A stand-in for the core's census header, with the same interface, until the census engine is
// part of the core: cli/CMakeLists.txt uses this folder only while core/cycles/census.h is missing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velorin {

struct CensusProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

// Every cycle of T_k over the positive integers, for k from 1 to 38 (std::invalid_argument
// otherwise): each cycle its members as decimal texts, from its smallest member in iteration
// order; the cycles sorted by their smallest member. threads >= 1. progress, when set, is called
// from one thread at a time, now and then, with how much of the work is done.
std::vector<std::vector<std::string>> censusOfCycles(int k, unsigned threads,
                                                     const std::function<void(CensusProgress)>& progress = {});

} // namespace velorin
