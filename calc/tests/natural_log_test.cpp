// SPDX-License-Identifier: GPL-3.0-or-later
// The natural logarithm against a referee, MPFR's logarithm correctly rounded
// to 64 bits: a table of its results, which runs on every machine, and, where
// MPFR is installed, random operands by the million.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/internal/natural_log.h"
#include "calc/natural_log.h"
#include "calc/tests/extended_bits.h"

#if LUMIVEX_HAVE_MPFR
#include <gmp.h>
#include <mpfr.h>
#endif

namespace lumivex {

namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

struct Bits {
  bool negative;
  int biasedExponent;
  std::uint64_t significand;
  bool operator==(const Bits&) const = default;
};

Bits BitsOf(Extended x) {
  const ExtendedParts p = Split(x);
  return {p.negative, p.biasedExponent, p.significand};
}

std::string Describe(int biasedExponent, std::uint64_t significand) {
  return ShowBits(Join(false, biasedExponent, significand));
}

std::string Describe(const Bits& b) { return ShowBits(Join(b.negative, b.biasedExponent, b.significand)); }

struct Case {
  int biasedExponent;
  std::uint64_t significand;
  Bits expected;
};

// Made by calc/tests/constants_reference.cpp ("print cases"): operand, and ln x by
// MPFR rounded to nearest with a 64-bit significand.
constexpr Case kCases[] = {
    {16383, 0x8000000000000000u, {false, 0, 0x0000000000000000u}},  // 1
    {16383, 0x8000000000000001u, {false, 16319, 0xFFFFFFFFFFFFFFFFu}},  // 1 + 2^-63, the smallest value above 1
    {16383, 0x8000000000000002u, {false, 16320, 0xFFFFFFFFFFFFFFFEu}},  // 1 + 2^-62
    {16383, 0x8000000000000003u, {false, 16321, 0xBFFFFFFFFFFFFFFEu}},  // 1 + 3 * 2^-63
    {16383, 0x800000000000FFFFu, {false, 16335, 0xFFFEFFFFFFFF0002u}},  // 1 + 65535 * 2^-63
    {16383, 0x8000000080000000u, {false, 16350, 0xFFFFFFFF80000000u}},  // 1 + 2^-32
    {16383, 0x8000FFFFFFFFFFFFu, {false, 16367, 0xFFFF00015552555Bu}},  // just below 1 + 2^-15
    {16383, 0x8001000000000000u, {false, 16367, 0xFFFF000155535559u}},  // 1 + 2^-15
    {16383, 0x8001000000000001u, {false, 16367, 0xFFFF000155545557u}},  // just above 1 + 2^-15
    {16383, 0x807FFFFFFFFFFFFFu, {false, 16374, 0xFF805515885E0052u}},  // just below 1 + 2^-8
    {16383, 0x8080000000000000u, {false, 16374, 0xFF805515885E0250u}},  // 1 + 2^-8
    {16383, 0x80FFFFFFFFFFFFFFu, {false, 16375, 0xFF015358833C46E4u}},  // just below 1 + 2^-7
    {16382, 0xFFFFFFFFFFFFFFFFu, {true, 16319, 0x8000000000000000u}},  // 1 - 2^-64, the largest value below 1
    {16382, 0xFFFFFFFFFFFFFFFEu, {true, 16320, 0x8000000000000001u}},  // 1 - 2^-63
    {16382, 0xFFFFFFFFFFFFFFFDu, {true, 16320, 0xC000000000000001u}},  // 1 - 3 * 2^-64
    {16382, 0xFFFFFFFF00000000u, {true, 16351, 0x8000000040000000u}},  // 1 - 2^-32
    {16382, 0xFFFE000000000000u, {true, 16368, 0x80008000AAABAAACu}},  // 1 - 2^-15
    {16382, 0xFFFDFFFFFFFFFFFFu, {true, 16368, 0x80008000AAABEAADu}},  // just below 1 - 2^-15
    {16382, 0xFF80000000000000u, {true, 16374, 0x80200AAEAC44EF38u}},  // 1 - 2^-9
    {16382, 0xFF7FFFFFFFFFFFFFu, {true, 16374, 0x80200AAEAC44F039u}},  // just below 1 - 2^-9
    {16382, 0xFF00000000000000u, {true, 16375, 0x80402ACAC459ABF3u}},  // 1 - 2^-8
    {16382, 0x8000000000000000u, {true, 16382, 0xB17217F7D1CF79ACu}},  // 1/2
    {16384, 0x8000000000000000u, {false, 16382, 0xB17217F7D1CF79ACu}},  // 2
    {16385, 0x8000000000000000u, {false, 16383, 0xB17217F7D1CF79ACu}},  // 4
    {16393, 0x8000000000000000u, {false, 16385, 0xDDCE9DF5C6435817u}},  // 2^10
    {16373, 0x8000000000000000u, {true, 16385, 0xDDCE9DF5C6435817u}},  // 2^-10
    {32766, 0x8000000000000000u, {false, 16396, 0xB16F522F71F0326Eu}},  // 2^16383
    {1, 0x8000000000000000u, {true, 16396, 0xB16C8C671210EB30u}},  // 2^-16382, the smallest normal value
    {1, 0x8000000000000001u, {true, 16396, 0xB16C8C671210EB30u}},  // just above 2^-16382
    {1, 0xFFFFFFFFFFFFFFFFu, {true, 16396, 0xB169C69EB231A3F2u}},  // just below 2^-16381
    {2, 0x8000000000000000u, {true, 16396, 0xB169C69EB231A3F2u}},  // 2^-16381
    {32766, 0xFFFFFFFFFFFFFFFFu, {false, 16396, 0xB17217F7D1CF79ACu}},  // the largest finite value
    {32766, 0xFFFFFFFFFFFFFFFEu, {false, 16396, 0xB17217F7D1CF79ACu}},  // just below the largest finite value
    {32765, 0xFFFFFFFFFFFFFFFFu, {false, 16396, 0xB16F522F71F0326Eu}},  // just below 2^16383
    {16383, 0xB504F333F9DE6484u, {false, 16381, 0xB17217F7D1CF79ABu}},  // sqrt 2, rounded down
    {16383, 0xB504F333F9DE6485u, {false, 16381, 0xB17217F7D1CF79AEu}},  // sqrt 2, rounded up
    {16384, 0xA0A3D70A3D70A3D7u, {false, 16382, 0xEB97A687D3333C80u}},  // 2.51, the magnitude ratio
    {16384, 0xA0A3D70A3D70A3D6u, {false, 16382, 0xEB97A687D3333C7Eu}},  // below 2.51
    {16384, 0xA0A3D70A3D70A3D8u, {false, 16382, 0xEB97A687D3333C81u}},  // above 2.51
    {16384, 0xADF85458A2BB4A9Bu, {false, 16383, 0x8000000000000000u}},  // e, rounded up
    {16384, 0xADF85458A2BB4A9Au, {false, 16382, 0xFFFFFFFFFFFFFFFFu}},  // e, rounded down
    {16386, 0xA000000000000000u, {false, 16384, 0x935D8DDDAAA8AC17u}},  // 10
    {16391, 0xC800000000000000u, {false, 16385, 0xBFBA13DB9F1C8A82u}},  // 400, a light gain
    {16393, 0x9C40000000000000u, {false, 16385, 0xE43052BE66A38A8Du}},  // 1250
    {16396, 0x9C40000000000000u, {false, 16386, 0x935D8DDDAAA8AC17u}},  // 10000
    {16385, 0xB1C71C71C71C71C7u, {false, 16383, 0xDB7E83CFF18A4A0Fu}},  // 50/9, rounded down
    {16509, 0xFFFFFFFFFF000000u, {false, 16389, 0xB00F33C7E229DAB8u}},  // the largest stored value, 2^127 - 2^87
    {16255, 0x8000000000000000u, {true, 16389, 0xB17217F7D1CF79ACu}},  // 2^-128, the smallest stored value
    {16446, 0xFFFFFFFFFFFFFFFFu, {false, 16388, 0xB17217F7D1CF79ACu}},  // 2^64 - 1
    {16383, 0xC000000000000000u, {false, 16381, 0xCF991F65FCC25F96u}},  // 1.5
    {16382, 0xC000000000000000u, {true, 16381, 0x934B1089A6DC93C2u}},  // 0.75
    {16382, 0x807FFFFFFFFFFFFFu, {true, 16382, 0xB07297A2BC471BABu}},  // an edge of a reduction interval, halved
    {16382, 0x8080000000000000u, {true, 16382, 0xB07297A2BC471BA9u}},  // an edge of a reduction interval, halved
    {16383, 0x897FFFFFFFFFFFFFu, {false, 16379, 0x929FB17850A0B7B9u}},  // an edge of a reduction interval
    {16382, 0x897FFFFFFFFFFFFFu, {true, 16382, 0x9F1E21C8C7BB62B5u}},  // an edge of a reduction interval, halved
    {16383, 0x8980000000000000u, {false, 16379, 0x929FB17850A0B7C8u}},  // an edge of a reduction interval
    {16382, 0x8980000000000000u, {true, 16382, 0x9F1E21C8C7BB62B3u}},  // an edge of a reduction interval, halved
    {16383, 0x927FFFFFFFFFFFFFu, {false, 16380, 0x8A3C2C233A15633Eu}},  // an edge of a reduction interval
    {16382, 0x927FFFFFFFFFFFFFu, {true, 16382, 0x8EE30CEF034A20DCu}},  // an edge of a reduction interval, halved
    {16383, 0x9280000000000000u, {false, 16380, 0x8A3C2C233A156345u}},  // an edge of a reduction interval
    {16382, 0x9280000000000000u, {true, 16382, 0x8EE30CEF034A20DBu}},  // an edge of a reduction interval, halved
    {16383, 0x9B7FFFFFFFFFFFFFu, {false, 16380, 0xC74946F4436A054Cu}},  // an edge of a reduction interval
    {16382, 0x9B7FFFFFFFFFFFFFu, {true, 16381, 0xFF3F8C7581E9F0B1u}},  // an edge of a reduction interval, halved
    {16383, 0x9B80000000000000u, {false, 16380, 0xC74946F4436A0553u}},  // an edge of a reduction interval
    {16382, 0x9B80000000000000u, {true, 16381, 0xFF3F8C7581E9F0AEu}},  // an edge of a reduction interval, halved
    {16383, 0xA47FFFFFFFFFFFFFu, {false, 16381, 0x8073622D6A80E631u}},  // an edge of a reduction interval
    {16382, 0xA47FFFFFFFFFFFFFu, {true, 16381, 0xE270CDC2391E0D26u}},  // an edge of a reduction interval, halved
    {16383, 0xA480000000000000u, {false, 16381, 0x8073622D6A80E634u}},  // an edge of a reduction interval
    {16382, 0xA480000000000000u, {true, 16381, 0xE270CDC2391E0D23u}},  // an edge of a reduction interval, halved
    {16383, 0xAD7FFFFFFFFFFFFFu, {false, 16381, 0x9BB93315FEC2D790u}},  // an edge of a reduction interval
    {16382, 0xAD7FFFFFFFFFFFFFu, {true, 16381, 0xC72AFCD9A4DC1BC8u}},  // an edge of a reduction interval, halved
    {16383, 0xAD80000000000000u, {false, 16381, 0x9BB93315FEC2D793u}},  // an edge of a reduction interval
    {16382, 0xAD80000000000000u, {true, 16381, 0xC72AFCD9A4DC1BC5u}},  // an edge of a reduction interval, halved
    {16383, 0xB67FFFFFFFFFFFFFu, {false, 16381, 0xB59DD911ACA1EC48u}},  // an edge of a reduction interval
    {16382, 0xB67FFFFFFFFFFFFFu, {true, 16381, 0xAD4656DDF6FD070Fu}},  // an edge of a reduction interval, halved
    {16383, 0xB680000000000000u, {false, 16381, 0xB59DD911ACA1EC4Bu}},  // an edge of a reduction interval
    {16382, 0xB680000000000000u, {true, 16381, 0xAD4656DDF6FD070Du}},  // an edge of a reduction interval, halved
    {16383, 0xBF7FFFFFFFFFFFFFu, {false, 16381, 0xCE435816E04314DAu}},  // an edge of a reduction interval
    {16382, 0xBF7FFFFFFFFFFFFFu, {true, 16381, 0x94A0D7D8C35BDE7Du}},  // an edge of a reduction interval, halved
    {16383, 0xBF80000000000000u, {false, 16381, 0xCE435816E04314DDu}},  // an edge of a reduction interval
    {16382, 0xBF80000000000000u, {true, 16381, 0x94A0D7D8C35BDE7Bu}},  // an edge of a reduction interval, halved
    {16383, 0xC87FFFFFFFFFFFFFu, {false, 16381, 0xE5C703A26BD64FE9u}},  // an edge of a reduction interval
    {16382, 0xC87FFFFFFFFFFFFFu, {true, 16380, 0xFA3A589A6F9146DDu}},  // an edge of a reduction interval, halved
    {16383, 0xC880000000000000u, {false, 16381, 0xE5C703A26BD64FEBu}},  // an edge of a reduction interval
    {16382, 0xC880000000000000u, {true, 16380, 0xFA3A589A6F9146D8u}},  // an edge of a reduction interval, halved
    {16383, 0xD17FFFFFFFFFFFFFu, {false, 16381, 0xFC4251B7F4F61161u}},  // an edge of a reduction interval
    {16382, 0xD17FFFFFFFFFFFFFu, {true, 16380, 0xCD43BC6F5D51C3EEu}},  // an edge of a reduction interval, halved
    {16383, 0xD180000000000000u, {false, 16381, 0xFC4251B7F4F61163u}},  // an edge of a reduction interval
    {16382, 0xD180000000000000u, {true, 16380, 0xCD43BC6F5D51C3E9u}},  // an edge of a reduction interval, halved
    {16383, 0xDA7FFFFFFFFFFFFFu, {false, 16382, 0x88E5C0BC3E67C203u}},  // an edge of a reduction interval
    {16382, 0xDA7FFFFFFFFFFFFFu, {true, 16380, 0xA2315CEE4D9EDEA2u}},  // an edge of a reduction interval, halved
    {16383, 0xDA80000000000000u, {false, 16382, 0x88E5C0BC3E67C204u}},  // an edge of a reduction interval
    {16382, 0xDA80000000000000u, {true, 16380, 0xA2315CEE4D9EDE9Du}},  // an edge of a reduction interval, halved
    {16383, 0xE37FFFFFFFFFFFFFu, {false, 16382, 0x933B1009A186FE68u}},  // an edge of a reduction interval
    {16382, 0xE37FFFFFFFFFFFFFu, {true, 16379, 0xF1B83F718243DA1Du}},  // an edge of a reduction interval, halved
    {16383, 0xE380000000000000u, {false, 16382, 0x933B1009A186FE69u}},  // an edge of a reduction interval
    {16382, 0xE380000000000000u, {true, 16379, 0xF1B83F718243DA14u}},  // an edge of a reduction interval, halved
    {16383, 0xEC7FFFFFFFFFFFFFu, {false, 16382, 0x9D29B9F3F5EFCC64u}},  // an edge of a reduction interval
    {16382, 0xEC7FFFFFFFFFFFFFu, {true, 16379, 0xA242F01EDEFD6A40u}},  // an edge of a reduction interval, halved
    {16383, 0xEC80000000000000u, {false, 16382, 0x9D29B9F3F5EFCC65u}},  // an edge of a reduction interval
    {16382, 0xEC80000000000000u, {true, 16379, 0xA242F01EDEFD6A37u}},  // an edge of a reduction interval, halved
    {16383, 0xF57FFFFFFFFFFFFFu, {false, 16382, 0xA6B969D1CFE80239u}},  // an edge of a reduction interval
    {16382, 0xF57FFFFFFFFFFFFFu, {true, 16378, 0xAB8AE2601E777733u}},  // an edge of a reduction interval, halved
    {16383, 0xF580000000000000u, {false, 16382, 0xA6B969D1CFE8023Au}},  // an edge of a reduction interval
    {16382, 0xF580000000000000u, {true, 16378, 0xAB8AE2601E777722u}},  // an edge of a reduction interval, halved
    {16383, 0xFE7FFFFFFFFFFFFFu, {false, 16382, 0xAFF0F6D68C48C46Au}},  // an edge of a reduction interval
    {16382, 0xFE7FFFFFFFFFFFFFu, {true, 16375, 0xC09090A2C35AA0F1u}},  // an edge of a reduction interval, halved
    {16383, 0xFE80000000000000u, {false, 16382, 0xAFF0F6D68C48C46Bu}},  // an edge of a reduction interval
    {16382, 0xFE80000000000000u, {true, 16375, 0xC09090A2C35AA070u}},  // an edge of a reduction interval, halved
    {16383, 0x80007FFFFFFFFFFFu, {false, 16366, 0xFFFF800055531558u}},  // an edge of the second reduction
    {16383, 0x8000800000000000u, {false, 16366, 0xFFFF800055551556u}},  // an edge of the second reduction
    {16383, 0x803F7FFFFFFFFFFFu, {false, 16373, 0xFDC113CE96FE1347u}},  // an edge of the second reduction
    {16383, 0x803F800000000000u, {false, 16373, 0xFDC113CE96FE1745u}},  // an edge of the second reduction
    {16383, 0xACA8D340BF4F3847u, {false, 16381, 0x993CAC7DE550B495u}},  // an edge of the second reduction
    {16383, 0xACA8D340BF4F3848u, {false, 16381, 0x993CAC7DE550B498u}},  // an edge of the second reduction
    {16383, 0xACFF5340DFBF3853u, {false, 16381, 0x9A3CED93C3EA2004u}},  // an edge of the second reduction
    {16383, 0xACFF5340DFBF3854u, {false, 16381, 0x9A3CED93C3EA2007u}},  // an edge of the second reduction
    {16383, 0xAD00AD40E040F854u, {false, 16381, 0x9A40ED93C3EB755Cu}},  // an edge of the second reduction
    {16383, 0xAD00AD40E040F855u, {false, 16381, 0x9A40ED93C3EB755Fu}},  // an edge of the second reduction
    {16383, 0xAD55D341002F3860u, {false, 16381, 0x9B3CAEA89281C8C9u}},  // an edge of the second reduction
    {16383, 0xAD55D341002F3861u, {false, 16381, 0x9B3CAEA89281C8CCu}},  // an edge of the second reduction
    {16382, 0xFFFEFFFFFFFFFFFFu, {true, 16367, 0x800040002AAB4AABu}},  // an edge of the second reduction
    {16382, 0xFFFF000000000000u, {true, 16367, 0x800040002AAACAABu}},  // an edge of the second reduction
    {16382, 0xFFFE696A71A488C5u, {true, 16367, 0xCB4B689E1446DD6Eu}},  // undecided by the first estimate
    {16383, 0x8000CB7D43215681u, {false, 16367, 0xCB7CA1621C2C74AAu}},  // undecided by the first estimate
    {16383, 0x8000E36029EFA648u, {false, 16367, 0xE35F5FFCE6F18623u}},  // undecided by the first estimate
    {16383, 0x8000D545F9000183u, {false, 16367, 0xD54547534365194Cu}},  // undecided by the first estimate
    {16383, 0x8000AE1475A7E2D2u, {false, 16367, 0xAE13FF487C923501u}},  // undecided by the first estimate
    {16382, 0xFFFE37A7F5AF837Fu, {true, 16367, 0xE42CD087A0B1FE49u}},  // undecided by the first estimate
    {16383, 0x8000000000000006u, {false, 16322, 0xBFFFFFFFFFFFFFFCu}},  // close to a midpoint, 1 + k 2^-63
    {16383, 0x8000000000000014u, {false, 16324, 0x9FFFFFFFFFFFFFF4u}},  // close to a midpoint, 1 + k 2^-63
    {16383, 0x800000000000001Cu, {false, 16324, 0xDFFFFFFFFFFFFFE8u}},  // close to a midpoint, 1 + k 2^-63
    {16383, 0x8000000000000048u, {false, 16326, 0x8FFFFFFFFFFFFFD8u}},  // close to a midpoint, 1 + k 2^-63
    {16383, 0x8000000000000058u, {false, 16326, 0xAFFFFFFFFFFFFFC4u}},  // close to a midpoint, 1 + k 2^-63
    {16383, 0x8000000000000068u, {false, 16326, 0xCFFFFFFFFFFFFFACu}},  // close to a midpoint, 1 + k 2^-63
    {16383, 0x8000000000000078u, {false, 16326, 0xEFFFFFFFFFFFFF90u}},  // close to a midpoint, 1 + k 2^-63
    {16383, 0x8000000000000110u, {false, 16328, 0x87FFFFFFFFFFFF70u}},  // close to a midpoint, 1 + k 2^-63
    {16382, 0xFFFFFFFFFFFFFFF4u, {true, 16322, 0xC000000000000005u}},  // close to a midpoint, 1 - k 2^-64
    {16382, 0xFFFFFFFFFFFFFFD8u, {true, 16324, 0xA00000000000000Du}},  // close to a midpoint, 1 - k 2^-64
    {16382, 0xFFFFFFFFFFFFFFC8u, {true, 16324, 0xE000000000000019u}},  // close to a midpoint, 1 - k 2^-64
    {16382, 0xFFFFFFFFFFFFFF70u, {true, 16326, 0x9000000000000029u}},  // close to a midpoint, 1 - k 2^-64
    {16382, 0xFFFFFFFFFFFFFF50u, {true, 16326, 0xB00000000000003Du}},  // close to a midpoint, 1 - k 2^-64
    {16382, 0xFFFFFFFFFFFFFF30u, {true, 16326, 0xD000000000000055u}},  // close to a midpoint, 1 - k 2^-64
    {16382, 0xFFFFFFFFFFFFFF10u, {true, 16326, 0xF000000000000071u}},  // close to a midpoint, 1 - k 2^-64
    {16383, 0x94F42CD356702399u, {false, 16380, 0x9B3E9992988EA8A9u}},  // close to a midpoint, x in [1, 2)
    {16383, 0xD7A0357923D9246Bu, {false, 16382, 0x8581F630E01FA0C9u}},  // close to a midpoint, x in [1, 2)
    {16383, 0xF9E1B48F00E1C152u, {false, 16382, 0xAB40C739DE3ECE2Eu}},  // close to a midpoint, x in [1, 2)
    {16383, 0xFA1287BC88F33734u, {false, 16382, 0xAB72C78FAF8CD2C5u}},  // close to a midpoint, x in [1, 2)
    {16383, 0xE89F47B2C8041B41u, {false, 16382, 0x98EE3F40788791A7u}},  // close to a midpoint, x in [1, 2)
    {16383, 0xE36122751034070Cu, {false, 16382, 0x931852463E44A1BDu}},  // close to a midpoint, x in [1, 2)
    {16382, 0x828C138EC0A82586u, {true, 16382, 0xAC66BF555CAEA792u}},  // close to a midpoint, x in [1/2, 1)
    {16382, 0x97C727D46ADB7ED7u, {true, 16382, 0x85D385ECF19520F6u}},  // close to a midpoint, x in [1/2, 1)
    {16382, 0xB9E69D79CAAA11A4u, {true, 16381, 0xA3D25341D98ED3BCu}},  // close to a midpoint, x in [1/2, 1)
    {16382, 0xD527866D5B59B175u, {true, 16380, 0xBB8E79542F9189ADu}},  // close to a midpoint, x in [1/2, 1)
    {16382, 0xD59918EAB2F02867u, {true, 16380, 0xB96D6FC68082B121u}},  // close to a midpoint, x in [1/2, 1)
    {16382, 0xDC0B7A39ABD48C39u, {true, 16380, 0x9AFA7ACAF88F3DBCu}},  // close to a midpoint, x in [1/2, 1)
    {16383, 0x80000000000001B0u, {false, 16328, 0xD7FFFFFFFFFFFE94u}},  // close to a midpoint, x in (1, 1 + 2^-8)
    {8240, 0xFBCA9C6DA05E1065u, {true, 16395, 0xB05CF7A51D692F0Eu}},  // close to a midpoint, any exponent
    {1401, 0xDAFDA3403A5D6EE2u, {true, 16396, 0xA240C6B79E0F8507u}},  // close to a midpoint, any exponent
    {11832, 0xC89850E2A8AB430Bu, {true, 16394, 0xC5210458AA7BA588u}},  // close to a midpoint, any exponent
    {15576, 0xD97BEABE730F3FDAu, {true, 16392, 0x8BB5BD4EE916F8C4u}},  // close to a midpoint, any exponent
    {31916, 0x81CE690B57EF66F4u, {false, 16396, 0xA83AAD3A8B2A44ADu}},  // close to a midpoint, any exponent
    {5298, 0xC03C63B53F2365DEu, {true, 16395, 0xF01909D66E529F00u}},  // close to a midpoint, any exponent
};

TEST(NaturalLog, MatchesTheCorrectlyRoundedTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c.biasedExponent, c.significand));
    EXPECT_EQ(Describe(BitsOf(NaturalLogOfNormal(Join(false, c.biasedExponent, c.significand)))),
              Describe(c.expected));
  }
}

// The second estimate alone, which decides the operands that the first
// cannot, and which no other operand reaches.
TEST(NaturalLog, SecondEstimateAloneMatchesTheTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Describe(c.biasedExponent, c.significand));
    const Extended x = Join(false, c.biasedExponent, c.significand);
    EXPECT_EQ(Describe(BitsOf(natural_log_internal::SecondEstimateRounded(x))),
              Describe(c.expected));
  }
}

// An operand with its leading bit clear (an unnormal, which no operation
// produces) is invalid, as on the x87: the default NaN, not a table overrun.
TEST(NaturalLog, OfAnUnnormalIsNotANumber) {
  for (const auto& [biasedExponent, significand] :
       {std::pair{kBias, std::uint64_t{0x4000000000000000u}}, std::pair{1, std::uint64_t{1}},
        std::pair{32766, kAllOnes >> 1}, std::pair{kBias, std::uint64_t{0}}}) {
    SCOPED_TRACE(Describe(biasedExponent, significand));
    EXPECT_EQ(Describe(BitsOf(NaturalLogOfNormal(Join(false, biasedExponent, significand)))),
              Describe(Bits{true, 32767, 0xC000000000000000u}));
  }
}

// Correct rounding keeps the logarithm monotonic, also where the reduction
// changes its table entries: at every edge m = 1 + (2j + 1) / 256 of the
// first table, in [1, 2) and halved, and across the ends of [1 - 2^-16,
// 1 + 2^-16), where the sum takes over from the product.
TEST(NaturalLog, IsMonotonicWhereTheReductionChangesTables) {
  std::vector<std::pair<int, std::uint64_t>> edges;
  for (std::uint64_t j = 0; j < 128; ++j) {
    edges.emplace_back(kBias, kTop + ((2 * j + 1) << 55));
    edges.emplace_back(kBias - 1, kTop + ((2 * j + 1) << 55));
  }
  edges.emplace_back(kBias, kTop + (std::uint64_t{1} << 47));
  edges.emplace_back(kBias - 1, kAllOnes - (std::uint64_t{1} << 48) + 1);
  for (const auto& [biasedExponent, edge] : edges) {
    SCOPED_TRACE(Describe(biasedExponent, edge));
    Bits before = BitsOf(NaturalLogOfNormal(Join(false, biasedExponent, edge - 64)));
    for (std::uint64_t s = edge - 63; s != edge + 64; ++s) {
      const Bits after = BitsOf(NaturalLogOfNormal(Join(false, biasedExponent, s)));
      // Same sign in this range; larger operands give larger results.
      ASSERT_EQ(after.negative, before.negative);
      const bool larger = before.negative ? (after.biasedExponent < before.biasedExponent ||
                                             (after.biasedExponent == before.biasedExponent &&
                                              after.significand <= before.significand))
                                          : (after.biasedExponent > before.biasedExponent ||
                                             (after.biasedExponent == before.biasedExponent &&
                                              after.significand >= before.significand));
      ASSERT_TRUE(larger) << Describe(biasedExponent, s);
      before = after;
    }
  }
}

#if LUMIVEX_HAVE_MPFR

// ln x by MPFR, rounded to nearest with a 64-bit significand.
class Referee {
 public:
  Referee() {
    mpfr_init2(x_, 64);
    mpfr_init2(y_, 64);
    mpfr_init2(exact_, 400);
    mpfr_init2(estimate_, 400);
    mpfr_init2(part_, 400);
  }
  ~Referee() { mpfr_clears(x_, y_, exact_, estimate_, part_, static_cast<mpfr_ptr>(nullptr)); }
  Referee(const Referee&) = delete;
  Referee& operator=(const Referee&) = delete;

  Bits Log(int biasedExponent, std::uint64_t significand) {
    SetOperand(biasedExponent, significand);
    mpfr_log(y_, x_, MPFR_RNDN);
    if (mpfr_zero_p(y_)) return {false, 0, 0};
    const long e = mpfr_get_exp(y_);  // y = 0.1... 2^e
    const bool negative = mpfr_signbit(y_) != 0;
    mpfr_abs(y_, y_, MPFR_RNDN);
    mpfr_mul_2si(y_, y_, 64 - e, MPFR_RNDN);
    return {negative, static_cast<int>(e - 1 + kBias), mpfr_get_ui(y_, MPFR_RNDN)};
  }

  // |estimate - ln x| in units of the estimate's last bit, the estimate
  // being (negative ? -1 : 1) (high 2^64 + low) 2^(exponent - 128).
  double EstimateError(int biasedExponent, std::uint64_t significand, bool negative, int exponent,
                       std::uint64_t high, std::uint64_t low) {
    SetOperand(biasedExponent, significand);
    mpfr_log(exact_, x_, MPFR_RNDN);
    mpfr_set_ui_2exp(estimate_, high, 64, MPFR_RNDN);
    mpfr_add_ui(estimate_, estimate_, low, MPFR_RNDN);
    if (negative) mpfr_neg(estimate_, estimate_, MPFR_RNDN);
    mpfr_mul_2si(part_, exact_, 128 - exponent, MPFR_RNDN);
    mpfr_sub(part_, estimate_, part_, MPFR_RNDN);
    return std::abs(mpfr_get_d(part_, MPFR_RNDN));
  }

 private:
  void SetOperand(int biasedExponent, std::uint64_t significand) {
    mpfr_set_ui_2exp(x_, significand, biasedExponent - kBias - 63, MPFR_RNDN);
  }

  mpfr_t x_, y_, exact_, estimate_, part_;
};

// Operands from one family, by the default count or LUMIVEX_LOG_CHECKS.
struct Family {
  const char* name;
  std::pair<int, std::uint64_t> (*make)(std::mt19937_64&);
};

void PrintTo(const Family& f, std::ostream* out) { *out << f.name; }

const Family kFamilies[] = {
    {"AnyExponent",
     [](std::mt19937_64& g) {
       return std::pair{static_cast<int>(g() % 32766) + 1, g() | kTop};
     }},
    {"HalfToTwo",  // [1/2, 2)
     [](std::mt19937_64& g) { return std::pair{kBias - static_cast<int>(g() & 1), g() | kTop}; }},
    {"JustAboveOne",  // 1 + k 2^-63 with k of 1 to 63 bits
     [](std::mt19937_64& g) {
       const auto bits = static_cast<int>(g() % 63) + 1;
       return std::pair{kBias, kTop + (g() >> (64 - bits))};
     }},
    {"BesideNearOne",  // [1 - 2^-15, 1 - 2^-16) and [1 + 2^-16, 1 + 2^-15): sums of the most leading zeros
     [](std::mt19937_64& g) {
       const std::uint64_t offset = g() >> 16;  // below 2^48
       return (offset & 1) != 0 ? std::pair{kBias, kTop + (std::uint64_t{1} << 47) + (offset >> 1)}
                                : std::pair{kBias - 1, kAllOnes - (std::uint64_t{1} << 48) - offset};
     }},
    {"JustBelowOne",  // 1 - k 2^-64 with k of 1 to 63 bits
     [](std::mt19937_64& g) {
       const auto bits = static_cast<int>(g() % 63) + 1;
       return std::pair{kBias - 1, kAllOnes - (g() >> (64 - bits))};
     }},
};

std::uint64_t CheckCount(std::uint64_t byDefault) {
  const char* text = std::getenv("LUMIVEX_LOG_CHECKS");
  return text != nullptr ? std::strtoull(text, nullptr, 0) : byDefault;
}

class NaturalLogAgainstMpfr : public testing::TestWithParam<Family> {};

// Every result correctly rounded.  Also counts the operands that the first
// estimate leaves to the second.
TEST_P(NaturalLogAgainstMpfr, RandomOperandsAreCorrectlyRounded) {
  const std::uint64_t count = CheckCount(1'000'000);
  std::mt19937_64 random(std::hash<std::string_view>{}(GetParam().name));
  Referee referee;
  std::uint64_t wrong = 0, undecided = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto [biasedExponent, significand] = GetParam().make(random);
    const Extended x = Join(false, biasedExponent, significand);
    const Bits got = BitsOf(NaturalLogOfNormal(x));
    const Bits expected = referee.Log(biasedExponent, significand);
    if (got != expected && ++wrong <= 10) {
      ADD_FAILURE() << Describe(biasedExponent, significand) << ": " << Describe(got)
                    << ", expected " << Describe(expected);
    }
    bool negative;
    int exponent;
    std::uint64_t high, low, error;
    natural_log_internal::FirstEstimate(x, negative, exponent, high, low, error);
    if (low > kTop - error && low < kTop + error) ++undecided;
  }
  EXPECT_EQ(wrong, 0u) << "of " << count;
  std::printf("%s: %llu operands, %llu wrong, %llu left to the second estimate\n",
              GetParam().name, static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(wrong), static_cast<unsigned long long>(undecided));
}

// The first estimate lies within its stated error of ln x: the bound that
// decides whether it may be rounded holds.
TEST_P(NaturalLogAgainstMpfr, FirstEstimateIsWithinItsStatedError) {
  const std::uint64_t count = CheckCount(1'000'000) / 10;
  std::mt19937_64 random(std::hash<std::string_view>{}(GetParam().name) + 1);
  Referee referee;
  double worst = 0;  // the largest error as a fraction of the stated one
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto [biasedExponent, significand] = GetParam().make(random);
    bool negative;
    int exponent;
    std::uint64_t high, low, error;
    natural_log_internal::FirstEstimate(Join(false, biasedExponent, significand), negative,
                                        exponent, high, low, error);
    if (biasedExponent == kBias && significand == kTop) continue;  // ln 1 = 0, exact
    ASSERT_NE(high >> 63, 0u) << Describe(biasedExponent, significand);
    const double e =
        referee.EstimateError(biasedExponent, significand, negative, exponent, high, low);
    ASSERT_LT(e, static_cast<double>(error)) << Describe(biasedExponent, significand);
    worst = std::max(worst, e / static_cast<double>(error));
  }
  std::printf("%s: the first estimate's error reaches %.3f of its bound\n", GetParam().name,
              worst);
}

// The second estimate rounded, on its own.
TEST_P(NaturalLogAgainstMpfr, SecondEstimateAloneIsCorrectlyRounded) {
  const std::uint64_t count = CheckCount(1'000'000) / 10;
  std::mt19937_64 random(std::hash<std::string_view>{}(GetParam().name) + 2);
  Referee referee;
  std::uint64_t wrong = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto [biasedExponent, significand] = GetParam().make(random);
    const Bits got = BitsOf(
        natural_log_internal::SecondEstimateRounded(Join(false, biasedExponent, significand)));
    const Bits expected = referee.Log(biasedExponent, significand);
    if (got != expected && ++wrong <= 10) {
      ADD_FAILURE() << Describe(biasedExponent, significand) << ": " << Describe(got)
                    << ", expected " << Describe(expected);
    }
  }
  EXPECT_EQ(wrong, 0u) << "of " << count;
}

INSTANTIATE_TEST_SUITE_P(Families, NaturalLogAgainstMpfr, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<Family>& family) {
                           return std::string(family.param.name);
                         });

#else

TEST(NaturalLogAgainstMpfr, NeedsMpfr) { GTEST_SKIP() << "MPFR was not found at configure time"; }

#endif

}  // namespace
}  // namespace lumivex
