#include "levelgen/LatticeNum.h"

namespace levelgen {

int Surd::sign() const {
    if (p >= 0 && q >= 0) return (p == 0 && q == 0) ? 0 : 1;
    if (p <= 0 && q <= 0) return -1;
    // Opposite signs: compare p² with 2q² (never equal, √2 being irrational).
    const __int128 pp = static_cast<__int128>(p) * p;
    const __int128 qq = static_cast<__int128>(q) * q * 2;
    if (p > 0) return pp > qq ? 1 : -1;
    return qq > pp ? 1 : -1;
}

int compare(LatticeNum x, LatticeNum y) { return (x - y).sign(); }

}  // namespace levelgen
