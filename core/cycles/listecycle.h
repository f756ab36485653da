#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "arith/digitpower.h"
#include "cycles/cyclesearch.h"

namespace velorin {

// The text of a cycle of T_k given by one member ent and its order ord: "(" and the ord members
// from ent on, in iteration order, separated by ", ", then ")", CR LF, "Points extrêmes du
// cycle: ", the smallest and the largest member (by value, with Mini and Maxi), and " nombre de
// chiffres maximum: " with the length of the largest. An order of 1 or less lists ent alone.
// ent and its iterates must be arguments that map accepts.
std::string ListeCycle(const std::string& ent, std::int32_t ord, const DigitPowerMap& map);

// The smallest and the largest member of a cycle, by value as Mini and Maxi compare them.
struct CycleExtremes {
    std::string smallest;
    std::string largest;
};

// The members of the cycle of ent and ord as ListeCycle lists them: each given to visit once, in
// that order (ent alone for an order of 1 or less), as data rather than text.
CycleExtremes forEachCycleMember(const std::string& ent, std::int32_t ord, const DigitPowerMap& map,
                                 const std::function<void(const std::string& member)>& visit);

// The record that a cycle search shows and appends to its file: " Puissance k= ", the power
// text, ". Pour ", the p field's text, ": Convergence vers le CYCLE d'ORDRE ", the order, ":",
// CR LF and the cycle text of ListeCycle for entry and order. Built in one buffer, reserved once
// for the longest text that the cycle could have, so that a record of 85 MB is never copied and
// never grown into a buffer twice its size; what the reserve holds beyond the record is never
// written, and so takes address space only.
std::string cycleRecord(std::string_view powerText, std::string_view pText, const std::string& entry,
                        std::int32_t order, const DigitPowerMap& map);

// The same record given to write as it is made, in pieces of some 64 KB whose concatenation is
// the record, so that a record of 85 MB is never in memory whole: for what only sends it on. A
// piece never ends between the CR and the LF of a line end.
void writeCycleRecord(std::string_view powerText, std::string_view pText, const std::string& entry,
                      std::int32_t order, const DigitPowerMap& map, const std::function<void(std::string_view)>& write);
// The same for the cycle that search found with map: its members are summed from the counts that
// the search kept of the values before them, when it kept them all (a cycle of at most about
// 2^17 members), instead of iterated again one after the other.
void writeCycleRecord(std::string_view powerText, std::string_view pText, const SearchResult& search,
                      const DigitPowerMap& map, const std::function<void(std::string_view)>& write);

} // namespace velorin
