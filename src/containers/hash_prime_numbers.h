#pragma once

namespace qv {

/// The table lengths that a `Map` grows through.
class HashPrimeNumbers {
public:
    HashPrimeNumbers() = delete;

    static constexpr int primeTbl[] = {11,      19,      37,      73,      109,     163,     251,     367,    557,
                                       823,     1237,    1861,    2777,    4177,    6247,    9371,    14057,  21089,
                                       31627,   47431,   71143,   106721,  160073,  240101,  360163,  540217, 810343,
                                       1215497, 1823231, 2734867, 4102283, 6153409, 9230113, 13845163};

    /// The first listed prime that is not below `x`; beyond the list, `CalcPrime`.
    static int ToPrime(int x);
    /// The first prime from the odd number below `x` on, so it may be less than `x`; `x` itself if there is none.
    static int CalcPrime(int x);
    /// Trial division, which lets 1 pass.
    static bool TestPrime(int x);
};

}  // namespace qv
