/*
 * Picks the length for a growing table: the list of primes first, then a search through odd
 * numbers by trial division.
 */
#include "containers/hash_prime_numbers.h"

#include <limits>

#include "base/numbers.h"

namespace qv {

int HashPrimeNumbers::ToPrime(int x) {
    for (const int prime : primeTbl) {
        if (prime >= x) return prime;
    }
    return CalcPrime(x);
}

int HashPrimeNumbers::CalcPrime(int x) {
    for (int candidate = WrappingSubtract(x & ~1, 1); candidate < std::numeric_limits<int>::max(); candidate += 2) {
        if (TestPrime(candidate)) return candidate;
    }
    return x;
}

bool HashPrimeNumbers::TestPrime(int x) {
    if (x % 2 == 0) return x == 2;
    // Dividing `x` rather than squaring `divisor` keeps the bound from overflowing for large `x`.
    for (int divisor = 3; divisor <= x / divisor; divisor += 2) {
        if (x % divisor == 0) return false;
    }
    return true;
}

}  // namespace qv
