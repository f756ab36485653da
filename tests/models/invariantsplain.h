#pragma once

#include <string>
#include <vector>

// Plain algorithms for the perfect digital invariants (every x with T_k(x) = x), which the
// program's search is checked and measured against. Each gives the invariants of order k as
// decimal texts in increasing order.
namespace velorin {

// D, the largest d with d·9^k >= 10^(d−1), by the literal arithmetic on decimal strings.
int invariantDigitBoundPlain(int k);

// By testing every integer from 1 to 10^D − 1: for k from 1 to 6 (std::invalid_argument beyond).
std::vector<std::string> invariantsByEveryInteger(int k);

// By the image of every multiset of D places (zeros filling them): x is an invariant exactly when
// it is the image of the multiset of its own digits. For k from 1 to 15 (the sums fit 64 bits).
std::vector<std::string> invariantsByImages(int k);

// The search of the program's method without its refinements: for every length d <= D, the
// counts chosen from the 9s down, a branch cut when the leading digits shared by the ends of its
// range hold a digit above the current one too often or more small digits than places left; in
// the number layer's growing naturals and decimal texts, on one thread, for any k >= 1.
std::vector<std::string> invariantsPlainSearch(int k);

} // namespace velorin
